#include "platform/physics/LocalShape.h"

#include <algorithm>
#include <cmath>

namespace minicade {

namespace {

constexpr float kMinArea = 1e-10f;
// Points closer than this (squared) count as one.
constexpr float kSamePointSquared = 1e-14f;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float signedArea(std::span<const Vec2> p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) twice += cross(p[i], p[(i + 1) % p.size()]);
    return twice / 2;
}

// Drops repeated points, which would give edges without a direction.
std::vector<Vec2> withoutRepeats(std::span<const Vec2> points) {
    std::vector<Vec2> out;
    for (Vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        if (out.empty() || (p - out.back()).sqrLength() > 1e-14f) out.push_back(p);
    }
    while (out.size() > 1 && (out.front() - out.back()).sqrLength() <= 1e-14f) out.pop_back();
    return out;
}

bool isConvexCounterClockwise(std::span<const Vec2> p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (cross(b - a, c - b) < -1e-9f) return false;
    }
    return true;
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, p - a) > 0 && cross(c - b, p - b) > 0 && cross(a - c, p - c) > 0;
}

// Ear clipping of a counter-clockwise simple polygon into triangles.
std::vector<std::array<Vec2, 3>> triangulate(std::vector<Vec2> p) {
    std::vector<std::array<Vec2, 3>> out;
    size_t guard = p.size() * p.size() + 8;
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < p.size() && !clipped; ++i) {
            Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            if (cross(b - a, c - b) <= 0) continue;  // reflex or flat corner: not an ear
            bool empty = true;
            for (Vec2 q : p)
                if (q != a && q != b && q != c && insideTriangle(q, a, b, c)) { empty = false; break; }
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) break;  // self-crossing outline: keep what was cut off so far
    }
    if (p.size() == 3 && cross(p[1] - p[0], p[2] - p[1]) > 0) out.push_back({p[0], p[1], p[2]});
    return out;
}

}  // namespace

// Every box cast builds one, so the points are gathered in a fixed buffer: more distinct points
// than a piece may have (one more is kept, in case the last repeats the first) fail anyway.
std::optional<LocalShape> LocalShape::polygon(std::span<const Vec2> points) {
    std::array<Vec2, kMaxVertices + 1> buffer;
    size_t n = 0;
    for (Vec2 q : points) {
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return std::nullopt;
        if (n > 0 && (q - buffer[n - 1]).sqrLength() <= kSamePointSquared) continue;
        if (n == buffer.size()) return std::nullopt;
        buffer[n++] = q;
    }
    while (n > 1 && (buffer[0] - buffer[n - 1]).sqrLength() <= kSamePointSquared) --n;
    std::span<Vec2> p(buffer.data(), n);
    if (p.size() < 3 || p.size() > static_cast<size_t>(kMaxVertices)) return std::nullopt;
    float area = signedArea(p);
    if (std::abs(area) <= kMinArea) return std::nullopt;
    if (area < 0) std::reverse(p.begin(), p.end());
    if (!isConvexCounterClockwise(p)) return std::nullopt;
    LocalShape s;
    s.kind = Kind::Polygon;
    s.count = static_cast<int>(p.size());
    std::copy(p.begin(), p.end(), s.vertices.begin());
    return s;
}

// Box casts build one per call: a box is convex and counter-clockwise by construction, so of
// polygon()'s checks only these remain.
std::optional<LocalShape> LocalShape::box(Vec2 center, Vec2 half, float angleDegrees) {
    half = {std::abs(half.x), std::abs(half.y)};
    bool finite = std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(half.x) &&
                  std::isfinite(half.y) && std::isfinite(angleDegrees);
    float width = 2 * half.x, height = 2 * half.y;
    if (!finite || width * width <= kSamePointSquared || height * height <= kSamePointSquared ||
        width * height <= kMinArea)
        return std::nullopt;
    LocalShape s;
    s.kind = Kind::Polygon;
    s.count = 4;
    s.vertices[0] = {-half.x, -half.y};
    s.vertices[1] = {half.x, -half.y};
    s.vertices[2] = {half.x, half.y};
    s.vertices[3] = {-half.x, half.y};
    if (angleDegrees != 0)
        for (int i = 0; i < 4; ++i) s.vertices[static_cast<size_t>(i)] = rotate(s.vertices[static_cast<size_t>(i)], angleDegrees);
    for (int i = 0; i < 4; ++i) s.vertices[static_cast<size_t>(i)] += center;
    return s;
}

std::optional<LocalShape> LocalShape::circle(Vec2 center, float radius) {
    if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y))
        return std::nullopt;
    LocalShape s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = radius;
    return s;
}

ShapeList convexPieces(std::span<const Vec2> outline) {
    ShapeList out;
    std::vector<Vec2> p = withoutRepeats(outline);
    if (p.size() < 3) return out;
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (p.size() <= static_cast<size_t>(LocalShape::kMaxVertices) && isConvexCounterClockwise(p)) {
        if (auto s = LocalShape::polygon(p)) out.push_back(*s);
        return out;
    }
    for (auto& t : triangulate(p))
        if (auto s = LocalShape::polygon(t)) out.push_back(*s);
    return out;
}

}  // namespace minicade
