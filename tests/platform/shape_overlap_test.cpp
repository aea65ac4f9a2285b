// The direct overlap tests of unrotated boxes and circles answer as the general outline test does:
// touching overlaps, a gap beyond the tolerance does not, whatever the pair of shapes. Asked of
// the physics world, which tests colliders' outlines exactly.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/LocalShape.h"
#include "platform/physics/PhysicsWorld.h"

using namespace minicade;

namespace {

// A collider's outline and where it stands: a box of half extents `half`, or a circle of
// `radius` when `half` is zero.
struct Placed {
    Vec2 half{};
    float radius = 0;
    Vec2 at{};
    float degrees = 0;
};
Placed box(float halfW, float halfH, Vec2 at, float degrees = 0) { return {{halfW, halfH}, 0, at, degrees}; }
Placed circle(float r, Vec2 at) { return {{}, r, at, 0}; }

Collider& place(Engine& engine, const Placed& p) {
    GameObject& o = engine.createObject("shape");
    o.transform().position(Vec3(p.at));
    o.transform().rotation(p.degrees);
    if (p.radius > 0) return o.addComponent<CircleCollider>(p.radius);
    return o.addComponent<BoxCollider>(p.half * 2);
}

bool finds(PhysicsWorld& physics, const Collider& query, const Collider& other) {
    std::array<Collider*, 4> hits{};
    int n = physics.overlapCollider(query, {}, hits);
    return n == 1 && hits[0] == &other;
}

TEST(ShapeOverlap, BoxesAndCirclesOverlapWhenTheyTouch) {
    struct Case {
        Placed a, b;
        bool overlapping;
        const char* what;
    };
    const Case cases[] = {
        {box(0.5f, 0.5f, {0, 0}), box(0.5f, 0.5f, {1, 0}), true, "boxes edge to edge"},
        {box(0.5f, 0.5f, {0, 0}), box(0.5f, 0.5f, {1.001f, 0}), false, "boxes a little apart"},
        {box(0.5f, 0.5f, {0, 0}), box(0.5f, 0.5f, {1, 1}), true, "boxes corner to corner"},
        {box(0.5f, 0.5f, {0, 0}), box(1, 0.25f, {0.2f, 0.1f}), true, "boxes inside each other"},
        {box(0.5f, 0.5f, {0, 0}), circle(0.5f, {1, 0}), true, "box and circle touching"},
        {box(0.5f, 0.5f, {0, 0}), circle(0.5f, {1.01f, 0}), false, "box and circle apart"},
        {circle(0.5f, {0.9f, 0.9f}), box(0.5f, 0.5f, {0, 0}), false, "circle off the box's corner"},
        {circle(0.5f, {0.8f, 0.8f}), box(0.5f, 0.5f, {0, 0}), true, "circle over the box's corner"},
        {circle(0.5f, {0, 0}), circle(0.5f, {1, 0}), true, "circles touching"},
        {circle(0.5f, {0, 0}), circle(0.5f, {1.001f, 0}), false, "circles apart"},
        {box(0.5f, 0.5f, {0, 0}, 45), box(0.5f, 0.5f, {1.2f, 0}), true, "a turned box reaches further"},
        {box(0.5f, 0.5f, {0, 0}, 45), box(0.5f, 0.5f, {1.25f, 0}), false, "a turned box, apart"},
    };
    for (const Case& c : cases) {
        Engine engine;
        PhysicsWorld& physics = engine.system<PhysicsWorld>();
        Collider& a = place(engine, c.a);
        Collider& b = place(engine, c.b);
        EXPECT_EQ(finds(physics, a, b), c.overlapping) << c.what;
        EXPECT_EQ(finds(physics, b, a), c.overlapping) << c.what << " (swapped)";
    }
}

}  // namespace

namespace {

// A box is built without the general outline checks; it must agree with them, holding where a
// polygon of its corners holds and refusing what that refuses.
TEST(ShapeOverlap, BoxesAgreeWithPolygonsOfTheirCorners) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vec2 center, half;
        float degrees;
    };
    const Case cases[] = {
        {{0, 0}, {0.5f, 0.5f}, 0}, {{2, -1}, {1, 0.25f}, 30},  {{0, 0}, {-0.5f, 0.5f}, 0},
        {{0, 0}, {0, 1}, 0},       {{0, 0}, {1e-9f, 1}, 0},     {{0, 0}, {1e-6f, 1e-5f}, 0},
        {{0, 0}, {nan, 1}, 0},     {{inf, 0}, {1, 1}, 0},       {{0, 0}, {1, 1}, nan},
        {{1, 1}, {3, 2}, -90},
    };
    for (const Case& c : cases) {
        Vec2 corners[4] = {{-std::abs(c.half.x), -std::abs(c.half.y)}, {std::abs(c.half.x), -std::abs(c.half.y)},
                           {std::abs(c.half.x), std::abs(c.half.y)}, {-std::abs(c.half.x), std::abs(c.half.y)}};
        for (Vec2& v : corners) v = c.center + rotate(v, c.degrees);
        auto general = LocalShape::polygon(corners);
        auto box = LocalShape::box(c.center, c.half, c.degrees);
        SCOPED_TRACE(testing::Message() << c.half.x << " x " << c.half.y << " at " << c.degrees);
        ASSERT_EQ(general.has_value(), box.has_value());
        if (!box) continue;
        ASSERT_EQ(general->count, box->count);
        for (int i = 0; i < box->count; ++i) {
            EXPECT_NEAR(general->vertices[i].x, box->vertices[i].x, 1e-5f);
            EXPECT_NEAR(general->vertices[i].y, box->vertices[i].y, 1e-5f);
        }
    }
}

}  // namespace
