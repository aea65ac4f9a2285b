#pragma once
// A rectangle of `size` centred on the collider's offset.
#include "platform/physics/Collider.h"

namespace minicade {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 size) : size_(size) {}

    Vec2 size() const { return size_; }
    void size(Vec2 s);

    void buildShapes(Vec2 scale, ShapeList& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace minicade
