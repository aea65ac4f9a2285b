#pragma once
// One convex piece of a collider's outline in its object's space (already scaled): a convex
// polygon of up to 8 vertices in counter-clockwise order, or a circle.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "platform/Math.h"

namespace minicade {

struct LocalShape {
    static constexpr int kMaxVertices = 8;
    enum class Kind { Polygon, Circle };

    Kind kind = Kind::Polygon;
    int count = 0;
    std::array<Vec2, kMaxVertices> vertices{};
    Vec2 center{};
    float radius = 0;

    // Nothing for a piece too small or too thin to hold (zero area), or not convex.
    static std::optional<LocalShape> polygon(std::span<const Vec2> points);
    static std::optional<LocalShape> box(Vec2 center, Vec2 halfExtents, float angleDegrees = 0);
    static std::optional<LocalShape> circle(Vec2 center, float radius);
};

using ShapeList = std::vector<LocalShape>;

// Splits a simple polygon (either winding, convex or not) into convex pieces of at most 8 vertices.
// Self-crossing or degenerate outlines give what could be cut off before the fault, maybe nothing.
ShapeList convexPieces(std::span<const Vec2> outline);

}  // namespace minicade
