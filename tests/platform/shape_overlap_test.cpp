// The direct overlap tests of unrotated boxes and circles answer as the general outline test does:
// touching overlaps, a gap beyond the tolerance does not, whatever the pair of shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/physics/ShapeTests.h"

using namespace minicade;
using namespace minicade::shapetest;

namespace {

b2PolygonShape box(float halfW, float halfH) { return toBox2D(*LocalShape::box({0, 0}, {halfW, halfH})); }
b2CircleShape circle(float r) { return toCircle(*LocalShape::circle({0, 0}, r)); }
b2Transform at(float x, float y, float degrees = 0) { return b2Transform({x, y}, b2Rot(degrees * kDegToRad)); }

TEST(ShapeOverlap, BoxesAndCirclesOverlapWhenTheyTouch) {
    b2PolygonShape unit = box(0.5f, 0.5f), wide = box(1, 0.25f);
    b2CircleShape small = circle(0.5f);
    struct Case {
        const b2Shape* a;
        b2Transform xa;
        const b2Shape* b;
        b2Transform xb;
        bool overlapping;
        const char* what;
    };
    const Case cases[] = {
        {&unit, at(0, 0), &unit, at(1, 0), true, "boxes edge to edge"},
        {&unit, at(0, 0), &unit, at(1.001f, 0), false, "boxes a little apart"},
        {&unit, at(0, 0), &unit, at(1, 1), true, "boxes corner to corner"},
        {&unit, at(0, 0), &wide, at(0.2f, 0.1f), true, "boxes inside each other"},
        {&unit, at(0, 0), &small, at(1, 0), true, "box and circle touching"},
        {&unit, at(0, 0), &small, at(1.01f, 0), false, "box and circle apart"},
        {&small, at(0.9f, 0.9f), &unit, at(0, 0), false, "circle off the box's corner"},
        {&small, at(0.8f, 0.8f), &unit, at(0, 0), true, "circle over the box's corner"},
        {&small, at(0, 0), &small, at(1, 0), true, "circles touching"},
        {&small, at(0, 0), &small, at(1.001f, 0), false, "circles apart"},
        {&unit, at(0, 0, 45), &unit, at(1.2f, 0), true, "a turned box reaches further"},
        {&unit, at(0, 0, 45), &unit, at(1.25f, 0), false, "a turned box, apart"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(overlap(*c.a, c.xa, *c.b, c.xb), c.overlapping) << c.what;
        EXPECT_EQ(overlap(*c.b, c.xb, *c.a, c.xa), c.overlapping) << c.what << " (swapped)";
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
