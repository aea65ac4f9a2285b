// The level-up panel: a centred frame with its heading over a dimmed screen; the panel adds the
// three offer buttons from the template below each time it is shown.
#include "content/arena/ArenaHudParts.h"
#include "platform/Engine.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"
#include "ui/ChooseSkillPanel.h"
#include "ui/SkillButton.h"
#include "ui/UIManager.h"

namespace minicade::content::hud {

namespace {

// The panel's button layout is in units of a 1280 × 720 screen; this canvas is 1920 × 1080.
constexpr float kPanelScale = 1.4f;
constexpr Vec2 kPanelSize{600, 580};
constexpr Vec2 kButtonSize{400, 100};

TextMeshLabel& offerText(GameObject& button, std::string name, int fontSize, Vec2 pivot, Vec2 size) {
    GameObject& o = createRect(button, std::move(name), {}, size).gameObject();
    auto* rect = o.component<RectTransform>();
    rect->anchors({0, 1}, {0, 1});  // the panel places it from the button's top-left corner
    rect->pivot(pivot);
    auto& text = o.addComponent<TextMeshLabel>();
    text.fontSize(fontSize);
    text.color(kInk);
    text.alignment(TextAlignment::MiddleLeft);
    text.raycastTarget(false);
    return text;
}

// One offer: the title and the description on the left, the icon on the right.
Template offerButtonTemplate() {
    return {"SkillButton", [](GameObject& o) {
                auto& rect = o.addComponent<RectTransform>();
                rect.anchors({0.5f, 1}, {0.5f, 1});
                rect.sizeDelta(kButtonSize);
                Image& background = o.addComponent<Image>(o.engine().system<SpriteLibrary>().get("ui_button"));
                if (background.sprite() && !background.sprite()->border.empty()) background.type(Image::Type::Sliced);
                auto& button = o.addComponent<Button>();
                Engine* engine = &o.engine();
                button.onClick.addListener([engine] { playClickSound(*engine); });
                auto& offer = o.addComponent<SkillButton>();
                offer.title = offerText(o, "Title", 28, {0, 1}, {300, 38});
                // Placed at its pivot 80 below the top: up to two lines between the title and the bottom.
                offer.description = offerText(o, "Description", 17, {0, 0.25f}, {290, 48});
                Image& icon = createImage(o, "Icon", "", {-52, 0}, {72, 72});
                anchorAt(*icon.gameObject().component<RectTransform>(), {1, 0.5f});
                icon.gameObject().component<RectTransform>()->pivot({0.5f, 0.5f});
                icon.preserveAspect(true);
                icon.raycastTarget(false);
                offer.icon = icon;
            }};
}

}  // namespace

void buildLevelUpPanel(GameObject& canvas, UIManager& ui) {
    RectTransform& root = createRect(canvas, "ChooseSkillPanel", {}, kPanelSize);
    root.transform().localScale({kPanelScale, kPanelScale, 1});
    GameObject& panel = root.gameObject();
    panel.setActive(false);  // its components act on activation, which is the level-up
    // Far larger than any screen, so it dims everything around the frame.
    createImage(panel, "Backdrop", "", {}, {8000, 8000}, kDim);
    Image& frame = createImage(panel, "Frame", "ui_panel", {}, {});
    frame.gameObject().component<RectTransform>()->stretchToParent();
    auto& heading = createMeshText(panel, "LevelUpText", "升级！请选择一项技能", 40, {0, -90}, {560, 70}, kGold);
    heading.gameObject().component<RectTransform>()->anchors({0.5f, 1}, {0.5f, 1});

    auto& choose = panel.addComponent<ChooseSkillPanel>();
    choose.skillButtonPrefab = offerButtonTemplate();
    choose.levelUpText = heading;
    panel.addComponent<SoundOnShow>().clip = "levelup";
    ui.chooseSkillPanel = panel;
}

}  // namespace minicade::content::hud
