#pragma once
// What a ray or shape cast met.
#include "platform/Math.h"

namespace minicade {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    // Where the cast touched the collider's surface, and that surface's outward normal. A cast that
    // starts inside a collider has distance 0, its own origin as point and the reverse of its
    // direction as normal.
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;
    // distance over the cast's full length (0 for a zero-length cast).
    float fraction = 0;
    // Where the cast shape's centre stands at the moment of contact.
    Vec2 centroid{};
};

}  // namespace minicade
