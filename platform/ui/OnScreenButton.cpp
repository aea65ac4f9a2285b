/*
 * Keeps one hold at a time: further presses while held are ignored, and the first pointer up or
 * hiding ends it.
 */
#include "platform/ui/OnScreenButton.h"

#include "platform/Engine.h"
#include "platform/ui/EventRouter.h"

namespace minicade {

void OnScreenButton::onCreate() { engine().system<EventRouter>(); }

void OnScreenButton::onPointerDown(const PointerEvent&) {
    if (held_) return;
    held_ = true;
    onPress.invoke();
}

void OnScreenButton::release() {
    if (!held_) return;
    held_ = false;
    onRelease.invoke();
}

}  // namespace minicade
