#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace minicade {

namespace {
std::vector<Vec2> box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// The point where a ray from the centre of the unit square at `degrees` leaves the square.
Vec2 squareEdgePoint(float degrees) {
    Vec2 d = directionFromDegrees(degrees);
    float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return {0.5f + d.x * t, 0.5f + d.y * t};
}
}  // namespace

std::vector<Vec2> Image::visibleShape() const {
    if (type_ != Type::Filled) return box(0, 0, 1, 1);
    const float f = fillAmount_;
    if (f <= 0) return {};
    switch (fillMethod_) {
        case FillMethod::Horizontal: return fillOrigin_ == 1 ? box(1 - f, 0, 1, 1) : box(0, 0, f, 1);
        case FillMethod::Vertical: return fillOrigin_ == 1 ? box(0, 1 - f, 1, 1) : box(0, 0, 1, f);
        case FillMethod::Radial360: return radialShape();
    }
    return {};
}

// A fan from the centre: the start edge point, every square corner the sweep passes, the end point.
std::vector<Vec2> Image::radialShape() const {
    static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
    const float start = kOriginAngle[std::clamp(fillOrigin_, 0, 3)];
    const float sweep = fillAmount_ * 360.f;
    // Walk counter-clockwise so the polygon winds counter-clockwise: a clockwise fill runs from
    // (start - sweep) up to start.
    const float from = fillClockwise_ ? start - sweep : start;
    const float to = from + sweep;
    std::vector<Vec2> points{{0.5f, 0.5f}, squareEdgePoint(from)};
    float corner = std::floor((from - 45.f) / 90.f) * 90.f + 45.f;
    for (corner += corner <= from ? 90.f : 0.f; corner < to; corner += 90.f) points.push_back(squareEdgePoint(corner));
    points.push_back(squareEdgePoint(to));
    return points;
}

std::vector<Image::Slice> Image::slices(const UiFrame& frame) const {
    std::vector<Slice> out;
    if (!sprite_) return out;
    const Rect src = sprite_->rect;
    const SpriteBorder& b = sprite_->border;
    const Rect dst = frame.screenRect();
    // Border sizes on the screen: texture pixels × canvas units per pixel × screen pixels per unit.
    float sx = std::abs(frame.scale.x) * borderScale_, sy = std::abs(frame.scale.y) * borderScale_;
    float left = b.left * sx, right = b.right * sx, bottom = b.bottom * sy, top = b.top * sy;
    if (left + right > dst.width && left + right > 0) {
        float k = dst.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > dst.height && bottom + top > 0) {
        float k = dst.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float srcX[4] = {src.x, src.x + b.left, src.xMax() - b.right, src.xMax()};
    const float srcY[4] = {src.y, src.y + b.bottom, src.yMax() - b.top, src.yMax()};
    const float dstX[4] = {dst.x, dst.x + left, dst.xMax() - right, dst.xMax()};
    const float dstY[4] = {dst.y, dst.y + bottom, dst.yMax() - top, dst.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect s{srcX[i], srcY[j], srcX[i + 1] - srcX[i], srcY[j + 1] - srcY[j]};
            Rect d{dstX[i], dstY[j], dstX[i + 1] - dstX[i], dstY[j + 1] - dstY[j]};
            if (s.width > 0 && s.height > 0 && d.width > 0 && d.height > 0) out.push_back({s, d});
        }
    return out;
}

Rect Image::drawRect() const {
    Rect r = screenRect();
    if (!preserveAspect_ || !sprite_ || sprite_->rect.width <= 0 || sprite_->rect.height <= 0) return r;
    float aspect = sprite_->rect.width / sprite_->rect.height;
    if (r.width / std::max(r.height, 1e-6f) > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

}  // namespace minicade
