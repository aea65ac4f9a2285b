#pragma once
// A push button: a click on it (pointer down and up over it) calls the onClick listeners in
// order, unless it is not interactable. Clicks work while the game is paused.
#include "platform/ui/EventList.h"
#include "platform/ui/Selectable.h"

namespace minicade {

class Button : public Selectable {
public:
    EventList<> onClick;

    // A click from code: calls the listeners when the button is interactive.
    void click();

    void onPointerClick(const PointerEvent&) override { click(); }
};

}  // namespace minicade
