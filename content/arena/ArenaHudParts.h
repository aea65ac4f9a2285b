#pragma once
// The pieces buildArenaHud assembles: one builder per panel and the few behaviours the arena's
// screens need beside the HUD components of ui/ (the look they share is content/hud/HudKit.h).
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "content/hud/HudKit.h"

namespace minicade {

class AmmoUI;
class AudioManager;
class Animator;
class Button;
class CurrentSkillsIconPanel;
class CurrentWeaponIcon;
class Engine;
class GameObject;
class HealthBar;
class Image;
class Player;
struct Sprite;
class RectTransform;
class Slider;
class TextLabel;
class TextMeshLabel;
class TouchPad;
class UIManager;

namespace content::hud {

// ---------------------------------------------------------------- panels (children of the canvas)

class HudBinding;
void buildStatusHud(GameObject& canvas, UIManager& ui, HudBinding& binding);
void buildTouchControls(GameObject& canvas, UIManager& ui, HudBinding& binding);
void buildLevelUpPanel(GameObject& canvas, UIManager& ui);
// Returns the volume slider the audio manager follows.
Slider& buildInGameMenu(GameObject& canvas, UIManager& ui, HudBinding& binding);
void buildDeathScreen(GameObject& canvas, UIManager& ui);
void buildLevelFinishedScreen(GameObject& canvas, UIManager& ui);
void buildContinuedScreen(GameObject& canvas, UIManager& ui);
void buildDialogs(GameObject& canvas, UIManager& ui);
void buildBlackBackground(GameObject& canvas, UIManager& ui);
// The map beside the character page of the in-game menu.
void buildMapPanel(GameObject& menuPanel);
// The HUD's map button (it opens the menu, where the map is) and the M key that does the same.
void buildMapButton(GameObject& layer, UIManager& ui);

// ---------------------------------------------------------------- services (beside the canvas)

void buildAudioManager(GameObject& root, Slider& volume);
void setHealIcon(UIManager& ui);

// ---------------------------------------------------------------- behaviours

// Plays a sound of the "AudioManager" whenever its object becomes active: an effect, or the
// looping music.
class SoundOnShow : public Component {
public:
    std::string clip;
    bool music = false;

protected:
    void onActivate() override;
};

// Hides its object a number of real-time seconds after it became active.
class HideAfter : public Component {
public:
    float seconds = 2;

protected:
    void onActivate() override;

private:
    Routine hideLater();
};

// The death screen's choices: the advert revive works only with a revive left; the level reached
// is shown beside the revives left.
class DeathChoices : public Component {
public:
    Ref<Button> reviveByAdvert;
    Ref<TextLabel> currentLevelText;

protected:
    void onActivate() override;
};

// Paints the map's picture of the floor tile map the first time it is shown (the floor is laid
// after the interface is built).
class MinimapPicture : public Component {
public:
    Ref<Image> picture;

protected:
    void onActivate() override;

private:
    bool drawn_ = false;
};

// The M key toggles the menu, as the HUD's map button does.
class MapHotkey : public Component {
public:
    Ref<UIManager> ui;

protected:
    void onFrame() override;
};

// Wires what depends on the game manager and the player once the scene is built (a scene under
// construction has neither awake yet): the bars, the weapon icon, the ammunition counter and the
// skill icons follow the player; on phones the touch pad is shown and drives the player; the
// interface is kept across scene loads with the game manager. Created first, so it starts before
// the widgets it wires.
class HudBinding : public Component {
public:
    Ref<UIManager> ui;
    Ref<HealthBar> healthBar;
    std::vector<Ref<CurrentWeaponIcon>> weaponIcons;
    Ref<AmmoUI> ammo;
    Ref<CurrentSkillsIconPanel> skillIcons;
    Ref<RectTransform> weaponSlot;
    Ref<TouchPad> touchPad;

protected:
    void onStart() override;
    void onLateFrame() override;

private:
    Ref<Player> player_;
    const Sprite* shownWeaponSprite_ = nullptr;
};

}  // namespace content::hud
}  // namespace minicade
