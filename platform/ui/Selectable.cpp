/*
 * Pointer callbacks and the interactable switch set flags, state() reduces the flags to one state,
 * and applyTint() puts that state's colour on the target graphic. Each function here that changes
 * a flag ends with applyTint(), because the tint is pushed at that moment and not looked up when
 * drawing. New colours written to `colors` therefore show only at the next such call.
 */
#include "platform/ui/Selectable.h"

#include "platform/Engine.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/Graphic.h"

namespace minicade {

// Widgets need the router that brings them the pointer.
void Selectable::onCreate() { engine().system<EventRouter>(); }

void Selectable::interactable(bool on) {
    interactable_ = on;
    // hovered_ is kept, so a widget switched on again under the pointer is Highlighted at once.
    if (!on) pressed_ = false;
    applyTint();
}

Selectable::State Selectable::state() const {
    // The order of the tests is the priority: a widget both hovered and pressed is Pressed.
    if (!interactable_) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().component<Graphic>();
}

void Selectable::applyTint() {
    Graphic* g = target();
    if (!g) return;
    switch (state()) {
        case State::Normal: g->tint(colors.normal); break;
        case State::Highlighted: g->tint(colors.highlighted); break;
        case State::Pressed: g->tint(colors.pressed); break;
        case State::Disabled: g->tint(colors.disabled); break;
    }
}

void Selectable::onPointerEnter(const PointerEvent&) {
    hovered_ = true;
    applyTint();
}

void Selectable::onPointerExit(const PointerEvent&) {
    hovered_ = false;
    applyTint();
}

void Selectable::onPointerDown(const PointerEvent&) {
    if (!isInteractive()) return;
    pressed_ = true;
    applyTint();
}

void Selectable::onPointerUp(const PointerEvent&) {
    // Cleared without asking isInteractive(), so a release can't leave the widget stuck in
    // Pressed.
    pressed_ = false;
    applyTint();
}

void Selectable::onDeactivate() {
    hovered_ = false;
    pressed_ = false;
    applyTint();
}

}  // namespace minicade
