/*
 * Turns the size and offset into one box in scaled coordinates, and calls shapeChanged after the
 * size is replaced.
 */
#include "platform/physics/BoxCollider.h"

namespace minicade {

void BoxCollider::size(Vec2 s) {
    size_ = s;
    shapeChanged();
}

void BoxCollider::buildShapes(Vec2 scale, ShapeList& out) const {
    Vec2 center{offset().x * scale.x, offset().y * scale.y};
    // Passes half the scaled size: {2, 1} at scale {3, 1} becomes {3, 0.5}. An empty result adds
    // no shape.
    if (auto box = LocalShape::box(center, {size_.x * scale.x / 2, size_.y * scale.y / 2})) out.push_back(*box);
}

}  // namespace minicade
