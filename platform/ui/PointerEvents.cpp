/*
 * Computes the mask of wanted events from the listener lists at each query, so a listener added
 * later counts from the next query on.
 */
#include "platform/ui/PointerEvents.h"

#include "platform/Engine.h"
#include "platform/ui/EventRouter.h"

namespace minicade {

void PointerEvents::onCreate() { engine().system<EventRouter>(); }

unsigned PointerEvents::pointerEvents() const {
    unsigned kinds = 0;
    if (!entered.empty()) kinds |= Enter;
    if (!exited.empty()) kinds |= Exit;
    if (!pressed.empty()) kinds |= Down;
    if (!released.empty()) kinds |= Up;
    if (!clicked.empty()) kinds |= Click;
    if (!doubleTapped.empty()) kinds |= DoubleTap;
    // One kind covers all three stages, so a single listener claims the whole drag.
    if (!dragBegan.empty() || !dragged.empty() || !dragEnded.empty()) kinds |= Drag;
    return kinds;
}

}  // namespace minicade
