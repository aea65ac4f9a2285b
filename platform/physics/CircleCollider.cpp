/*
 * Builds one scaled circle from the radius and offset, and reports radius changes through
 * shapeChanged.
 */
#include "platform/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

namespace minicade {

void CircleCollider::radius(float r) {
    radius_ = r;
    shapeChanged();
}

void CircleCollider::buildShapes(Vec2 scale, ShapeList& out) const {
    Vec2 center{offset().x * scale.x, offset().y * scale.y};
    // The absolute values handle mirroring: scale (-2, 1) gives factor 2.
    float factor = std::max(std::abs(scale.x), std::abs(scale.y));
    if (auto c = LocalShape::circle(center, radius_ * factor)) out.push_back(*c);
}

}  // namespace minicade
