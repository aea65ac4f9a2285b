#pragma once
// The rectangle of a UI object, placed inside its parent's rectangle:
//   - the anchors (anchorMin, anchorMax; 0..1 of the parent) mark a region of the parent;
//   - the pivot (0..1 of the object's own rectangle) sits at the point `anchoredPosition` away
//     from the pivot's spot in that region;
//   - the size is the region's size plus `sizeDelta` (so equal anchors give size == sizeDelta,
//     anchors 0 and 1 stretch with the parent).
// The object's Transform scale (x and y) scales the rectangle and its children about the pivot;
// rotation is not applied to UI. Units are canvas units (CanvasScaler).
#include "platform/Component.h"
#include "platform/Math.h"

namespace minicade {

class GameObject;

// Where a UI object's own units land on the screen: screen = origin + scale × local point.
struct UiFrame {
    Vec2 origin{};
    Vec2 scale{1, 1};
    Rect local{};  // the object's rectangle in its own units (pivot at 0, 0)
    Rect screenRect() const;
    Vec2 toScreen(Vec2 local) const { return {origin.x + scale.x * local.x, origin.y + scale.y * local.y}; }
    Vec2 toLocal(Vec2 screen) const;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vec2 a) { anchorMin_ = a; }
    Vec2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vec2 a) { anchorMax_ = a; }
    void anchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; }
    Vec2 pivot() const { return pivot_; }
    void pivot(Vec2 p) { pivot_ = p; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void anchoredPosition(Vec2 p) { anchoredPosition_ = p; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vec2 s) { sizeDelta_ = s; }
    // Anchors at the parent's corners and no size delta: the parent's rectangle exactly.
    void stretchToParent();

    // The rectangle inside a parent rectangle (both in the parent's units, absolute).
    Rect rectIn(Rect parent) const;
    // The frame of a child placed by this rectangle inside `parent`, scaled by `localScale`.
    UiFrame frameIn(const UiFrame& parent, Vec2 localScale) const;

    // Own rectangle in own units, relative to the pivot (like the parent sees it, before scale).
    Rect rect() const;
    // On the screen, in pixels with the origin bottom left.
    Rect screenRect() const;

private:
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
};

// The frame of any object of a user interface: the root canvas gives the screen, objects with a
// RectTransform are placed by it, others pass their parent's frame on. Outside any canvas the
// screen is the frame.
UiFrame uiFrameOf(const GameObject& object);
// The frame of a child object given its parent's frame.
UiFrame childFrame(const GameObject& child, const UiFrame& parentFrame);
UiFrame rootCanvasFrame(const GameObject& canvasObject);

}  // namespace minicade
