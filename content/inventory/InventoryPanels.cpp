/*
 * Creates the objects of the inventory screen and hands their parts to the components that run
 * them. Slots are appended to the grid's lists, while the tool tip and context menu put their
 * controlling component on the overlay and keep the visible panel as a hidden child, so hiding the
 * panel leaves the controller active. The drag image carries its own component. References are set
 * before a component is cleared or hidden, an order to keep when adding parts.
 */
#include "content/inventory/InventoryPanels.h"

#include <string>

#include "content/inventory/ToolTipLayout.h"
#include "inventory/DragItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "inventory/ItemGrid.h"
#include "inventory/MouseDrag.h"
#include "inventory/RightClickMenuManager.h"
#include "inventory/ToolTip.h"
#include "inventory/ToolTipSetting.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"

namespace minicade::content::inventory_ui {

using namespace InventorySystem;

namespace {

constexpr float kIconSize = 52;
// In a slot the picture stands to the top left, leaving the bottom right corner to the count.
constexpr float kSlotIconSize = 44;
// A 44 picture centred in a 64 slot has 10 units on each side; the shift leaves 5 at the left and
// top and 15 at the right and bottom.
constexpr Vec2 kSlotIconOffset{-5, 5};
constexpr Vec2 kToolTipSize{320, 180};
constexpr float kMenuWidth = 150;
const Color kToolTipText = Color::rgba8(50, 40, 30);

// The box is as large as its slot and moved by {-3, 1}, so the number ends 3 units in from the
// right edge and 1 above the bottom.
TextLabel& countLabel(GameObject& parent, Vec2 size) {
    TextLabel& count = createText(parent, "Count", "", 16, {-3, 1}, size, Color::white());
    count.alignment(TextAlignment::LowerRight);
    return count;
}

// Children are drawn in order of creation: quality colour, picture, then count. The quality square
// is 10 smaller than the slot, which keeps 5 units of frame visible around it.
void buildSlot(GameObject& parent, int index, Vec2 at, ItemGrid& grid) {
    Image& frame = createImage(parent, "Slot " + toText(index), "ui_panel", at, {kSlotSize, kSlotSize},
                               Color::rgba8(200, 205, 220));
    GameObject& slot = frame.gameObject();
    Image& quality = createImage(slot, "Quality", "", {}, {kSlotSize - 10, kSlotSize - 10}, Color::clear());
    // Quality and picture let the pointer through to the frame, whose object carries the drag and
    // tool-tip components.
    quality.raycastTarget(false);
    Image& icon = createImage(slot, "Icon", "", kSlotIconOffset, {kSlotIconSize, kSlotIconSize});
    icon.raycastTarget(false);
    TextLabel& count = countLabel(slot, {kSlotSize, kSlotSize});
    auto& background = slot.addComponent<ItemBackground>();
    background.image = &quality;
    auto& item = slot.addComponent<Item>();
    item.image = &icon;
    item.sumText = &count;
    item.background = &background;
    slot.addComponent<MouseDrag>();
    slot.addComponent<ToolTip>();
    item.Clear();
    // Both lists grow together, so one index means the same slot in each.
    grid.itemList.push_back(&item);
    grid.itemPos.push_back(&background);
}

}  // namespace

void buildSlots(GameObject& parent, Vec2 centre, ItemGrid& grid) {
    // Rounds up, so a part-filled row still counts: 35 slots give 41 / 7 = 5 rows and 36 give 6.
    // The slot count is read now; raising it later creates no slots.
    const int rows = (grid.maxShowSum + kColumns - 1) / kColumns;
    // The top left slot. For 5 rows around {0, 0} it is {-228, 152}; index 8 is then column 1, row
    // 1, at {-152, 76}.
    const Vec2 first{centre.x - kSlotStep * (kColumns - 1) / 2.f, centre.y + kSlotStep * static_cast<float>(rows - 1) / 2.f};
    for (int i = 0; i < grid.maxShowSum; ++i)
        buildSlot(parent, i, {first.x + kSlotStep * static_cast<float>(i % kColumns), first.y - kSlotStep * static_cast<float>(i / kColumns)},
                  grid);
}

void buildToolTipPanel(GameObject& overlay) {
    // A light card: most quality colours are dark; the white one gets its edge from the outline.
    Image& edge = createImage(overlay, "ToolTip", "", {}, kToolTipSize, Color::rgba8(70, 54, 34));
    edge.raycastTarget(false);
    GameObject& panel = edge.gameObject();
    Image& card = createImage(panel, "Card", "", {}, {}, Color::rgba8(240, 232, 214));
    card.raycastTarget(false);
    card.gameObject().component<RectTransform>()->stretchToParent();
    // On a stretched rectangle the size is relative to the parent, so -6 leaves 3 units of the
    // edge colour showing on each side.
    card.gameObject().component<RectTransform>()->sizeDelta({-6, -6});
    // The texts are 292 wide, 14 in from either side of the panel. The heights passed below are
    // starting values: the layout component receives the same labels and runs whenever a tool tip
    // is set.
    auto make = [&panel](const char* name, int size, float y, float height) {
        GameObject& o = createRect(panel, name, {0, y}, {kToolTipSize.x - 28, height}).gameObject();
        auto& t = o.addComponent<TextMeshLabel>();
        t.fontSize(size);
        t.color(kToolTipText);
        t.alignment(TextAlignment::UpperLeft);
        t.raycastTarget(false);
        t.outlineWidth(0.8f);
        t.outlineColor(Color::rgba8(40, 30, 24, 150));
        t.richText(true);
        return static_cast<TextLabel*>(&t);
    };
    auto& tip = overlay.addComponent<ToolTipSetting>();
    tip.panel = &panel;
    tip.title = make("Title", 26, 60, 36);
    tip.effect = make("Effect", 20, 18, 44);
    tip.description = make("Description", 18, -44, 70);
    auto& layout = overlay.addComponent<ToolTipLayout>();
    layout.panel = panel.component<RectTransform>();
    layout.card = &card;
    layout.title = tip.title;
    layout.effect = tip.effect;
    layout.description = tip.description;
    // The handler holds a weak reference, so it does nothing once the layout is destroyed.
    Ref<ToolTipLayout> l(layout);
    tip.toolTipSet.addListener([l](const TooltipData& d) {
        if (l) l->layOut(d);
    });
    panel.setActive(false);
}

void buildContextMenu(GameObject& overlay) {
    GameObject& panel = createImage(overlay, "RightClickMenu", "ui_panel", {}, {kMenuWidth, 100}).gameObject();
    auto& menu = overlay.addComponent<RightClickMenuManager>();
    menu.panel = &panel;
    for (ClickMenu type : {ClickMenu::Use, ClickMenu::Equip, ClickMenu::Delete, ClickMenu::Sell}) {
        // Each entry starts at the panel's centre; nothing here stacks them, and the manager
        // reaches them through `agents`. Being 6 less than `entryHeight`, they leave a gap when
        // placed that far apart.
        Image& look = createImage(panel, std::string("Entry ") + std::string(clickMenuLabel(type)), "ui_button", {},
                                  {kMenuWidth - 16, menu.entryHeight - 6});
        GameObject& entry = look.gameObject();
        TextLabel& label = createText(entry, "Label", std::string(clickMenuLabel(type)), 20, {}, {kMenuWidth - 16, menu.entryHeight - 6},
                                      Color::rgba8(40, 24, 8));
        // The pointer must reach the entry's image, whose object holds the agent, and not stop at
        // the label.
        label.raycastTarget(false);
        auto& agent = entry.addComponent<RightClickMenuAgent>();
        agent.type = type;
        menu.agents.push_back(&agent);
    }
    panel.setActive(false);
}

void buildDragImage(GameObject& overlay) {
    RectTransform& rect = createRect(overlay, "DragItem", {}, {kIconSize, kIconSize});
    GameObject& o = rect.gameObject();
    auto& image = o.addComponent<Image>();
    // The picture would otherwise catch the pointer in place of the slot beneath it.
    image.raycastTarget(false);
    // The box is 60 × 56, larger than the 52 picture, so the count sits at its lower right corner.
    TextLabel& count = countLabel(o, {kIconSize + 8, kIconSize + 4});
    auto& drag = o.addComponent<DragItem>();
    drag.image = &image;
    drag.sumText = &count;
    drag.Hide();
}

}  // namespace minicade::content::inventory_ui
