#include "ui/RoadDisplayControl.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace minicade {

void RoadDisplayControl::onStart() {
    if (trans) trans->setActive(false);
}

void RoadDisplayControl::onFrame() {
    if (enemys) {
        num = static_cast<int>(enemys->transform().childCount());
    } else {
        // A group that was never set or was destroyed holds no enemies, so the way is open.
        if (!groupMissingLogged_) Log::info("RoadDisplayControl on {0}: no enemy group; the road is shown", name());
        groupMissingLogged_ = true;
        num = 0;
    }
    if (num == 0) DisplayRoad();
}

void RoadDisplayControl::DisplayRoad() {
    if (trans && !trans->activeSelf()) trans->setActive(true);
}

}  // namespace minicade
