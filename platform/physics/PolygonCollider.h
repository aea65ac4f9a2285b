#pragma once
// A polygon through `points` (in the object's space, offset added), convex or not; it is cut into
// convex pieces for the physics world.
#include <vector>

#include "platform/physics/Collider.h"

namespace minicade {

class PolygonCollider : public Collider {
public:
    PolygonCollider() = default;
    explicit PolygonCollider(std::vector<Vec2> points) : points_(std::move(points)) {}

    const std::vector<Vec2>& points() const { return points_; }
    void points(std::vector<Vec2> p);

    void buildShapes(Vec2 scale, ShapeList& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace minicade
