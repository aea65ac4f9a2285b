#pragma once
// The look the games' interfaces share (colours, layers, texts, bars, buttons with their click,
// screens shown and hidden by animator triggers) and the floating texts beside a canvas.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace minicade {

class Animator;
class AudioManager;
class Button;
class Engine;
class GameObject;
class RectTransform;
class TextMeshLabel;
class UIManager;

namespace content::hud {

// ---------------------------------------------------------------- look

inline constexpr Color kGold = Color::rgba8(255, 210, 122);
inline constexpr Color kInk = Color::rgba8(40, 24, 8);
inline constexpr Color kDim{0, 0, 0, 0.6f};
inline constexpr Color kHpColour = Color::rgba8(220, 60, 70);
inline constexpr Color kXpColour = Color::rgba8(80, 170, 255);
inline constexpr Color kRageColour = Color::rgba8(255, 140, 30);

// Anchors and pivot at the same point of the parent (0..1), so the position is measured from it.
void anchorAt(RectTransform& rect, Vec2 point);
// A container rectangle covering its parent.
GameObject& createLayer(GameObject& parent, std::string name);
// A full-layer translucent backdrop that catches the pointer.
void createBackdrop(GameObject& parent, Color color = kDim);
TextMeshLabel& createMeshText(GameObject& parent, std::string name, std::string text, int fontSize, Vec2 position,
                              Vec2 size, Color color = Color::white());

// A bar whose fill is scaled along x from its left edge, with its "value/max" text over it.
struct Bar {
    GameObject* root = nullptr;
    GameObject* fill = nullptr;
    TextMeshLabel* text = nullptr;
};
Bar createBar(GameObject& parent, std::string name, Vec2 position, Vec2 size, Color fillColour);

// The interface's sound player, the object named "AudioManager"; null when there is none.
AudioManager* audioManager(Engine& engine);
void playClickSound(Engine& engine);
// A button that also plays the "click" sound.
Button& createHudButton(GameObject& parent, std::string name, std::string label, Vec2 position, Vec2 size,
                        std::function<void()> onClick);

// An animator with a hidden and a shown state, switched by two triggers; it runs on unscaled time
// so screens animate while the game is paused.
Animator& addScreenAnimator(GameObject& screen, const std::string& showTrigger, const std::string& hideTrigger);

// Shows `panel` when the animator enters `shownState` and hides it when it leaves that state, so
// screens opened by animator triggers appear without an animation clip.
class ScreenSwitch : public Component {
public:
    Ref<Animator> animator;
    Ref<GameObject> panel;
    std::string shownState = "Shown";

protected:
    void onFrame() override;

private:
    std::string seen_;
};

// The floating texts of `ui` (world texts, so outside any canvas), under `root`.
void buildFloatingTexts(GameObject& root, UIManager& ui);

}  // namespace content::hud
}  // namespace minicade
