#pragma once
// The game that an undo advert pays for. The tile game registers itself here while its manager
// lives; the advert coordinator runs the undo as a routine of its own when the reward comes.
#include "platform/Routine.h"

namespace minicade {

class RevertActionReceiver {
public:
    // The receiver alive now, or null.
    static RevertActionReceiver* current;

    // Waits `delay` seconds, then takes back the last pick with a move of `duration` seconds.
    // The routine ends quietly if the receiver goes away while it waits.
    virtual Routine delayRevertAction(float delay, float duration) = 0;

protected:
    ~RevertActionReceiver() = default;
};

}  // namespace minicade
