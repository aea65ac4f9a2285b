#pragma once
// The common part of widgets that react to the pointer: the interactable flag, the state (normal,
// highlighted under the pointer, pressed, disabled) and the colour tint of each state applied to
// the target graphic (the first Graphic on the same object unless set).
// A widget that is not interactable ignores the pointer and shows the disabled colour.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace minicade {

class Graphic;

struct ColorBlock {
    Color normal = Color::white();
    Color highlighted = {0.96f, 0.96f, 0.96f, 1};
    Color pressed = {0.78f, 0.78f, 0.78f, 1};
    Color disabled = {0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void interactable(bool on);
    // Interactable, enabled and on an active object.
    bool isInteractive() const { return interactable_ && isActiveAndEnabled(); }
    State state() const;

    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    unsigned pointerEvents() const override { return Enter | Exit | Down | Up | Click; }
    void onPointerEnter(const PointerEvent&) override;
    void onPointerExit(const PointerEvent&) override;
    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;

    // Told by the EventRouter when it becomes or stops being the selected widget.
    virtual void onSelect() {}
    virtual void onDeselect() {}

protected:
    void onCreate() override;
    void onActivate() override { applyTint(); }
    void onDeactivate() override;
    void applyTint();

private:
    Graphic* target() const;

    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace minicade
