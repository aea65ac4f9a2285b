#include "ui/Floating.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace minicade {

void Floating::onLateFrame() {
    if (floatCycle <= 0) {
        // The count runs modulo the cycle, so an empty cycle cannot be counted at all.
        if (!warned_) Log::warning("Floating on {0}: floatCycle {1} is not positive; it stays put", name(), floatCycle);
        warned_ = true;
        return;
    }
    floatTimes = (floatTimes + 1) % floatCycle;
    if (floatTimes % 2 == 0) return;
    float step = floatTimes < floatCycle / 2 ? unit / 2 : -unit / 2;
    transform().translate({0, step, 0});
}

}  // namespace minicade
