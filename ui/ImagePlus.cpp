#include "ui/ImagePlus.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/ui/RectTransform.h"

namespace minicade {

void ImagePlus::onCreate() { collider = gameObject().component<PolygonCollider>(); }

bool ImagePlus::ContainsPoint(std::span<const Vec2> points, Vec2 offset, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        Vec2 a = points[i] + offset, b = points[j] + offset;
        // The half-open rule counts a vertex on the ray once, never twice.
        bool spans = (a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y);
        if (spans && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool ImagePlus::ContainsPoint(Vec2 p) const {
    if (!collider) return false;
    return ContainsPoint(collider->points(), transform().position().xy(), p);
}

bool ImagePlus::acceptsPointerAt(Vec2 screen, Vec2 /*world*/) const {
    if (!collider) return true;  // without a polygon the whole rectangle counts, as for any image
    Vec2 local = uiFrameOf(gameObject()).toLocal(screen);
    return ContainsPoint(collider->points(), {}, local);
}

}  // namespace minicade
