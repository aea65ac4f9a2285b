#pragma once
// Exact tests between Box2D shapes, without the thin skin Box2D keeps around polygons for its
// solver: a box touches what its outline touches, and a cast stops where the outlines meet.
// Distances come from Box2D's GJK (b2Distance) on the bare outlines, plus circle radii.
#include <optional>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "platform/Math.h"
#include "platform/physics/LocalShape.h"
#include "platform/physics/detail/Box2DBridge.h"

namespace minicade::shapetest {

using minicade::fromB2;
using minicade::toB2;

// Outlines closer than this count as touching.
constexpr float kTouchTolerance = 5e-5f;

b2PolygonShape toBox2D(const LocalShape& polygon);
b2CircleShape toCircle(const LocalShape& circle);

// Overlapping or touching.
bool overlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb);
bool containsPoint(const b2Shape& s, const b2Transform& xf, Vec2 point);

struct CastContact {
    float fraction = 0;     // of the translation, 0..1
    Vec2 point{}, normal{};  // on the target's surface; the normal points out of the target
    bool startedInside = false;
};
// Moves `mover` (from xm) by `translation` against the fixed `target`; the first contact, if any.
// A mover that overlaps the target at the start contacts it at fraction 0, as does one that touches
// it and moves into it; one that touches it and moves away does not.
std::optional<CastContact> cast(const b2Shape& target, const b2Transform& xt, const b2Shape& mover,
                                const b2Transform& xm, b2Vec2 translation);

struct RayContact {
    float fraction = 0;
    Vec2 point{}, normal{};
};
std::optional<RayContact> raycast(const b2Shape& s, const b2Transform& xf, Vec2 from, Vec2 to);

// The world box around the bare outline.
b2AABB bounds(const b2Shape& s, const b2Transform& xf);
void grow(b2AABB& box, const b2AABB& other);

}  // namespace minicade::shapetest
