/*
 * Builds the shared interface pieces as children of the object passed in and returns references or
 * pointers to them, so the caller places and wires them further. Decorative images and texts have
 * their raycast target turned off, which leaves the pointer to the control beneath them. Screens
 * are driven by animator states: one helper sets up the states and triggers, and a per-frame
 * component copies the current state onto a panel's active flag. Sounds go through a player looked
 * up by object name when needed.
 */
#include "content/hud/HudKit.h"

#include "platform/Engine.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"
#include "ui/AudioManager.h"
#include "ui/FloatingTextManager.h"
#include "ui/UIManager.h"

namespace minicade::content::hud {

// With point {0, 1}, a later position of {10, -10} puts the rectangle's top left corner 10 right
// of and 10 below the parent's.
void anchorAt(RectTransform& rect, Vec2 point) {
    rect.anchors(point, point);
    rect.pivot(point);
}

GameObject& createLayer(GameObject& parent, std::string name) {
    RectTransform& rect = createRect(parent, std::move(name), {}, {});
    rect.stretchToParent();
    return rect.gameObject();
}

void createBackdrop(GameObject& parent, Color color) {
    Image& backdrop = createImage(parent, "Backdrop", "", {}, {}, color);
    backdrop.gameObject().component<RectTransform>()->stretchToParent();
}

TextMeshLabel& createMeshText(GameObject& parent, std::string name, std::string text, int fontSize, Vec2 position,
                              Vec2 size, Color color) {
    GameObject& o = createRect(parent, std::move(name), position, size).gameObject();
    auto& label = o.addComponent<TextMeshLabel>(std::move(text));
    label.fontSize(fontSize);
    label.color(color);
    label.outlineWidth(1.5f);
    label.raycastTarget(false);
    return label;
}

// A bar of size {200, 24} gets a fill of 192 × 16 and a text of size 18.
Bar createBar(GameObject& parent, std::string name, Vec2 position, Vec2 size, Color fillColour) {
    constexpr float kInset = 4;
    Image& background = createImage(parent, std::move(name), "ui_bar_bg", position, size);
    background.raycastTarget(false);
    GameObject& o = background.gameObject();
    Image& fill = createImage(o, "Fill", "ui_bar_fill", {kInset, 0}, {size.x - 2 * kInset, size.y - 2 * kInset},
                              fillColour);
    fill.raycastTarget(false);
    // Scaling the fill along x shrinks it toward its left edge.
    auto* fillRect = fill.gameObject().component<RectTransform>();
    // Anchoring to the left middle makes the {kInset, 0} given above a distance from the
    // background's left edge, which leaves 4 units free on both sides.
    fillRect->anchors({0, 0.5f}, {0, 0.5f});
    fillRect->pivot({0, 0.5f});
    auto& text = createMeshText(o, "Text", "", static_cast<int>(size.y * 0.75f), {}, size);
    return {&o, &fill.gameObject(), &text};
}

// Null also when the object exists but has no AudioManager component.
AudioManager* audioManager(Engine& engine) {
    GameObject* o = engine.find("AudioManager");
    return o ? o->component<AudioManager>() : nullptr;
}

void playClickSound(Engine& engine) {
    if (AudioManager* audio = audioManager(engine)) audio->PlayEffect("click", false);
}

Button& createHudButton(GameObject& parent, std::string name, std::string label, Vec2 position, Vec2 size,
                        std::function<void()> onClick) {
    Button& button = createButton(parent, std::move(name), std::move(label), position, size);
    // The handler looks the sound player up at each click, so a button may be built before the
    // player exists. It keeps a plain pointer, so the engine must outlive the button.
    Engine* engine = &parent.engine();
    button.onClick.addListener([engine] { playClickSound(*engine); });
    // An empty handler is not added, because calling an empty std::function throws.
    if (onClick) button.onClick.addListener(std::move(onClick));
    return button;
}

Animator& addScreenAnimator(GameObject& screen, const std::string& showTrigger, const std::string& hideTrigger) {
    auto& animator = screen.addComponent<Animator>();
    animator.updateMode(Animator::UpdateMode::UnscaledTime);
    animator.addState("Hidden");
    animator.addState("Shown");
    animator.addTriggerTransition("", "Shown", showTrigger);
    animator.addTriggerTransition("", "Hidden", hideTrigger);
    return animator;
}

// Acts on a change of state only, so between changes other code can switch the panel without being
// overruled each frame. `seen_` starts empty, so the first named state counts as a change: an
// animator starting in "Hidden" hides the panel on the first frame.
void ScreenSwitch::onFrame() {
    if (!animator || !panel) return;
    const std::string& state = animator->currentState();
    if (state == seen_) return;
    seen_ = state;
    panel->setActive(state == shownState);
}

void buildFloatingTexts(GameObject& root, UIManager& ui) {
    GameObject& o = root.engine().createObject("FloatingTextManager", &root);
    auto& texts = o.addComponent<FloatingTextManager>();
    // The manager's own object is the container for the texts, so they stay under `root`.
    texts.textContainer = o;
    texts.textPrefab = {"FloatingText", [](GameObject& t) {
                            auto& label = t.addComponent<TextMeshLabel>();
                            label.outlineWidth(1.5f);
                        }};
    ui.floatingTextManager = texts;
}

}  // namespace minicade::content::hud
