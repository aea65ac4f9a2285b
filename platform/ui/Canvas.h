#pragma once
// The root of a user interface drawn over the scene in screen space. Canvases are drawn after the
// world, in order of `sortOrder` (then of creation); within one, objects are drawn in hierarchy
// order, so later siblings and children cover earlier ones. A canvas inside another one is only a
// container of the outer one.
#include "platform/Component.h"
#include "platform/Math.h"

namespace minicade {

class GameObject;

class Canvas : public Component {
public:
    int sortOrder() const { return sortOrder_; }
    void sortOrder(int order) { sortOrder_ = order; }

    // Screen pixels per canvas unit (from a CanvasScaler on the same object, else 1).
    float scaleFactor() const;
    // The screen in canvas units: (0, 0) to screen size / scale factor.
    Rect rootRect() const;
    Vec2 screenSize() const;

    // The outermost canvas above or on `object`, or null when it is not part of a user interface.
    static Canvas* rootOf(const GameObject& object);

protected:
    void onCreate() override;

private:
    int sortOrder_ = 0;
};

}  // namespace minicade
