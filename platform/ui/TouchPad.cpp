/*
 * Treats an object's subtree as one control: visibility is the object's active flag, and the parts
 * are searched for on each call, not cached.
 */
#include "platform/ui/TouchPad.h"

#include "platform/GameObject.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenJoystick.h"

namespace minicade {

void TouchPad::show(bool visible) { gameObject().setActive(visible); }

// Asks the whole hierarchy, so it is false under an inactive parent even after show(true).
bool TouchPad::shown() const { return gameObject().activeInHierarchy(); }

OnScreenJoystick* TouchPad::joystick() const { return gameObject().componentInChildren<OnScreenJoystick>(true); }

OnScreenButton* TouchPad::button(std::string_view name) const {
    for (OnScreenButton* b : gameObject().componentsInChildren<OnScreenButton>(true))
        if (b->gameObject().name() == name) return b;
    return nullptr;
}

}  // namespace minicade
