#pragma once
// One convex piece of a collider as the physics world tests it: the outline as a Box2D shape in
// its object's space (already scaled) and the piece's proxy in the world's index of colliders. Private to the physics world's sources.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/physics/LocalShape.h"

namespace minicade {

struct ColliderPiece {
    explicit ColliderPiece(const LocalShape& outline);

    const b2Shape& shape() const {
        return round ? static_cast<const b2Shape&>(circle) : static_cast<const b2Shape&>(polygon);
    }

    // What every move and test reads first, then the circle, and the (large) polygon last: a
    // round piece is read from one cache line.
    bool round = false;
    int proxy = -1;
    // The box the index holds for the piece: larger than the piece, so that a piece moving a
    // little stays inside it and costs the index nothing.
    b2AABB indexed;
    b2CircleShape circle;
    b2PolygonShape polygon;
};

}  // namespace minicade
