/*
 * Computes where UI objects lie on the screen by composing frames from the root canvas down to the
 * object. uiFrameOf recurses up to the root, then childFrame and frameIn place each level inside
 * its parent's frame. Nothing is cached, so a changed anchor or scale shows in the next call.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace minicade {

Rect UiFrame::screenRect() const {
    Vec2 a = toScreen({local.x, local.y});
    Vec2 b = toScreen({local.xMax(), local.yMax()});
    // A negative scale swaps the corners; sorting them keeps the width and height positive.
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

Vec2 UiFrame::toLocal(Vec2 screen) const {
    // An axis scaled to zero has no inverse, so it maps to 0 instead of dividing by zero.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {div(screen.x - origin.x, scale.x), div(screen.y - origin.y, scale.y)};
}

void RectTransform::stretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
}

// With the default values in a parent of 800 by 600 at the origin, the region is the point (400,
// 300) and the result is (350, 250, 100, 100).
Rect RectTransform::rectIn(Rect parent) const {
    Vec2 regionMin{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
    Vec2 regionMax{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
    Vec2 size = regionMax - regionMin + sizeDelta_;
    Vec2 pivotAt{lerp(regionMin.x, regionMax.x, pivot_.x) + anchoredPosition_.x,
                 lerp(regionMin.y, regionMax.y, pivot_.y) + anchoredPosition_.y};
    return {pivotAt.x - pivot_.x * size.x, pivotAt.y - pivot_.y * size.y, size.x, size.y};
}

UiFrame RectTransform::frameIn(const UiFrame& parent, Vec2 localScale) const {
    Rect r = rectIn(parent.local);
    Vec2 pivotAt{r.x + pivot_.x * r.width, r.y + pivot_.y * r.height};
    UiFrame f;
    // The origin is the pivot's screen point and local is measured from it, so scaling leaves the
    // pivot in place. A width of 100 with pivot 0.5 runs from -50 to 50.
    f.origin = parent.toScreen(pivotAt);
    f.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
    f.local = {-pivot_.x * r.width, -pivot_.y * r.height, r.width, r.height};
    return f;
}

Rect RectTransform::rect() const { return uiFrameOf(gameObject()).local; }

Rect RectTransform::screenRect() const { return uiFrameOf(gameObject()).screenRect(); }

UiFrame rootCanvasFrame(const GameObject& canvasObject) {
    UiFrame f;
    if (auto* canvas = canvasObject.component<Canvas>()) {
        float s = canvas->scaleFactor();
        f.scale = {s, s};
        f.local = canvas->rootRect();
    } else {
        Vec2 screen = canvasObject.engine().system<Input>().screenSize();
        f.local = {0, 0, screen.x, screen.y};
    }
    return f;
}

UiFrame childFrame(const GameObject& child, const UiFrame& parentFrame) {
    auto* rt = child.component<RectTransform>();
    // Without a RectTransform the object's own scale is ignored as well.
    if (!rt) return parentFrame;
    return rt->frameIn(parentFrame, child.transform().localScale().xy());
}

UiFrame uiFrameOf(const GameObject& object) {
    Canvas* root = Canvas::rootOf(object);
    if (!root) {
        // Not under a canvas: placed on the screen as if the screen were its parent.
        UiFrame screen = rootCanvasFrame(object);
        return childFrame(object, screen);
    }
    if (&root->gameObject() == &object) return rootCanvasFrame(object);
    // The root is a different object above this one, so there is a parent to ask.
    return childFrame(object, uiFrameOf(*object.parent()));
}

}  // namespace minicade
