#pragma once
// A picture that takes the pointer only inside the polygon of the PolygonCollider on its object,
// so an odd-shaped button does not react in the empty corners of its rectangle.
#include <span>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"

namespace minicade {

class PolygonCollider;

class ImagePlus : public Image, public PointerHandler {
public:
    Ref<PolygonCollider> collider;

    // The even-odd test: p is inside the polygon of `points`, each shifted by `offset`, when a ray
    // from p to the right crosses its edges an odd number of times.
    static bool ContainsPoint(std::span<const Vec2> points, Vec2 offset, Vec2 p);
    // p (in the plane of the object's position) lies inside the collider's polygon placed at the
    // object's world position; false without a collider.
    bool ContainsPoint(Vec2 p) const;

    // Nothing to handle itself; it only narrows where the pointer hits its object.
    unsigned pointerEvents() const override { return 0; }
    // A pointer on the canvas is taken into the rectangle's own units, where the object's
    // position is the pivot, and tested against the polygon there.
    bool acceptsPointerAt(Vec2 screen, Vec2 world) const override;

protected:
    void onCreate() override;
};

}  // namespace minicade
