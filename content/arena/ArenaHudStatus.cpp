// The always-visible HUD: level and the three bars top left, the run timer top centre, coins,
// kills, item counts and the learnt skills top right, the weapon with its ammunition bottom left,
// the bottom hit-point bar (a boss's) bottom centre; on phones the joystick, the buttons and the
// interact button.
#include "content/arena/ArenaHudParts.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TouchPad.h"
#include "platform/ui/Widgets.h"
#include "ui/AmmoUI.h"
#include "ui/CharacterHUD.h"
#include "ui/CurrentSkillsIconPanel.h"
#include "ui/CurrentWeaponIcon.h"
#include "ui/HealthBar.h"
#include "ui/TimerUI.h"
#include "ui/UIManager.h"

namespace minicade::content::hud {

namespace {

// Offsets point inwards from the anchoring corner, so the sign depends on the side: positive from
// the left and bottom, negative from the right and top.
constexpr float kMargin = 24;
constexpr Vec2 kBarSize{440, 34};
// The learnt-skill icons are laid out 35 units apart at 32 units; the row is drawn larger.
constexpr float kSkillIconScale = 1.6f;
// The touch pad is laid out for a 1280 × 720 screen; this canvas is 1920 × 1080.
constexpr float kTouchScale = 1.5f;

// Makes a background panel tied to a screen corner or edge. Corner is a fraction of the parent,
// with {0, 1} the top left; the status panel's offset of {24, -24} therefore moves it right and
// down. Children are placed from the panel's centre.
GameObject& anchoredPanel(GameObject& parent, std::string name, Vec2 corner, Vec2 offset, Vec2 size) {
    Image& panel = createImage(parent, std::move(name), "ui_panel", offset, size);
    panel.raycastTarget(false);
    anchorAt(*panel.gameObject().component<RectTransform>(), corner);
    return panel.gameObject();
}

void label(GameObject& parent, std::string name, std::string text, Vec2 position, Vec2 size = {110, 40}) {
    createText(parent, std::move(name), std::move(text), 28, position, size, kGold);
}

// Lays out four rows 54 units apart (82, 28, -26, -80), with captions at x = -250 and bars centred
// at x = 50. Only the hit points go through a HealthBar component; for experience and rage the HUD
// receives the fill image itself.
void buildBars(GameObject& layer, CharacterHUD& hud, HudBinding& binding) {
    GameObject& panel = anchoredPanel(layer, "StatusPanel", {0, 1}, {kMargin, -kMargin}, {640, 240});
    label(panel, "LevelLabel", "等级", {-250, 82});
    hud.level = &createMeshText(panel, "Level", "1", 36, {-160, 82}, {90, 48});

    label(panel, "HpLabel", "生命", {-250, 28});
    Bar hp = createBar(panel, "HealthBar", {50, 28}, kBarSize, kHpColour);
    auto& healthBar = hp.root->addComponent<HealthBar>();
    healthBar.bar = hp.fill;
    healthBar.text = hp.text;
    hud.healthBar = healthBar;
    // The HUD and the binding refer to the same component; the binding connects it to the player
    // once the scene is built.
    binding.healthBar = healthBar;

    label(panel, "XpLabel", "经验", {-250, -26});
    hud.xpBar = createBar(panel, "XpBar", {50, -26}, {kBarSize.x, 28}, kXpColour).fill;

    label(panel, "RageLabel", "怒气", {-250, -80});
    hud.rageBar = createBar(panel, "RageBar", {50, -80}, {kBarSize.x, 24}, kRageColour).fill;
    // A 440-wide bar centred at 50 ends at 270, and this 46-wide knob centred at 292 starts at
    // 269, so it sits right at the bar's end and stays inside the panel's half width of 320.
    Image& full = createImage(panel, "RageFull", "ui_knob", {292, -80}, {46, 46}, kRageColour);
    full.raycastTarget(false);
    createMeshText(full.gameObject(), "Text", "满", 26, {}, {46, 46});
    full.gameObject().setActive(false);
    // The HUD gets the object and not the image, so that switching it on or off takes the text
    // inside along.
    hud.rImage = full.gameObject();
}

void buildTimer(GameObject& layer) {
    GameObject& panel = anchoredPanel(layer, "TimerPanel", {0.5f, 1}, {0, -kMargin}, {280, 110});
    createText(panel, "TimerLabel", "生存时间", 24, {0, 28}, {240, 34}, kGold);
    TextMeshLabel& text = createMeshText(panel, "TimerText", "00:00", 46, {0, -16}, {240, 56});
    text.gameObject().addComponent<TimerUI>().label = &text;
}

void buildCounters(GameObject& layer, CharacterHUD& hud, HudBinding& binding) {
    GameObject& panel = anchoredPanel(layer, "CounterPanel", {1, 1}, {-kMargin, -kMargin}, {380, 210});
    // Each row carries a pointer to the CharacterHUD member it fills, which lets one loop wire all
    // the counters.
    struct Row {
        const char* name;
        const char* text;
        Ref<TextLabel> CharacterHUD::*field;
    };
    const Row rows[] = {{"Coins", "金币", &CharacterHUD::coinText},
                        {"Kills", "击杀", &CharacterHUD::killCountText},
                        {"Apples", "苹果", &CharacterHUD::appleCountText},
                        {"Chargers", "充电器", &CharacterHUD::chargerCountText}};
    // Four rows 46 apart land at 69, 23, -23 and -69, centred in the panel. A fifth would fall at
    // -115, below the panel's lower edge at -105, so adding one means a taller panel and a new
    // start value.
    float y = 69;
    for (const Row& row : rows) {
        label(panel, std::string(row.name) + "Label", row.text, {-90, y}, {150, 40});
        hud.*row.field = &createMeshText(panel, row.name, "0", 32, {90, y}, {170, 44});
        y -= 46;
    }

    // Icons are placed leftwards from the row's right edge.
    RectTransform& row = createRect(layer, "SkillIcons", {-kMargin, -kMargin - 230}, {700, 40});
    anchorAt(row, {1, 1});
    // Scaling the row enlarges icons and spacing together: a step of 35 becomes 56 and an icon of
    // 32 becomes 51.2 canvas units.
    row.transform().localScale({kSkillIconScale, kSkillIconScale, 1});
    auto& icons = row.gameObject().addComponent<CurrentSkillsIconPanel>();
    // Runs later, once for each icon made from it, so it must not capture locals of this function.
    // With anchor and pivot on the right edge, an icon at x = -35 ends 35 units left of the row's
    // edge and leaves 3 units to its neighbour.
    icons.iconImagePrefab = {"SkillIcon", [](GameObject& o) {
                                 auto& rect = o.addComponent<RectTransform>();
                                 rect.anchors({1, 0.5f}, {1, 0.5f});
                                 rect.pivot({1, 0.5f});
                                 rect.sizeDelta({32, 32});
                                 o.addComponent<Image>().raycastTarget(false);
                             }};
    binding.skillIcons = icons;
}

void buildWeaponSlot(GameObject& layer, HudBinding& binding) {
    GameObject& slot = anchoredPanel(layer, "WeaponSlot", {0, 0}, {kMargin, kMargin}, {320, 130});
    binding.weaponSlot = slot.component<RectTransform>();
    Image& icon = createImage(slot, "WeaponIcon", "", {-90, 0}, {100, 100});
    icon.preserveAspect(true);
    icon.raycastTarget(false);
    // Appended and not assigned, because the in-game menu adds its own weapon icon to the same
    // list.
    binding.weaponIcons.emplace_back(icon.gameObject().addComponent<CurrentWeaponIcon>());

    auto& ammo = slot.addComponent<AmmoUI>();
    ammo.currentClipAmmoText = &createMeshText(slot, "ClipAmmo", "", 36, {30, 0}, {90, 50});
    ammo.splitterText = &createMeshText(slot, "Splitter", "/", 36, {80, 0}, {30, 50});
    ammo.totalAmmoText = &createMeshText(slot, "TotalAmmo", "", 36, {125, 0}, {90, 50});
    binding.ammo = ammo;
}

// Any fighter may claim it (a boss, or the player on some maps), so it carries no caption.
void buildBottomBar(GameObject& layer, CharacterHUD& hud) {
    // The empty root carries the anchor and the HealthBar, so switching it off hides the whole
    // bar. It goes to the HUD only, never to the binding, which would tie it to the player.
    RectTransform& root = createRect(layer, "BottomHpBar", {0, 40}, {900, 44});
    anchorAt(root, {0.5f, 0});
    Bar bar = createBar(root.gameObject(), "Bar", {}, {900, 40}, kHpColour);
    auto& healthBar = root.gameObject().addComponent<HealthBar>();
    healthBar.bar = bar.fill;
    healthBar.text = bar.text;
    hud.bottomHpBar = healthBar;
    root.gameObject().setActive(false);
}

// Enlarges the pad from 1280 to 1920 units of width. Scale alone would leave the children at their
// old distances from their anchors, so positions are multiplied as well: (-100, 80) becomes (-150,
// 120). Call it once only, since a second call would multiply the positions again while the scale
// stayed at 1.5. Nested objects inherit the scale.
void scaleForCanvas(GameObject& pad) {
    for (Transform* child : pad.transform().children())
        if (auto* rect = child->gameObject().component<RectTransform>()) {
            rect->anchoredPosition(rect->anchoredPosition() * kTouchScale);
            child->localScale({kTouchScale, kTouchScale, 1});
        }
}

// Finds a pad button by its caption. An unknown caption adds no listener and reports nothing, so
// the strings must match those given to createTouchPad exactly.
template <class F>
void onPress(TouchPad& pad, std::string_view button, F action) {
    if (OnScreenButton* b = pad.button(button)) b->onPress.addListener(std::move(action));
}

}  // namespace

// The CharacterHUD component is added before the panels, because their builders store widgets in
// it. What has to follow the player is also noted in the binding, which uses it when it starts.
void buildStatusHud(GameObject& canvas, UIManager& ui, HudBinding& binding) {
    GameObject& layer = createLayer(canvas, "CharacterHUD");
    auto& hud = layer.addComponent<CharacterHUD>();
    ui.characterHUD = hud;
    buildBars(layer, hud, binding);
    buildTimer(layer);
    buildCounters(layer, hud, binding);
    buildWeaponSlot(layer, binding);
    buildBottomBar(layer, hud);
    buildMapButton(layer, ui);
}

// Both controls are built on every platform and left inactive; whether they appear is decided at
// run time.
void buildTouchControls(GameObject& canvas, UIManager& ui, HudBinding& binding) {
    // The interact button is shown by pickups, on phones only.
    Image& interact = createImage(canvas, "InteractButton", "ui_knob", {-560, 225}, {200, 200}, Color{1, 1, 1, 0.7f});
    anchorAt(*interact.gameObject().component<RectTransform>(), {1, 0});
    createText(interact.gameObject(), "Label", "拾取", 44, {}, {200, 200}, kInk);
    auto& button = interact.gameObject().addComponent<OnScreenButton>();
    Ref<UIManager> hub(&ui);
    button.onPress.addListener([hub] {
        if (hub) hub->setPressedInteractKey(true);
    });
    // The key is a held state, so the release must clear it; otherwise one tap would count as
    // holding it down from then on.
    button.onRelease.addListener([hub] {
        if (hub) hub->setPressedInteractKey(false);
    });
    interact.gameObject().setActive(false);
    ui.interactButton = interact.gameObject();

    // Shown at start when the game manager says the game runs on a phone.
    TouchPad& pad = createTouchPad(canvas, {"闪避", "换武器", "菜单"});
    scaleForCanvas(pad.gameObject());
    Engine* engine = &canvas.engine();
    // The player is looked up at each press, as there is none yet while the interface is being
    // built; without one the press does nothing. The dodge is a routine, so the player has to
    // start it for it to run over several frames.
    onPress(pad, "闪避", [engine] {
        if (Player* p = RunContext::playerOf(*engine)) p->startRoutine(p->dodge());
    });
    onPress(pad, "换武器", [engine] {
        // Passes on the next index without wrapping: from weapon 2 it asks for 3, and the range is
        // left to ChangeWeapon.
        if (Player* p = RunContext::playerOf(*engine))
            p->ChangeWeapon(p->currentWeaponIndex + 1);
    });
    onPress(pad, "菜单", [hub] {
        if (hub) hub->toggleMenu();
    });
    pad.gameObject().setActive(false);
    binding.touchPad = pad;
}

}  // namespace minicade::content::hud
