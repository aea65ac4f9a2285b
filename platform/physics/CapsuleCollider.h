#pragma once
// A rectangle with round ends: `size` is the whole extent; the ends are half circles across the
// shorter side, along the length that `direction` names. A capsule shorter than it is wide is a
// circle of that width.
#include "platform/physics/Collider.h"

namespace minicade {

class CapsuleCollider : public Collider {
public:
    enum class Direction { Vertical, Horizontal };

    CapsuleCollider() = default;
    CapsuleCollider(Vec2 size, Direction direction) : size_(size), direction_(direction) {}

    Vec2 size() const { return size_; }
    void size(Vec2 s);
    Direction direction() const { return direction_; }
    void direction(Direction d);

    void buildShapes(Vec2 scale, ShapeList& out) const override;

private:
    Vec2 size_{0.5f, 1};
    Direction direction_ = Direction::Vertical;
};

}  // namespace minicade
