#pragma once
// A circle of `radius` around the collider's offset; under uneven scale it takes the larger factor.
#include "platform/physics/Collider.h"

namespace minicade {

class CircleCollider : public Collider {
public:
    CircleCollider() = default;
    explicit CircleCollider(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    void radius(float r);

    void buildShapes(Vec2 scale, ShapeList& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace minicade
