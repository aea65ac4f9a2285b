/*
 * Works out how large the screen is in canvas units and which canvas is the outermost one for an
 * object.
 */
#include "platform/ui/Canvas.h"

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventRouter.h"

namespace minicade {

// A user interface needs the router that brings it the pointer.
void Canvas::onCreate() { engine().system<EventRouter>(); }

Vec2 Canvas::screenSize() const { return engine().system<Input>().screenSize(); }

float Canvas::scaleFactor() const {
    auto* scaler = gameObject().component<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    float s = scaler->scaleFor(screenSize());
    // Catches NaN as well as 0 and below, since rootRect() divides by the result.
    return s > 0 ? s : 1.f;
}

Rect Canvas::rootRect() const {
    // A 1920 x 1080 screen at factor 1.5 gives 1280 x 720 units.
    Vec2 size = screenSize() / scaleFactor();
    return {0, 0, size.x, size.y};
}

Canvas* Canvas::rootOf(const GameObject& object) {
    Canvas* root = nullptr;
    // The walk goes on past the first canvas, so an outer one replaces a nested one.
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->component<Canvas>()) root = c;
    return root;
}

}  // namespace minicade
