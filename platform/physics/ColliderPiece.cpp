#include "platform/physics/ColliderPiece.h"

#include "platform/physics/ShapeTests.h"

namespace minicade {

ColliderPiece::ColliderPiece(const LocalShape& outline) : round(outline.kind == LocalShape::Kind::Circle) {
    if (round) circle = shapetest::toCircle(outline);
    else polygon = shapetest::toBox2D(outline);
}

}  // namespace minicade
