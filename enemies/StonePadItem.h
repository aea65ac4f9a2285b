#pragma once
// One of the nine stone pads of the arena, found in the chest of map region `index`.
#include "platform/Component.h"

namespace minicade {

class StonePadItem : public Component {
public:
    int index = 0;

    // Marks the pad as collected in the run; an index outside the nine regions is ignored.
    void markCollected();
};

}  // namespace minicade
