#pragma once
// A touch button that is held while a pointer presses it: onPress when pressed, onRelease when
// the pointer lifts (anywhere) or the button is hidden.
#include "platform/Component.h"
#include "platform/ui/EventList.h"
#include "platform/ui/PointerHandler.h"

namespace minicade {

class OnScreenButton : public Component, public PointerHandler {
public:
    EventList<> onPress, onRelease;

    bool held() const { return held_; }

    unsigned pointerEvents() const override { return Down | Up; }
    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override { release(); }

protected:
    void onCreate() override;
    void onDeactivate() override { release(); }

private:
    void release();
    bool held_ = false;
};

}  // namespace minicade
