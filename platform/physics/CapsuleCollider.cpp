/*
 * Builds a capsule from a box for the straight part and a circle at each end, or from a single
 * circle when no straight part remains.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace minicade {

void CapsuleCollider::size(Vec2 s) {
    size_ = s;
    shapeChanged();
}

void CapsuleCollider::direction(Direction d) {
    direction_ = d;
    shapeChanged();
}

void CapsuleCollider::buildShapes(Vec2 scale, ShapeList& out) const {
    Vec2 center{offset().x * scale.x, offset().y * scale.y};
    // A mirroring scale is negative; the absolute value keeps the radius and lengths positive,
    // while the centre above keeps the sign.
    float width = std::abs(size_.x * scale.x), height = std::abs(size_.y * scale.y);
    bool vertical = direction_ == Direction::Vertical;
    float across = vertical ? width : height, along = vertical ? height : width;
    float radius = across / 2;
    // For a vertical {0.5, 1} at scale 1 the radius is 0.25 and this is 0.5. The circles sit 0.25
    // above and below the centre and reach 0.5 each way, which gives the full height of 1.
    float straight = std::max(0.f, along - across);  // length between the two round ends
    Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
    if (straight <= 0) {
        if (auto c = LocalShape::circle(center, radius)) out.push_back(*c);
        return;
    }
    Vec2 half = vertical ? Vec2{radius, straight / 2} : Vec2{straight / 2, radius};
    if (auto body = LocalShape::box(center, half)) out.push_back(*body);
    for (float side : {-1.f, 1.f})
        if (auto end = LocalShape::circle(center + axis * (side * straight / 2), radius)) out.push_back(*end);
}

}  // namespace minicade
