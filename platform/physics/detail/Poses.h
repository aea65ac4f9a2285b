#pragma once
// Private to the physics world's sources: the pose a collider takes from its transform, and the
// checks that keep positions that are not numbers out of the simulation.
#include <cmath>

#include "platform/Math.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"

namespace minicade {

inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Read on every check of every moving collider, so root objects skip the parent chain.
inline ColliderPose poseOf(const Transform& t) {
    if (!t.parent()) {
        Vec3 p = t.localPosition(), s = t.localScale();
        return {{p.x, p.y}, t.localRotation(), {s.x, s.y}};
    }
    return {t.position().xy(), t.rotation(), t.lossyScale().xy()};
}

inline bool finite(const ColliderPose& p) {
    return finite(p.position) && finite(p.scale) && std::isfinite(p.rotation);
}

}  // namespace minicade
