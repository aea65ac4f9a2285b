#pragma once
// Routes the mouse and touches from the Input system to pointer handlers (PointerHandler.h), at the
// start of every frame, after the input of the frame was applied; it uses unscaled time, so menus
// work while the game is paused.
//
// Hit test: the topmost raycast-target graphic of the user interfaces under the pointer (last
// drawn wins, see UiLayout.h); where no UI is hit, the topmost world object with a pointer handler
// whose collider (or, without one, whose sprites) contain the pointer's world point (by sorting
// layer, then order). The mouse is pointer -1; touches are pointers by finger id (when the Input
// plays touch 0 with the mouse, that touch is the mouse and not routed twice).
//
// Per pointer: enter and exit as the handler under it changes; down to the handler under it;
// up to the one that got the down; a click when released over the handler that the press found;
// a second click within doubleTapTime on the same handler is a double tap; moving a pressed
// pointer by dragThreshold pixels begins a drag on the drag handler under the press (a drag taken
// by another object than the press cancels the click). The selected widget is the last
// Selectable pressed (none after pressing elsewhere).
#include <map>

#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace minicade {

class Engine;
class GameObject;
class Selectable;

class EventRouter : public EngineSystem {
public:
    explicit EventRouter(Engine& engine);

    float dragThreshold = 5;     // screen pixels
    double doubleTapTime = 0.3;  // seconds of unscaled time

    // What a pointer at this screen point hits, or null.
    GameObject* raycast(Vec2 screen) const;
    // The pointer hits a user-interface graphic there (so a game can ignore clicks meant for menus).
    bool isOverUi(Vec2 screen) const;

    Selectable* selected() const { return selected_.get(); }
    void select(Selectable* widget);

    void frameStart() override;

private:
    struct Pointer {
        Vec2 position{};
        bool known = false;
        bool pressed = false;
        bool dragging = false;
        Vec2 pressPosition{};
        Ref<GameObject> hovered, downTarget, clickTarget, dragTarget, tapTarget;
    };

    void update(int id, Pointer& p, Vec2 position, bool down, bool up, bool hovers);
    void press(Pointer& p, GameObject* hit, PointerEvent& e);
    void dragStep(Pointer& p, PointerEvent& e);
    void release(Pointer& p, GameObject* hit, PointerEvent& e);
    void hover(Pointer& p, GameObject* target, PointerEvent& e);

    GameObject* raycastUi(Vec2 screen, Vec2 world) const;
    GameObject* raycastWorld(Vec2 screen, Vec2 world) const;
    Vec2 toWorld(Vec2 screen) const;

    Engine& engine_;
    std::map<int, Pointer> pointers_;
    Ref<Selectable> selected_;
    Ref<GameObject> lastTap_;
    double lastTapTime_ = -1e9;
};

// The nearest object from `start` up its parents with an enabled handler of `kind`.
GameObject* findPointerHandler(GameObject* start, PointerHandler::Kind kind);

}  // namespace minicade
