/*
 * Builds the editor's canvas and wires its widgets to the components that use them. The MapEditor
 * on the canvas receives the delay field and the status label, and the list view receives a
 * template for its entries plus a function that dresses each one. The template leaves the icon and
 * description blank; dressButton fills them from the arena's item looks, matched by template name.
 */
#include "content/editor/MapEditorPanel.h"

#include "content/arena/ArenaBuildingItems.h"
#include "content/arena/ArenaHud.h"
#include "editor/BuildingItemsListView.h"
#include "editor/ChooseBuildingButton.h"
#include "editor/MapEditor.h"
#include "platform/Engine.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"

namespace minicade::content {

namespace {

// Above the arena's interface, below its dialogs; the panel sits under the HUD's coin box and
// the two lines above the player's health bar at the bottom.
constexpr int kPanelSortOrder = 50;
constexpr float kPanelWidth = 380, kButtonWidth = 356, kButtonHeight = 38;
const Color kInk = Color::rgba8(40, 24, 8);
const Color kGold = Color::rgba8(255, 210, 122);
const char* const kHelp = "鼠标右键放置   左键选择/移动   Delete 删除   Esc 取消   Ctrl+S 保存   Ctrl+Z 撤销";

// With anchor and pivot both in the top right corner, a position is the offset between the two
// corners: {-16, -250} puts the box 16 units in from the right and 250 down.
void pinTopRight(RectTransform& rt) {
    rt.anchors({1, 1}, {1, 1});
    rt.pivot({1, 1});
}

// The text takes no pointer hits, so it does not stand between the pointer and the button beneath
// it.
TextLabel& leftText(GameObject& parent, const char* name, int size, Vec2 at, Vec2 box, Color color) {
    TextLabel& t = createText(parent, name, "", size, at, box, color);
    t.alignment(TextAlignment::MiddleLeft);
    t.raycastTarget(false);
    return t;
}

// A list entry: the item's icon on the left, its template name above its description.
Template buildingButtonTemplate() {
    // This function runs for an object made from the template, so it reaches the sprite library
    // through that object's own engine.
    return {"ChooseBuildingButton", [](GameObject& o) {
                auto& rt = o.addComponent<RectTransform>();
                rt.anchors({0.5f, 1}, {0.5f, 1});
                rt.sizeDelta({kButtonWidth, kButtonHeight});
                o.addComponent<Image>().sprite(o.engine().system<SpriteLibrary>().find("ui_button"));
                auto& choose = o.addComponent<ChooseBuildingButton>();
                // The child widgets are stored in the component's fields, which is how dressButton
                // finds them later without searching by name.
                choose.icon = &createImage(o, "Icon", "", {-kButtonWidth / 2 + 22, 0}, {32, 32});
                choose.icon->raycastTarget(false);
                choose.title = &leftText(o, "Title", 16, {-kButtonWidth / 2 + 160, 8}, {236, 20}, kInk);
                choose.description = &leftText(o, "Description", 13, {-kButtonWidth / 2 + 160, -9}, {236, 18},
                                               Color::rgba8(90, 60, 30));
                // Capturing the component by reference holds because it sits on the same object as
                // the button that calls it.
                o.addComponent<Button>().onClick.addListener([&choose] { choose.choose(); });
            }};
}

// Takes the first look whose name equals the template's. An item without a look keeps its blank
// icon and description, and the title is not touched here.
void dressButton(ChooseBuildingButton& button, const Template& item) {
    for (const BuildingItemLook& look : arenaBuildingItemLooks()) {
        if (look.name != item.name) continue;
        if (button.icon) button.icon->sprite(button.engine().system<SpriteLibrary>().find(look.sprite));
        if (button.description) button.description->text(look.title + "：" + look.description);
        return;
    }
}

}  // namespace

GameObject& buildMapEditorPanel(Engine& engine) {
    GameObject& canvas = createCanvas(engine, "MapEditorCanvas", kPanelSortOrder);
    // Uses the HUD's own reference size, so the offsets below are in the same units as the HUD's
    // and the panel keeps its place beside it.
    canvas.component<CanvasScaler>()->referenceResolution({kHudReferenceWidth, kHudReferenceHeight});
    // Added before the widgets, because the delay field and status label are handed to it as they
    // are made.
    auto& editor = canvas.addComponent<MapEditor>();

    Image& panel = createImage(canvas, "BuildingPanel", "ui_panel", {-16, -250}, {kPanelWidth, 560}, Color{1, 1, 1, 0.92f});
    pinTopRight(*panel.gameObject().component<RectTransform>());
    createText(panel.gameObject(), "Heading", "建造", 26, {0, 250}, {kPanelWidth, 40}, kGold).raycastTarget(false);
    RectTransform& list = createRect(panel.gameObject(), "BuildingItemsList", {}, {});
    // The list's rectangle is created with no size of its own and takes the panel's by stretching.
    list.stretchToParent();
    auto& view = list.gameObject().addComponent<BuildingItemsListView>();
    view.chooseBuildingButtonPrefab = buildingButtonTemplate();
    view.dressButton = dressButton;

    // The building panel ends 250 + 560 = 810 units below the top, so this box starts 10 units
    // under it. A change to the panel's offset or height has to move this box too.
    Image& delayBox = createImage(canvas, "DelayBox", "ui_panel", {-16, -820}, {kPanelWidth, 64}, Color{1, 1, 1, 0.92f});
    pinTopRight(*delayBox.gameObject().component<RectTransform>());
    leftText(delayBox.gameObject(), "DelayLabel", 20, {-70, 0}, {200, 40}, Color::white()).text("箭塔延迟（秒）");
    editor.delayInput = &createInputField(delayBox.gameObject(), "DelayInput", "0", {100, 0}, {150, 44});

    TextLabel& help = createText(canvas, "HelpLine", kHelp, 24, {0, 170}, {1800, 36});
    help.gameObject().component<RectTransform>()->anchors({0.5f, 0}, {0.5f, 0});
    help.raycastTarget(false);
    TextLabel& status = createText(canvas, "StatusLine", "地图尚未保存", 22, {0, 136}, {1800, 32}, kGold);
    // Both lines are measured up from the bottom edge, help at 170 and status at 136, which leaves
    // 34 units from one to the other.
    status.gameObject().component<RectTransform>()->anchors({0.5f, 0}, {0.5f, 0});
    status.raycastTarget(false);
    editor.statusText = &status;
    return canvas;
}

}  // namespace minicade::content
