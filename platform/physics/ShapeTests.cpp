#include "platform/physics/detail/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace minicade::shapetest {

namespace {

constexpr int kMaxCastIterations = 32;

float coreRadius(const b2Shape& s) { return s.GetType() == b2Shape::e_circle ? s.m_radius : 0.f; }

struct Separation {
    float gap;       // between the outlines; negative when circles overlap
    bool cores;      // the bare cores (polygons, circle centres) intersect
    b2Vec2 pointA, normal;  // closest point on A's core; unit direction from A to B
};

Separation separation(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
    b2DistanceInput in;
    in.proxyA.Set(&a, 0);
    in.proxyB.Set(&b, 0);
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    Separation s;
    s.gap = out.distance - coreRadius(a) - coreRadius(b);
    s.cores = out.distance <= 0;
    s.pointA = out.pointA;
    s.normal = out.distance > 0 ? (1.f / out.distance) * (out.pointB - out.pointA) : b2Vec2(0, 0);
    return s;
}

}  // namespace

b2PolygonShape toBox2D(const LocalShape& p) {
    // Filled in directly rather than through b2PolygonShape::Set, which welds close points and
    // silently turns a degenerate outline into a 2 x 2 box.
    b2PolygonShape shape;
    shape.m_count = p.count;
    b2Vec2 origin = toB2(p.vertices[0]);
    b2Vec2 centroid(0, 0);
    float area = 0;
    for (int i = 0; i < p.count; ++i) {
        b2Vec2 v = toB2(p.vertices[static_cast<size_t>(i)]);
        b2Vec2 next = toB2(p.vertices[static_cast<size_t>((i + 1) % p.count)]);
        shape.m_vertices[i] = v;
        b2Vec2 edge = next - v;
        b2Vec2 normal = b2Cross(edge, 1.0f);
        normal.Normalize();
        shape.m_normals[i] = normal;
        float triangle = 0.5f * b2Cross(v - origin, next - origin);
        area += triangle;
        centroid += (triangle / 3.f) * (v - origin + next - origin);
    }
    shape.m_centroid = origin + (area > 0 ? (1.f / area) * centroid : b2Vec2(0, 0));
    return shape;
}

b2CircleShape toCircle(const LocalShape& c) {
    b2CircleShape shape;
    shape.m_p = toB2(c.center);
    shape.m_radius = c.radius;
    return shape;
}

namespace {

// Unrotated boxes and circles, the arena's common shapes, are tested directly; the answers are
// the same as the general test's (distance between the bare outlines against the tolerance).
struct Simple {
    bool box = false, circle = false;
    b2Vec2 lo, hi;  // the box
    b2Vec2 centre;  // the circle
    float radius = 0;
};

bool unrotated(const b2Transform& x) { return x.q.s == 0 && x.q.c == 1; }

bool axisAligned(const b2PolygonShape& p) {
    if (p.m_count != 4) return false;
    for (int i = 0; i < 4; ++i)
        if (p.m_normals[i].x != 0 && p.m_normals[i].y != 0) return false;
    return true;
}

Simple simple(const b2Shape& s, const b2Transform& x) {
    Simple out;
    if (s.GetType() == b2Shape::e_circle) {
        const auto& c = static_cast<const b2CircleShape&>(s);
        out.circle = true;
        out.centre = b2Mul(x, c.m_p);
        out.radius = c.m_radius;
    } else if (s.GetType() == b2Shape::e_polygon && unrotated(x)) {
        const auto& p = static_cast<const b2PolygonShape&>(s);
        if (!axisAligned(p)) return out;
        out.box = true;
        out.lo = out.hi = p.m_vertices[0];
        for (int i = 1; i < 4; ++i) {
            out.lo = b2Min(out.lo, p.m_vertices[i]);
            out.hi = b2Max(out.hi, p.m_vertices[i]);
        }
        out.lo += x.p;
        out.hi += x.p;
    }
    return out;
}

// The gap between a box and a point along each axis (0 inside the box's extent).
b2Vec2 outside(const Simple& box, b2Vec2 p) {
    return {std::max({box.lo.x - p.x, p.x - box.hi.x, 0.f}), std::max({box.lo.y - p.y, p.y - box.hi.y, 0.f})};
}

// Overlap of two simple shapes, or nothing when one of them is not simple.
std::optional<bool> simpleOverlap(const Simple& a, const Simple& b) {
    if (a.circle && b.circle) return (b.centre - a.centre).Length() - a.radius - b.radius <= kTouchTolerance;
    if (a.box && b.box) {
        float dx = std::max({a.lo.x - b.hi.x, b.lo.x - a.hi.x, 0.f});
        float dy = std::max({a.lo.y - b.hi.y, b.lo.y - a.hi.y, 0.f});
        return std::sqrt(dx * dx + dy * dy) <= kTouchTolerance;
    }
    if (a.box && b.circle) return outside(a, b.centre).Length() - b.radius <= kTouchTolerance;
    if (a.circle && b.box) return outside(b, a.centre).Length() - a.radius <= kTouchTolerance;
    return std::nullopt;
}

}  // namespace

bool overlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
    if (auto quick = simpleOverlap(simple(a, xa), simple(b, xb))) return *quick;
    Separation s = separation(a, xa, b, xb);
    return s.cores || s.gap <= kTouchTolerance;
}

bool containsPoint(const b2Shape& s, const b2Transform& xf, Vec2 point) {
    if (s.GetType() == b2Shape::e_polygon) {
        // Box2D's own test already ignores the skin; on-edge points count as inside here.
        const auto& poly = static_cast<const b2PolygonShape&>(s);
        b2Vec2 local = b2MulT(xf, toB2(point));
        for (int i = 0; i < poly.m_count; ++i)
            if (b2Dot(poly.m_normals[i], local - poly.m_vertices[i]) > kTouchTolerance) return false;
        return true;
    }
    b2CircleShape dot;
    dot.m_radius = 0;
    b2Transform at(toB2(point), b2Rot(0));
    return overlap(s, xf, dot, at);
}

namespace {

enum class Touch { Inside, MovingIn, Free };

// Bare polygon outlines that touch give GJK a distance of 0, as overlapping ones do. Nudging the
// mover tells them apart: one that separates when pulled back is moving into the target; one that
// separates when pushed on, or sideways, touches it without being held by it.
Touch classifyTouch(const b2Shape& target, const b2Transform& xt, const b2Shape& mover, b2Transform at,
                    b2Vec2 direction, b2Vec2& normal) {
    constexpr float kNudge = 4 * kTouchTolerance;
    b2Vec2 side(-direction.y, direction.x);
    const b2Vec2 start = at.p;
    auto separatedAt = [&](b2Vec2 offset) {
        at.p = start + kNudge * offset;
        Separation s = separation(target, xt, mover, at);
        // Well clear of GJK's rounding, which leaves touching outlines a hair apart.
        bool separated = !s.cores && s.gap > kTouchTolerance / 4;
        if (separated) normal = s.normal;
        return separated;
    };
    if (direction.LengthSquared() > 0) {
        if (separatedAt(-direction)) return Touch::MovingIn;
        if (separatedAt(direction) || separatedAt(side) || separatedAt(-side)) return Touch::Free;
    }
    return Touch::Inside;
}

}  // namespace

std::optional<CastContact> cast(const b2Shape& target, const b2Transform& xt, const b2Shape& mover,
                                const b2Transform& xm, b2Vec2 translation) {
    // Conservative advancement: the gap is a convex function of the distance travelled, so each
    // step by gap / closing speed lands at or before the contact and never passes through. Steps
    // aim a little short of the contact, where GJK still gives the direction between the shapes.
    b2Vec2 direction = translation;
    direction.Normalize();
    float fraction = 0;
    b2Transform at = xm;
    auto contactAt = [&](const Separation& s) {
        return CastContact{fraction, fromB2(s.pointA + coreRadius(target) * s.normal), fromB2(s.normal), false};
    };
    for (int i = 0; i < kMaxCastIterations; ++i) {
        at.p = xm.p + fraction * translation;
        Separation s = separation(target, xt, mover, at);
        if (i == 0 && s.cores) {
            b2Vec2 normal(0, 0);
            switch (classifyTouch(target, xt, mover, at, direction, normal)) {
                case Touch::Free: return std::nullopt;
                case Touch::MovingIn: return CastContact{0, fromB2(xm.p), fromB2(normal), false};
                case Touch::Inside: break;
            }
        }
        if (s.cores || s.gap < -kTouchTolerance)
            return CastContact{fraction, fromB2(at.p), fromB2(-direction), i == 0};
        float closing = -b2Dot(translation, s.normal);
        if (closing <= 0) return std::nullopt;  // moving away along the nearest direction
        if (s.gap <= kTouchTolerance) return contactAt(s);
        fraction += (s.gap - kTouchTolerance / 2) / closing;
        if (fraction > 1) return std::nullopt;
    }
    at.p = xm.p + fraction * translation;
    return contactAt(separation(target, xt, mover, at));
}

std::optional<RayContact> raycast(const b2Shape& s, const b2Transform& xf, Vec2 from, Vec2 to) {
    b2RayCastInput in;
    in.p1 = toB2(from);
    in.p2 = toB2(to);
    in.maxFraction = 1;
    b2RayCastOutput out;
    if (!s.RayCast(&out, in, xf, 0)) return std::nullopt;
    Vec2 hit = from + (to - from) * out.fraction;
    return RayContact{out.fraction, hit, fromB2(out.normal)};
}

b2AABB bounds(const b2Shape& s, const b2Transform& xf) {
    b2AABB box;
    if (s.GetType() == b2Shape::e_circle) {
        const auto& c = static_cast<const b2CircleShape&>(s);
        b2Vec2 p = b2Mul(xf, c.m_p);
        box.lowerBound = p - b2Vec2(c.m_radius, c.m_radius);
        box.upperBound = p + b2Vec2(c.m_radius, c.m_radius);
        return box;
    }
    const auto& poly = static_cast<const b2PolygonShape&>(s);
    box.lowerBound = box.upperBound = b2Mul(xf, poly.m_vertices[0]);
    for (int i = 1; i < poly.m_count; ++i) {
        b2Vec2 v = b2Mul(xf, poly.m_vertices[i]);
        box.lowerBound = b2Min(box.lowerBound, v);
        box.upperBound = b2Max(box.upperBound, v);
    }
    return box;
}

void grow(b2AABB& box, const b2AABB& other) {
    box.lowerBound = b2Min(box.lowerBound, other.lowerBound);
    box.upperBound = b2Max(box.upperBound, other.upperBound);
}

}  // namespace minicade::shapetest
