#pragma once
// The pixels a world quad covers, row by row: the pixels whose centres fall inside it, with the
// texel coordinates (16.16 fixed point, in texels from the source rectangle's top-left corner)
// at the first one and their step from pixel to pixel.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/sdl/WorldQuad.h"

namespace minicade::window {

struct QuadSpan {
    int y = 0, x0 = 0, x1 = 0;     // pixels x0 .. x1 - 1 of row y
    int32_t u = 0, v = 0;          // at the centre of pixel x0, inside the source on every pixel
    int32_t du = 0, dv = 0;        // per pixel to the right
};

// What the spans need of a quad, found once a frame: the pixels its corners span, and the texel
// coordinates of a pixel centre as a function of the pixel.
struct QuadRaster {
    SDL_Rect box{};  // empty when the quad has no area or lies outside
    float dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
    float inverseU = 0, inverseV = 0;  // 1 / dudx and 1 / dvdx, or 0
};

inline QuadRaster quadRaster(const WorldQuad& q, const SDL_Rect& area) {
    QuadRaster r;
    const float det = q.across.x * q.down.y - q.across.y * q.down.x;
    if (std::abs(det) < 1e-6f || q.source.w <= 0 || q.source.h <= 0) return r;
    const float w = static_cast<float>(q.source.w), h = static_cast<float>(q.source.h);
    // Inverse of [across down]: texel coordinates of a pixel centre relative to the origin.
    r.dudx = q.down.y / det * w, r.dudy = -q.down.x / det * w;
    r.dvdx = -q.across.y / det * h, r.dvdy = q.across.x / det * h;
    r.inverseU = r.dudx != 0 ? 1 / r.dudx : 0, r.inverseV = r.dvdx != 0 ? 1 / r.dvdx : 0;
    const SDL_FPoint c[4] = {q.origin,
                             {q.origin.x + q.across.x, q.origin.y + q.across.y},
                             {q.origin.x + q.across.x + q.down.x, q.origin.y + q.across.y + q.down.y},
                             {q.origin.x + q.down.x, q.origin.y + q.down.y}};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const SDL_FPoint& p : c) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Clamped in floats first: a quad far outside must not overflow the conversion.
    auto clampTo = [](float v, int lo, int hi) {
        return static_cast<int>(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)));
    };
    const int left = clampTo(std::floor(minX), area.x, area.x + area.w), right = clampTo(std::ceil(maxX), area.x, area.x + area.w);
    const int top = clampTo(std::floor(minY), area.y, area.y + area.h), bottom = clampTo(std::ceil(maxY), area.y, area.y + area.h);
    if (right > left && bottom > top) r.box = {left, top, right - left, bottom - top};
    return r;
}

namespace detail {

// std::ceil of a number in [0, 2^23), which without SSE4.1 is a library call.
inline int ceilInBox(float f) {
    const int i = static_cast<int>(f);
    return i + (static_cast<float>(i) < f ? 1 : 0);
}

inline int32_t toFixed(float f) { return static_cast<int32_t>(std::clamp(f, -30000.f, 30000.f) * 65536.f); }

// Keeps a fixed-point coordinate running over `n` pixels from `at` by `step` inside [0, size):
// the ends are clamped and the step follows them (a rounding's worth at most).
inline void keepInside(int32_t& at, int32_t& step, int n, int size) {
    const int64_t top = static_cast<int64_t>(size) * 65536 - 1;
    const int64_t start = at, end = start + static_cast<int64_t>(step) * (n - 1);
    const int64_t first = std::clamp<int64_t>(start, 0, top), last = std::clamp<int64_t>(end, 0, top);
    at = static_cast<int32_t>(first);
    // Truncating toward the first keeps every pixel between the two ends.
    if (n > 1 && (first != start || last != end)) step = static_cast<int32_t>((last - first) / (n - 1));
}

}  // namespace detail

// Calls `row(span)` for every row of the quad inside `clip` for which `wanted(y)` holds.
template <class Wanted, class Row>
void forEachQuadSpan(const WorldQuad& q, const QuadRaster& r, const SDL_Rect& clip, Wanted&& wanted, Row&& row) {
    SDL_Rect box;
    if (!SDL_IntersectRect(&r.box, &clip, &box)) return;
    const int left = box.x, right = box.x + box.w, top = box.y, bottom = box.y + box.h;
    const float w = static_cast<float>(q.source.w), h = static_cast<float>(q.source.h);
    // The pixel centres x + 0.5 where a texel coordinate of value `at0` at x = 0 and step `d`
    // (`inverse` = 1 / d) lies in [0, size).
    auto inside = [](float at0, float d, float inverse, float size, float& lo, float& hi) {
        if (d == 0) {
            if (at0 < 0 || at0 >= size) hi = lo;
            return;
        }
        float a = -at0 * inverse, b = (size - at0) * inverse;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a), hi = std::min(hi, b);
    };
    const int32_t du = detail::toFixed(r.dudx), dv = detail::toFixed(r.dvdx);
    for (int y = top; y < bottom; ++y) {
        if (!wanted(y)) continue;
        const float dy = static_cast<float>(y) + 0.5f - q.origin.y;
        // Texel coordinates on this row at x = 0 (pixel x has its centre at x + 0.5).
        const float u0 = -q.origin.x * r.dudx + dy * r.dudy, v0 = -q.origin.x * r.dvdx + dy * r.dvdy;
        float lo = static_cast<float>(left) + 0.5f, hi = static_cast<float>(right) + 0.5f;
        inside(u0, r.dudx, r.inverseU, w, lo, hi);
        inside(v0, r.dvdx, r.inverseV, h, lo, hi);
        // Clamped to the box first (the same pixels come out), so the ceiling is of a small
        // non-negative number.
        const float boxLeft = static_cast<float>(left), boxRight = static_cast<float>(right);
        const int x0 = detail::ceilInBox(std::clamp(lo - 0.5f, boxLeft, boxRight));
        const int x1 = detail::ceilInBox(std::clamp(hi - 0.5f, boxLeft, boxRight));
        if (x0 >= x1) continue;
        const float xc = static_cast<float>(x0) + 0.5f;
        QuadSpan s{y, x0, x1, detail::toFixed(u0 + xc * r.dudx), detail::toFixed(v0 + xc * r.dvdx), du, dv};
        detail::keepInside(s.u, s.du, x1 - x0, q.source.w);
        detail::keepInside(s.v, s.dv, x1 - x0, q.source.h);
        row(s);
    }
}

}  // namespace minicade::window
