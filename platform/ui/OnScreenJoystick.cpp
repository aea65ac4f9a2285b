/*
 * Turns the pointer's offset from the rectangle's centre into a direction, on the press and on
 * each drag, until reset clears it.
 */
#include "platform/ui/OnScreenJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/RectTransform.h"

namespace minicade {

void OnScreenJoystick::onCreate() { engine().system<EventRouter>(); }

void OnScreenJoystick::onPointerDown(const PointerEvent& e) {
    held_ = true;
    follow(e.position);
}

void OnScreenJoystick::follow(Vec2 screen) {
    if (!held_) return;
    UiFrame frame = uiFrameOf(gameObject());
    Rect r = frame.screenRect();
    Vec2 half{r.width / 2, r.height / 2};
    if (half.x <= 0 || half.y <= 0) return;
    Vec2 d = screen - r.center();
    // In a 200 pixel wide rectangle, 50 pixels right of centre gives 0.5, while 5 pixels give
    // 0.05, inside the default dead zone. Each axis is clamped alone, so a corner has a length of
    // about 1.41.
    d = {std::clamp(d.x / half.x, -1.f, 1.f), std::clamp(d.y / half.y, -1.f, 1.f)};
    if (d.length() < deadZone) d = {};
    direction_ = d;
    // The knob moves in the joystick's own units: to its edge at full deflection.
    if (RectTransform* k = knob.get()) k->anchoredPosition({d.x * frame.local.width / 2, d.y * frame.local.height / 2});
}

void OnScreenJoystick::reset() {
    held_ = false;
    direction_ = {};
    if (RectTransform* k = knob.get()) k->anchoredPosition({});
}

}  // namespace minicade
