#pragma once
// The on-screen controls as one: a joystick and buttons under one object, shown and hidden
// together. Hiding releases the joystick and every held button.
#include <string_view>

#include "platform/Component.h"

namespace minicade {

class OnScreenJoystick;
class OnScreenButton;

class TouchPad : public Component {
public:
    void show(bool visible);
    bool shown() const;
    // The joystick among its children (also while hidden), or null.
    OnScreenJoystick* joystick() const;
    // A button by the name of its object, or null.
    OnScreenButton* button(std::string_view name) const;
};

}  // namespace minicade
