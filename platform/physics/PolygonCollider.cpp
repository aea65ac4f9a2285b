/*
 * Turns the polygon's points into convex pieces, with offset and scale already applied.
 */
#include "platform/physics/PolygonCollider.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace minicade {

void PolygonCollider::points(std::vector<Vec2> p) {
    points_ = std::move(p);
    shapeChanged();
}

void PolygonCollider::buildShapes(Vec2 scale, ShapeList& out) const {
    std::vector<Vec2> outline;
    outline.reserve(points_.size());
    // The offset is added before scaling, so it scales too: x 0.5 with offset 1 and scale 2 gives
    // 3.
    for (Vec2 p : points_) outline.push_back({(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y});
    ShapeList pieces = convexPieces(outline);
    if (pieces.empty() && !points_.empty())
        Log::warning("polygon collider on '{0}' has no area; it touches nothing", name());
    out.insert(out.end(), pieces.begin(), pieces.end());
}

}  // namespace minicade
