#pragma once
// A teleporter of the arena: once the player has walked into it, it is activated and shows on the
// map, where a click takes the player back to it.
#include "platform/Component.h"

namespace minicade {

class Teleporter : public Component {
public:
    bool activated = false;
};

}  // namespace minicade
