#pragma once
// A place the map panel shows once the player has reached it, and to which a click on its icon
// takes the player back (a teleporter walked onto).
#include "platform/Math.h"

namespace minicade {

class MapWayPoint {
public:
    virtual ~MapWayPoint() = default;

    virtual bool reached() const = 0;
    virtual Vec3 wayPointPosition() const = 0;
};

}  // namespace minicade
