/*
 * Puts the inventory screen together and fills the bag. buildInventoryScene registers the
 * pictures, makes a root object with the data, colour and manager components, then a canvas with
 * the grid, tabs, page row and sample buttons, and a second canvas for what must lie above them.
 * Tabs, page buttons and sample buttons act on the ItemGrid, and the InventoryView gets the texts
 * to write to. InventoryStarter goes on last and, once started, loads the saved bag or makes a
 * first one.
 */
#include "content/inventory/InventoryScene.h"

#include <array>
#include <filesystem>
#include <string>

#include "content/inventory/InventoryArt.h"
#include "content/inventory/InventoryPanels.h"
#include "inventory/BagFile.h"
#include "inventory/ColorManager.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryView.h"
#include "inventory/ItemDataController.h"
#include "inventory/ItemGrid.h"
#include "platform/Engine.h"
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

constexpr Vec2 kGridCentre{-170, -4};
const Color kTabIdle = Color::rgba8(150, 140, 120);
const Color kTabChosen = Color::white();

// The slot backgrounds by quality, see-through so that the pictures stay readable.
ColorList sceneColours() {
    return {.normal = Color::clear(),
            .white = Color{1, 1, 1, 0.22f},
            .green = Color::rgba8(60, 200, 90, 120),
            .blue = Color::rgba8(70, 120, 255, 130),
            .purple = Color::rgba8(170, 80, 230, 130),
            .orange = Color::rgba8(255, 150, 30, 140),
            .pink = Color::rgba8(255, 100, 140, 140)};
}

// Opens the saved bag, or on a first visit a bag with a few things to try: two part stacks of
// the healing potion to merge, equipment of several qualities, some materials.
class InventoryStarter : public Component {
protected:
    void onStart() override {
        ItemGrid* grid = ItemGrid::Instance;
        if (!grid) return;
        std::error_code ec;
        // The error code keeps exists from throwing; a failed check returns false and leads to the
        // first-visit bag.
        if (std::filesystem::exists(bagFilePath(), ec)) {
            grid->LoadSaved();
            return;
        }
        // Filled first and saved once.
        grid->saveAfterChanges = false;
        for (int id : {1, 5, 7, 10, 4, 8}) grid->AddItem(id, 1);
        if (ItemDataController::instance)
            if (const ItemData* potion = ItemDataController::instance->FindItemDataWithId(InventoryManager::kHealingItemId)) {
                for (int count : {9, 4}) {
                    // A copy, so the catalogue's own entry keeps its num.
                    ItemData stack = *potion;
                    stack.num = count;
                    grid->AddItemWithoutCheck(stack);
                }
            }
        grid->AddItem(1001, 12);
        grid->AddItem(1006, 7);
        grid->AddItem(1009, 2);
        // buildTabs colours the first tab as chosen, so the grid has to open on equipment.
        grid->ShowItems(ItemType::Equipment, 1);
        grid->saveAfterChanges = true;
        grid->Save();
    }
};

void buildTabs(GameObject& canvas, ItemGrid& grid) {
    static constexpr std::array kNames{"装备", "道具", "特殊", "任务"};
    // Shared by the four listeners, since a click recolours all the tabs and the listeners outlive
    // this function. The Refs are tested at the click, so an image that is gone is skipped.
    auto tabs = std::make_shared<std::array<Ref<Image>, kNames.size()>>();
    for (size_t i = 0; i < kNames.size(); ++i) {
        // 152 apart and 140 wide leaves 12 between tabs; the centres are x -398, -246, -94 and 58,
        // balanced around the grid's -170.
        Button& tab = createButton(canvas, std::string("Tab ") + kNames[i], kNames[i],
                                   {kGridCentre.x - 228 + 152 * static_cast<float>(i), 232}, {140, 46});
        (*tabs)[i] = tab.gameObject().component<Image>();
        (*tabs)[i]->color(i == 0 ? kTabChosen : kTabIdle);
        tab.onClick.addListener([tabs, i, grid = Ref<ItemGrid>(grid)] {
            // The tab's index is the kind asked for, so the order of kNames must match the
            // numbering the grid uses.
            if (grid) grid->ShowItems(static_cast<int>(i));
            for (size_t k = 0; k < tabs->size(); ++k)
                if (Image* image = (*tabs)[k].get()) image->color(k == i ? kTabChosen : kTabIdle);
        });
    }
}

void buildPageRow(GameObject& canvas, ItemGrid& grid, InventoryView& view) {
    const float y = -222;
    Ref<ItemGrid> g(grid);
    createButton(canvas, "PrevPage", "上一页", {kGridCentre.x - 180, y}, {130, 44}, [g] { if (g) g->PrevPage(); });
    createButton(canvas, "NextPage", "下一页", {kGridCentre.x + 180, y}, {130, 44}, [g] { if (g) g->NextPage(); });
    // Page, slash and sum are separate texts at x -196, -170 and -144, so the view can change the
    // numbers and leave the slash alone.
    view.pageText = &createText(canvas, "Page", "1", 24, {kGridCentre.x - 26, y}, {50, 40}, kPanelText);
    createText(canvas, "PageSlash", "/", 24, {kGridCentre.x, y}, {20, 40}, kPanelText);
    view.pageSumText = &createText(canvas, "PageSum", "1", 24, {kGridCentre.x + 26, y}, {50, 40}, kPanelText);
    createText(canvas, "CountTitle", "容量", 22, {kGridCentre.x + 170, 282}, {80, 36}, kPanelText);
    view.countText = &createText(canvas, "Count", "0/0", 22, {kGridCentre.x + 240, 282}, {90, 36}, kPanelText);
}

// Buttons down the right side that put sample things into the bag, and the way back.
void buildSampleButtons(GameObject& canvas, Engine& engine) {
    const float x = 420;
    createText(canvas, "SampleTitle", "试一试", 26, {x, 230}, {220, 40}, kPanelText);
    // The grid is looked up at the click, and without one the button does nothing. The engine is
    // held by reference and has to outlive the button.
    createButton(canvas, "AddEquipment", "随机装备", {x, 170}, {220, 50}, [&engine] {
        if (ItemGrid::Instance) ItemGrid::Instance->AddItem(engine.random().range(1, 13), 1);
    });
    createButton(canvas, "AddPotions", "红色药水 ×5", {x, 105}, {220, 50}, [] {
        if (ItemGrid::Instance) ItemGrid::Instance->AddItem(InventoryManager::kHealingItemId, 5);
    });
    createButton(canvas, "AddMaterials", "随机道具 ×6", {x, 40}, {220, 50}, [&engine] {
        if (ItemGrid::Instance) ItemGrid::Instance->AddItem(1000 + engine.random().range(1, 13), 6);
    });
    createText(canvas, "Hint", "左键拖动：合并或交换\n右键：使用、装备、删除、出售", 18, {x, -60}, {260, 80}, kPanelText);
    createButton(canvas, "Back", "返回", {x, -222}, {220, 50}, [&engine] { engine.loadScene(0); });
}

}  // namespace

void buildInventoryScene(Engine& engine) {
    registerInventoryArt(engine);
    GameObject& root = engine.createObject("InventorySystem");
    root.addComponent<ItemDataController>();
    root.addComponent<ColorManager>().colorList = sceneColours();
    root.addComponent<InventoryManager>();

    GameObject& canvas = createCanvas(engine, "InventoryCanvas", 0);
    createImage(canvas, "Backdrop", "", {}, {1280, 720}, Color::rgba8(20, 22, 34)).raycastTarget(false);
    createText(canvas, "Title", "背包", 40, {kGridCentre.x - 200, 290}, {200, 56}, Color::rgba8(255, 210, 122));
    createImage(canvas, "BagPanel", "ui_panel", kGridCentre, {560, 410}).raycastTarget(false);

    GameObject& gridObject = createRect(canvas, "Grid", kGridCentre, {540, 390}).gameObject();
    auto& grid = gridObject.addComponent<ItemGrid>();
    grid.equipBag.count = kInventoryCapacity;
    grid.saveAfterChanges = true;
    // The centre is zero because the grid's object already sits at kGridCentre. Seven columns and
    // five rows measure 520 × 368 with their frames, which fits the object's 540 × 390.
    inventory_ui::buildSlots(gridObject, {}, grid);

    auto& view = canvas.addComponent<InventoryView>();
    buildTabs(canvas, grid);
    buildPageRow(canvas, grid, view);
    buildSampleButtons(canvas, engine);
    view.messageText = &createText(canvas, "Message", "", 22, {kGridCentre.x, -290}, {700, 40}, Color::rgba8(255, 210, 122));

    // Sort order 10 against 0 puts the tool tip, menu and drag picture over the inventory canvas.
    GameObject& overlay = createCanvas(engine, "InventoryOverlay", 10);
    inventory_ui::buildToolTipPanel(overlay);
    inventory_ui::buildContextMenu(overlay);
    inventory_ui::buildDragImage(overlay);
    // Comes after the grid, its slots and the view's texts, so the bag is filled into a finished
    // screen.
    root.addComponent<InventoryStarter>();
}

}  // namespace minicade::content
