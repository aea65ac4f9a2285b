#include "platform/physics/Collider.h"

#include <atomic>
#include <cmath>

#include "platform/Engine.h"
#include "platform/physics/ContactFilter.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/ColliderPiece.h"
#include "platform/physics/detail/PhysicsWorldCore.h"

namespace minicade {

namespace {

std::atomic<int> g_nextInstanceId{1};

// Whether a point in the shape's own space lies in it (edges included).
bool shapeContains(const LocalShape& s, Vec2 p) {
    if (s.kind == LocalShape::Kind::Circle) return (p - s.center).sqrLength() <= s.radius * s.radius;
    for (int i = 0; i < s.count; ++i) {
        Vec2 a = s.vertices[static_cast<size_t>(i)], b = s.vertices[static_cast<size_t>((i + 1) % s.count)];
        Vec2 edge = b - a, rel = p - a;
        if (edge.x * rel.y - edge.y * rel.x < 0) return false;
    }
    return true;
}

}  // namespace

bool ContactFilter::accepts(const Collider& c) const { return accepts(c.gameObject().layer(), c.isTrigger()); }

Collider::Collider() : instanceId_(g_nextInstanceId.fetch_add(1)) {}

Collider::~Collider() {
    // The engine deactivates every component before destroying it, so this only guards misuse;
    // no one is told, as the collider is half gone already.
    if (world_) world_->removeCollider(*this, false);
}

void Collider::offset(Vec2 o) {
    offset_ = o;
    shapeChanged();
}

void Collider::isTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (world_) world_->triggerChanged(*this);
}

void Collider::reportsContacts(bool on) {
    if (on == reportsContacts_) return;
    reportsContacts_ = on;
    if (world_) world_->contactsChanged(*this);
}

void Collider::shapeChanged() {
    if (world_) world_->rebuildShapes(*this);
}

Rect Collider::bounds() const {
    const Transform& t = transform();
    Vec2 position = t.position().xy();
    float rotation = t.rotation();
    Vec2 scale = t.lossyScale().xy();
    ShapeList built;
    const ShapeList* shapes = &shapes_;
    if (!world_ || scale != pose_.scale || shapeRevision() != builtRevision_) {
        buildShapes(scale, built);
        shapes = &built;
    }
    bool any = false;
    Vec2 lo{}, hi{};
    auto add = [&](Vec2 p, float r) {
        Vec2 a = p - Vec2{r, r}, b = p + Vec2{r, r};
        if (!any) { lo = a; hi = b; any = true; return; }
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y)};
    };
    for (const LocalShape& s : *shapes) {
        if (s.kind == LocalShape::Kind::Circle) add(position + rotate(s.center, rotation), s.radius);
        else
            for (int i = 0; i < s.count; ++i) add(position + rotate(s.vertices[static_cast<size_t>(i)], rotation), 0);
    }
    if (!any) return {position.x, position.y, 0, 0};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float Collider::reach(Vec2 scale) const {
    // Asked at every start of a pooled projectile's checks: the world's outline where it is built
    // at this scale, else one built into storage kept for the next ask.
    const ShapeList* shapes = &shapes_;
    if (!world_ || scale != pose_.scale || shapeRevision() != builtRevision_) {
        thread_local ShapeList built;
        built.clear();
        buildShapes(scale, built);
        shapes = &built;
    }
    float farthest = 0;
    for (const LocalShape& s : *shapes) {
        if (s.kind == LocalShape::Kind::Circle) farthest = std::max(farthest, s.center.length() + s.radius);
        else
            for (int i = 0; i < s.count; ++i) farthest = std::max(farthest, s.vertices[static_cast<size_t>(i)].length());
    }
    return farthest;
}

bool Collider::overlapPoint(Vec2 worldPoint) const {
    const Transform& t = transform();
    Vec2 local = rotate(worldPoint - t.position().xy(), -t.rotation());
    ShapeList shapes;
    buildShapes(t.lossyScale().xy(), shapes);
    for (const LocalShape& s : shapes)
        if (shapeContains(s, local)) return true;
    return false;
}

void Collider::onActivate() { engine().system<PhysicsWorld>().core().addCollider(*this); }

// Leaving the world here rather than in EngineSystem::componentDisabled: exit notifications run
// game code, which may create a system, and the engine is walking its list of systems during
// componentDisabled.
void Collider::onDeactivate() {
    if (world_) world_->removeCollider(*this);
}

}  // namespace minicade
