#pragma once
// The pixels a world quad covers, row by row: the pixels whose centres fall inside it, with the
// texel coordinates (in texels from the source rectangle's top-left corner) at the first one and
// their step from pixel to pixel.
#include <algorithm>
#include <cmath>

#include "platform/sdl/WorldQuad.h"

namespace minicade::window {

struct QuadSpan {
    int y = 0, x0 = 0, x1 = 0;  // pixels x0 .. x1 - 1 of row y
    float u = 0, v = 0;          // at the centre of pixel x0
};

struct QuadStep {
    float du = 0, dv = 0;  // per pixel to the right
};

// The pixels of `clip` that the quad's corners span (empty when none).
inline SDL_Rect quadBounds(const WorldQuad& q, const SDL_Rect& clip) {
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
    const int left = clampTo(std::floor(minX), clip.x, clip.x + clip.w), right = clampTo(std::ceil(maxX), clip.x, clip.x + clip.w);
    const int top = clampTo(std::floor(minY), clip.y, clip.y + clip.h), bottom = clampTo(std::ceil(maxY), clip.y, clip.y + clip.h);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Calls `row(span)` for every row of `quad` inside `clip` for which `wanted(y)` holds; returns
// false (and calls nothing) for a quad of no area. `step` receives the per-pixel texel step.
template <class Wanted, class Row>
bool forEachQuadSpan(const WorldQuad& q, const SDL_Rect& clip, QuadStep& step, Wanted&& wanted, Row&& row) {
    const float det = q.across.x * q.down.y - q.across.y * q.down.x;
    if (std::abs(det) < 1e-6f || q.source.w <= 0 || q.source.h <= 0) return false;
    const float w = static_cast<float>(q.source.w), h = static_cast<float>(q.source.h);
    // Inverse of [across down]: texel coordinates of a pixel centre relative to the origin.
    const float dudx = q.down.y / det * w, dudy = -q.down.x / det * w;
    const float dvdx = -q.across.y / det * h, dvdy = q.across.x / det * h;
    step = {dudx, dvdx};
    const SDL_Rect box = quadBounds(q, clip);
    const int left = box.x, right = box.x + box.w, top = box.y, bottom = box.y + box.h;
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
    const float inverseU = dudx != 0 ? 1 / dudx : 0, inverseV = dvdx != 0 ? 1 / dvdx : 0;
    for (int y = top; y < bottom; ++y) {
        if (!wanted(y)) continue;
        const float dy = static_cast<float>(y) + 0.5f - q.origin.y;
        // Texel coordinates on this row at x = 0 (pixel x has its centre at x + 0.5).
        const float u0 = -q.origin.x * dudx + dy * dudy, v0 = -q.origin.x * dvdx + dy * dvdy;
        float lo = static_cast<float>(left) + 0.5f, hi = static_cast<float>(right) + 0.5f;
        inside(u0, dudx, inverseU, w, lo, hi);
        inside(v0, dvdx, inverseV, h, lo, hi);
        const int x0 = std::max(left, static_cast<int>(std::ceil(lo - 0.5f)));
        const int x1 = std::min(right, static_cast<int>(std::ceil(hi - 0.5f)));
        if (x0 >= x1) continue;
        const float xc = static_cast<float>(x0) + 0.5f;
        row(QuadSpan{y, x0, x1, u0 + xc * dudx, v0 + xc * dvdx});
    }
    return true;
}

}  // namespace minicade::window
