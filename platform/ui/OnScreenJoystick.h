#pragma once
// A touch joystick: pressing inside its rectangle and dragging gives a direction from the
// rectangle's centre, -1..1 on each axis at the rectangle's half width and height, 0 inside the
// dead zone; releasing (or hiding it) returns it to 0. The optional knob follows the pointer.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace minicade {

class RectTransform;

class OnScreenJoystick : public Component, public PointerHandler {
public:
    float deadZone = 0.1f;
    Ref<RectTransform> knob;

    Vec2 direction() const { return direction_; }
    float horizontal() const { return direction_.x; }
    float vertical() const { return direction_.y; }
    bool held() const { return held_; }

    unsigned pointerEvents() const override { return Down | Up | Drag; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override { follow(e.position); }
    void onPointerUp(const PointerEvent&) override { reset(); }

protected:
    void onCreate() override;
    void onDeactivate() override { reset(); }

private:
    void follow(Vec2 screen);
    void reset();

    Vec2 direction_{};
    bool held_ = false;
};

}  // namespace minicade
