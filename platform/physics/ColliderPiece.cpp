/*
 * Converts an outline into the Box2D shape for its kind; only the member that round selects is
 * assigned.
 */
#include "platform/physics/detail/ColliderPiece.h"

#include "platform/physics/detail/ShapeTests.h"

namespace minicade {

ColliderPiece::ColliderPiece(const LocalShape& outline) : round(outline.kind == LocalShape::Kind::Circle) {
    if (round) circle = shapetest::toCircle(outline);
    else polygon = shapetest::toBox2D(outline);
}

}  // namespace minicade
