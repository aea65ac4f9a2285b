/*
 * Turns the mouse and touches into pointer events once per frame. frameStart() passes each pointer
 * to update(), which finds the object under it, interface before world, and then handles hover,
 * press, drag and release in that order. From the object hit, the search for a handler climbs the
 * parents separately for each kind of event. The targets found at the press stay in the Pointer
 * until the release, so a drag keeps its target even when the pointer leaves it.
 */
#include "platform/ui/EventRouter.h"

#include <exception>
#include <tuple>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiLayout.h"

namespace minicade {

namespace {

using Kind = PointerHandler::Kind;

template <class F>
void forEachHandler(GameObject& o, Kind kind, F&& f) {
    for (const auto& c : o.components()) {
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        if (h && c->isActiveAndEnabled() && (h->pointerEvents() & kind)) f(*h);
    }
}

bool hasHandler(GameObject& o, Kind kind) {
    bool found = false;
    forEachHandler(o, kind, [&](PointerHandler&) { found = true; });
    return found;
}

// A handler on the object or on a parent can refuse the point, so a container can cut off what
// lies outside its own area. With no active handlers the point is accepted.
bool acceptsAt(GameObject& o, Vec2 screen, Vec2 world) {
    for (GameObject* g = &o; g; g = g->parent())
        for (const auto& c : g->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled())
                if (!h->acceptsPointerAt(screen, world)) return false;
    return true;
}

void deliver(GameObject* target, Kind kind, const PointerEvent& e) {
    // Callers pass what their references hold now, which may be null, or an object switched off
    // since it was chosen.
    if (!target || !target->activeInHierarchy()) return;
    forEachHandler(*target, kind, [&](PointerHandler& h) {
        // Caught per handler, so one that fails does not keep the event from the object's other
        // handlers.
        try {
            switch (kind) {
                case Kind::Enter: h.onPointerEnter(e); break;
                case Kind::Exit: h.onPointerExit(e); break;
                case Kind::Down: h.onPointerDown(e); break;
                case Kind::Up: h.onPointerUp(e); break;
                case Kind::Click: h.onPointerClick(e); break;
                case Kind::DoubleTap: h.onDoubleTap(e); break;
                default: break;
            }
        } catch (const std::exception& ex) {
            Log::error("pointer handler on '{0}' failed: {1}", target->name(), ex.what());
        }
    });
}

enum class DragPhase { Begin, Move, End };

void deliverDrag(GameObject* target, DragPhase phase, const PointerEvent& e) {
    if (!target || !target->activeInHierarchy()) return;
    forEachHandler(*target, Kind::Drag, [&](PointerHandler& h) {
        try {
            if (phase == DragPhase::Begin) h.onBeginDrag(e);
            else if (phase == DragPhase::Move) h.onDrag(e);
            else h.onEndDrag(e);
        } catch (const std::exception& ex) {
            Log::error("pointer handler on '{0}' failed: {1}", target->name(), ex.what());
        }
    });
}

// A selectable that is not interactive is passed over and the climb goes on to its parents.
Selectable* selectableAbove(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent())
        if (auto* s = o->component<Selectable>(); s && s->isInteractive()) return s;
    return nullptr;
}

}  // namespace

GameObject* findPointerHandler(GameObject* start, PointerHandler::Kind kind) {
    for (GameObject* o = start; o; o = o->parent())
        if (o->activeInHierarchy() && hasHandler(*o, kind)) return o;
    return nullptr;
}

EventRouter::EventRouter(Engine& engine) : engine_(engine) {
    // The Input system must come first, so its frame start has applied the frame's events
    // before this one reads them.
    engine.system<Input>();
}

Vec2 EventRouter::toWorld(Vec2 screen) const {
    Camera* cam = Camera::main(engine_);
    return cam ? cam->screenToWorldPoint({screen.x, screen.y, 0}).xy() : Vec2{};
}

GameObject* EventRouter::raycastUi(Vec2 screen, Vec2 world) const {
    auto elements = collectUiElements(engine_);
    // Walks the elements from last to first, so the later of two overlapping ones wins. One that
    // refuses the point lets the search go on beneath it.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget() || !it->screenRect.contains(screen)) continue;
        if (acceptsAt(g->gameObject(), screen, world)) return &g->gameObject();
    }
    return nullptr;
}

GameObject* EventRouter::raycastWorld(Vec2 screen, Vec2 world) const {
    if (!Camera::main(engine_)) return nullptr;
    GameObject* best = nullptr;
    using SortKey = std::tuple<int, int, uint64_t>;
    SortKey bestKey{};
    for (Component* c : engine_.findObjectsOfType<Component>()) {
        if (!dynamic_cast<PointerHandler*>(c)) continue;
        GameObject& o = c->gameObject();
        // An object with several handlers comes up once for each, so the current best is not
        // tested again. Objects under a canvas belong to raycastUi().
        if (&o == best || Canvas::rootOf(o)) continue;
        bool hit = false;
        SortKey key{sortingLayerIndex("Default"), 0, 0};
        auto* collider = o.component<Collider>();
        // With a collider, it alone decides the hit and the sprites only supply the sorting key.
        // Without one, a sprite whose bounds hold the point is a hit.
        if (collider && collider->enabled() && collider->inWorld()) hit = collider->overlapPoint(world);
        for (SpriteRenderer* r : o.componentsInChildren<SpriteRenderer>()) {
            if (!r->isActiveAndEnabled() || !r->sprite()) continue;
            bool inside = r->bounds().contains(world);
            if (!collider && inside) hit = true;
            if (collider || inside) key = std::max(key, SortKey{r->sortingLayerIndex(), r->sortingOrder(), r->serial()});
        }
        if (!hit || !acceptsAt(o, screen, world)) continue;
        // Keys compare by layer, then order, then serial, so (1, 0, 9) beats (0, 5, 20).
        if (!best || key > bestKey) {
            best = &o;
            bestKey = key;
        }
    }
    return best;
}

GameObject* EventRouter::raycast(Vec2 screen) const {
    Vec2 world = toWorld(screen);
    // A graphic that is hit hides the world behind it even when nothing on it handles the pointer.
    if (GameObject* ui = raycastUi(screen, world)) return ui;
    return raycastWorld(screen, world);
}

bool EventRouter::isOverUi(Vec2 screen) const { return raycastUi(screen, toWorld(screen)) != nullptr; }

void EventRouter::select(Selectable* widget) {
    Selectable* old = selected_.get();
    if (old == widget) return;
    // Stored before the callbacks, so a callback that selects the same widget again returns early
    // instead of recursing.
    selected_ = widget;
    if (old) old->onDeselect();
    if (widget) widget->onSelect();
}

void EventRouter::frameStart() {
    Input& input = engine_.system<Input>();
    Pointer& mouse = pointers_[-1];
    update(-1, mouse, input.mousePosition(), input.mouseButtonDown(0), input.mouseButtonUp(0), true);
    for (int i = 0; i < input.touchCount(); ++i) {
        Touch t = input.touch(i);
        // This finger is the mouse, already handled above; a second pass would deliver its events
        // twice.
        if (t.fingerId == 0 && input.simulateTouchWithMouse()) continue;
        Pointer& p = pointers_[t.fingerId];
        update(t.fingerId, p, t.position, t.phase == TouchPhase::Began, t.phase == TouchPhase::Ended, false);
        // Forgetting the finger makes a later touch with the same id start with a zero delta, not
        // a jump from where this one ended.
        if (t.phase == TouchPhase::Ended) pointers_.erase(t.fingerId);
    }
}

void EventRouter::update(int id, Pointer& p, Vec2 position, bool down, bool up, bool hovers) {
    PointerEvent e;
    e.pointerId = id;
    e.delta = p.known ? position - p.position : Vec2{};
    e.position = position;
    e.worldPosition = toWorld(position);
    e.pressPosition = p.pressPosition;
    const bool moved = e.delta != Vec2{};
    p.position = position;
    p.known = true;
    // A still, idle pointer over nothing changes nothing; skip the hit test.
    if (!(moved || down || up || p.pressed || p.hovered)) return;
    GameObject* hit = raycast(position);
    e.hit = hit;
    // A touch hovers only while it is down, whereas the mouse hovers all the time.
    if (hovers || p.pressed || down) hover(p, findPointerHandler(hit, Kind::Enter), e);
    if (down) press(p, hit, e);
    // The drag comes before the release, so movement in the pointer's last frame still counts.
    if (p.pressed && moved) dragStep(p, e);
    if (up) release(p, hit, e);
    // release() has cleared `pressed` by now, so a lifted finger sends Exit after its Up and
    // Click.
    if (!hovers && !p.pressed) hover(p, nullptr, e);
}

void EventRouter::hover(Pointer& p, GameObject* target, PointerEvent& e) {
    GameObject* old = p.hovered.get();
    if (old == target) return;
    p.hovered = target;
    if (old) deliver(old, Kind::Exit, e);
    if (target) deliver(target, Kind::Enter, e);
}

void EventRouter::press(Pointer& p, GameObject* hit, PointerEvent& e) {
    p.pressed = true;
    p.dragging = false;
    p.pressPosition = e.position;
    e.pressPosition = e.position;
    // Pressing where there is nothing to select passes null, which clears the selection.
    select(selectableAbove(hit));
    // Each kind can find a different object: for a button inside a scrolling list, Click may go to
    // the button and Drag to the list.
    p.downTarget = findPointerHandler(hit, Kind::Down);
    p.clickTarget = findPointerHandler(hit, Kind::Click);
    p.dragTarget = findPointerHandler(hit, Kind::Drag);
    p.tapTarget = findPointerHandler(hit, Kind::DoubleTap);
    deliver(p.downTarget.get(), Kind::Down, e);
}

void EventRouter::dragStep(Pointer& p, PointerEvent& e) {
    GameObject* dragTarget = p.dragTarget.get();
    if (!dragTarget) return;
    if (!p.dragging) {
        // Measured from the press point, not from the last frame, so slow movement adds up: with a
        // threshold of 10, two moves of 6 the same way start the drag on the second.
        if (Vec2::distance(e.position, p.pressPosition) < dragThreshold) return;
        p.dragging = true;
        // When another object takes the drag, the pressed one gets its Up now and loses its click,
        // so scrolling a list by one of its buttons does not click the button. An object that
        // handles both keeps its click.
        if (p.downTarget.get() != dragTarget) {
            deliver(p.downTarget.get(), Kind::Up, e);
            p.downTarget.reset();
            p.clickTarget.reset();
        }
        p.tapTarget.reset();
        deliverDrag(dragTarget, DragPhase::Begin, e);
    }
    // The step that begins a drag also sends its first move.
    deliverDrag(dragTarget, DragPhase::Move, e);
}

void EventRouter::release(Pointer& p, GameObject* hit, PointerEvent& e) {
    if (!p.pressed) return;
    deliver(p.downTarget.get(), Kind::Up, e);
    GameObject* clickTarget = p.clickTarget.get();
    // The release must lead to the same click handler as the press. Leaving it and coming back
    // still clicks.
    if (clickTarget && findPointerHandler(hit, Kind::Click) == clickTarget) {
        e.clickCount = 1;
        deliver(clickTarget, Kind::Click, e);
    }
    GameObject* tapTarget = p.tapTarget.get();
    if (tapTarget && findPointerHandler(hit, Kind::DoubleTap) == tapTarget) {
        double now = engine_.time().unscaledTime();
        // With a limit of 0.3, taps at 1.0 and 1.25 make a double tap. The reset then makes a
        // third tap at 1.4 the first of a new pair. Unscaled time keeps this working while the
        // game is paused.
        if (lastTap_.get() == tapTarget && now - lastTapTime_ <= doubleTapTime) {
            e.clickCount = 2;
            deliver(tapTarget, Kind::DoubleTap, e);
            lastTap_.reset();
        } else {
            lastTap_ = tapTarget;
            lastTapTime_ = now;
        }
    }
    if (p.dragging) deliverDrag(p.dragTarget.get(), DragPhase::End, e);
    // Cleared only after the deliveries above, which still read these targets.
    p.pressed = false;
    p.dragging = false;
    p.downTarget.reset();
    p.clickTarget.reset();
    p.dragTarget.reset();
    p.tapTarget.reset();
}

}  // namespace minicade
