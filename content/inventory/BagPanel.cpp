/*
 * Lays out the bag around a centre point and connects its controls to an item grid that belongs to
 * the caller. The slots come from the inventory panel builders; tabs and page buttons call the
 * grid, while the page, count and message labels are handed to a view component added to the
 * canvas. Button handlers hold weak references and test them, so a click after the grid is gone
 * does not reach it. Build the overlay on an object drawn after the panel.
 */
#include "content/inventory/BagPanel.h"

#include <array>
#include <memory>
#include <string>

#include "content/inventory/InventoryPanels.h"
#include "inventory/InventoryView.h"
#include "inventory/ItemGrid.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"

namespace minicade::content {

using namespace InventorySystem;
using inventory_ui::kPanelText;

namespace {

const Color kTabIdle = Color::rgba8(150, 140, 120);
const Color kTabChosen = Color::white();

void buildTabs(GameObject& canvas, ItemGrid& grid, Vec2 centre, ItemType shownFirst) {
    static constexpr std::array kNames{"装备", "道具", "特殊", "任务"};
    // Tabs count from 0 and the kinds from 1, so kind 1 lights the first tab. A kind outside 1 to
    // 4 matches no index and leaves all tabs idle.
    const size_t chosen = static_cast<size_t>(shownFirst) - 1;
    // The four handlers share this array, which must outlive the function: a click on one tab
    // recolours the others too.
    auto tabs = std::make_shared<std::array<Ref<Image>, kNames.size()>>();
    for (size_t i = 0; i < kNames.size(); ++i) {
        // The offsets come to -228, -76, 76 and 228, symmetric about the centre, with 12 units
        // between tabs 140 wide.
        Button& tab = createButton(canvas, std::string("Tab ") + kNames[i], kNames[i],
                                   {centre.x - 228 + 152 * static_cast<float>(i), centre.y + 236}, {140, 46});
        (*tabs)[i] = tab.gameObject().component<Image>();
        (*tabs)[i]->color(i == chosen ? kTabChosen : kTabIdle);
        tab.onClick.addListener([tabs, i, grid = Ref<ItemGrid>(grid)] {
            if (grid) grid->ShowItems(static_cast<int>(i));
            for (size_t k = 0; k < tabs->size(); ++k)
                if (Image* image = (*tabs)[k].get()) image->color(k == i ? kTabChosen : kTabIdle);
        });
    }
}

void buildPageRow(GameObject& canvas, ItemGrid& grid, Vec2 centre, InventoryView& view) {
    const float y = centre.y - 218;
    Ref<ItemGrid> g(grid);
    createButton(canvas, "PrevPage", "上一页", {centre.x - 180, y}, {130, 44}, [g] { if (g) g->PrevPage(); });
    createButton(canvas, "NextPage", "下一页", {centre.x + 180, y}, {130, 44}, [g] { if (g) g->NextPage(); });
    // Wide enough for four-digit pages and counts on one line.
    view.pageText = &createText(canvas, "Page", "1", 24, {centre.x - 46, y}, {80, 40}, kPanelText);
    // The label's right edge lies at -46 + 40 = -6 and the page sum's left edge at +6, so aligning
    // both inward keeps the numbers close to the slash whatever their length.
    view.pageText->alignment(TextAlignment::MiddleRight);
    createText(canvas, "PageSlash", "/", 24, {centre.x, y}, {20, 40}, kPanelText);
    view.pageSumText = &createText(canvas, "PageSum", "1", 24, {centre.x + 46, y}, {80, 40}, kPanelText);
    view.pageSumText->alignment(TextAlignment::MiddleLeft);
    createText(canvas, "CountTitle", "容量", 22, {centre.x + 150, centre.y + 286}, {80, 36}, kPanelText);
    view.countText = &createText(canvas, "Count", "0/0", 22, {centre.x + 250, centre.y + 286}, {140, 36}, kPanelText);
    view.countText->alignment(TextAlignment::MiddleLeft);
}

}  // namespace

// The normal quality is fully clear, so such a slot shows just its frame.
ColorList bagQualityColours() {
    // See-through, so that the pictures stay readable.
    return {.normal = Color::clear(),
            .white = Color{1, 1, 1, 0.22f},
            .green = Color::rgba8(60, 200, 90, 120),
            .blue = Color::rgba8(70, 120, 255, 130),
            .purple = Color::rgba8(170, 80, 230, 130),
            .orange = Color::rgba8(255, 150, 30, 140),
            .pink = Color::rgba8(255, 100, 140, 140)};
}

void buildBagPanel(GameObject& canvas, ItemGrid& grid, Vec2 centre, ItemType shownFirst) {
    grid.shownFirst = shownFirst;
    createText(canvas, "Title", "背包", 40, {centre.x - 200, centre.y + 294}, {200, 56}, Color::rgba8(255, 210, 122));
    // Created before the slots, so it is drawn behind them.
    createImage(canvas, "BagPanel", "ui_panel", centre, {560, 410}).raycastTarget(false);
    GameObject& slots = createRect(canvas, "Grid", centre, {540, 390}).gameObject();
    // 35 slots in 7 columns take 6 × 76 + 64 = 520 by 4 × 76 + 64 = 368 units, which fits the 560
    // × 410 panel. A larger step or slot count needs a larger panel.
    inventory_ui::buildSlots(slots, {}, grid);

    // The view has to exist before the page row, which stores its labels in it.
    auto& view = canvas.addComponent<InventoryView>();
    buildTabs(canvas, grid, centre, shownFirst);
    buildPageRow(canvas, grid, centre, view);
    view.messageText = &createText(canvas, "Message", "", 22, {centre.x, centre.y - 286}, {700, 40}, Color::rgba8(255, 210, 122));
}

// Later children are drawn on top, so the dragged picture covers the menu and the tool tip.
void buildBagOverlay(GameObject& overlay) {
    inventory_ui::buildToolTipPanel(overlay);
    inventory_ui::buildContextMenu(overlay);
    inventory_ui::buildDragImage(overlay);
}

}  // namespace minicade::content
