#pragma once
// Pointer events (mouse and touch) as the EventRouter delivers them to components of the object
// under the pointer: UI widgets (their graphics) and world sprites (their collider, or the sprite's
// bounds). A component takes part by deriving from PointerHandler as well as Component.
//
// An event goes to the nearest object, from the one hit up through its parents, that has an
// enabled handler for that kind of event (pointerEvents()); every such handler on that object
// receives it, in component order.
//
// The EventRouter that delivers them exists once a canvas, a widget or PointerEvents was created,
// and always under the window backend; a headless scene with only handlers of its own calls
// engine.system<EventRouter>() once.
#include "platform/Math.h"

namespace minicade {

class GameObject;

struct PointerEvent {
    int pointerId = -1;         // -1 the mouse, otherwise the touch's finger id
    Vec2 position{};            // screen pixels, origin bottom left
    Vec2 delta{};               // movement since the last event of this pointer
    Vec2 pressPosition{};       // where the pointer went down
    Vec2 worldPosition{};       // `position` through the main camera (zero without one)
    int clickCount = 0;         // 2 for the second click of a double tap
    GameObject* hit = nullptr;  // the object under the pointer, if any
};

class PointerHandler {
public:
    enum Kind : unsigned {
        Enter = 1u << 0,
        Exit = 1u << 1,
        Down = 1u << 2,
        Up = 1u << 3,
        Click = 1u << 4,
        DoubleTap = 1u << 5,
        Drag = 1u << 6,  // begin drag, drag and end drag
        All = (1u << 7) - 1,
    };

    virtual ~PointerHandler() = default;

    // The kinds of event this handler takes; others pass on to its parents.
    virtual unsigned pointerEvents() const { return All; }
    // Refines the hit shape (a polygon inside the rectangle, say); true by default.
    virtual bool acceptsPointerAt(Vec2 /*screen*/, Vec2 /*world*/) const { return true; }

    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onDoubleTap(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
};

}  // namespace minicade
