#pragma once
// The 2D physics world of an engine (engine.system<PhysicsWorld>()).
//
// Every enabled collider on an active object is in it. Queries and trigger contacts look for
// colliders in the world's own index (by layer and kind). Solid colliders are also in one Box2D
// world, which simulates: on the body of the PhysicsBody of their object, or on a static body of
// their own that follows the object's transform. Triggers never enter the
// simulation. The physics step moves the bodies, writes them back to their transforms, and then
// sends trigger notifications.
//
// Keeping shapes where their objects are. Objects without a body are moved by their transforms;
// the engine lists every transform written (Engine::takeMovedTransforms), and the world brings the
// colliders under those (and the bodies there) to where the transforms put them before every
// query, at every physics step and at the end of every frame: the cost follows what moved, not
// all colliders. syncTransforms() checks all.
//
// Queries report colliders in order of their instance ids, write at most as many as the caller's
// buffer holds (the rest are dropped), never report the querying collider, and report triggers
// only when the filter says so. Touching counts as overlapping, except for the area tests, which
// need an overlap of positive area.
//
// Box2D stays behind this header: the world's workings (PhysicsWorldCore) and everything that
// names Box2D live in platform/physics/detail/, which only the physics sources include
// (tools/check-physics-seal holds everyone to that).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactFilter.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit.h"

namespace minicade {

class Engine;
class Collider;
class PhysicsBody;
class PhysicsWorldCore;

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine&);
    ~PhysicsWorld() override;

    // --- overlaps
    int overlapCollider(const Collider& collider, const ContactFilter& filter, std::span<Collider*> results);
    int overlapPoint(Vec2 point, const ContactFilter& filter, std::span<Collider*> results);
    Collider* overlapPoint(Vec2 point, const ContactFilter& filter = {});
    int overlapCircle(Vec2 center, float radius, const ContactFilter& filter, std::span<Collider*> results);
    Collider* overlapCircle(Vec2 center, float radius, const ContactFilter& filter = {});
    int overlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter& filter,
                   std::span<Collider*> results);
    Collider* overlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter& filter = {});
    // Colliders that share an area of positive size with the rectangle (touching edges do not).
    int overlapArea(Rect area, const ContactFilter& filter, std::span<Collider*> results);

    // False when no collider the filter lets through reaches the world rectangle `area`, so that
    // a query of anything lying inside it would find nothing; true when one may (the index's
    // boxes reach a little beyond their colliders). The rectangle is taken a little larger, for
    // the shapes' skin and for rounding: an outline's bounds, however worked out, are enough. It looks at the index alone: a cheap test that
    // lets a crowd skip the queries of those far from anything they look for.
    bool mayTouch(Rect area, const ContactFilter& filter);

    // Rectangles that share an area of positive size; touching edges or corners do not overlap.
    static bool overlapAreaStrict(Rect a, Rect b);
    static bool overlapAreaStrict(const Collider& a, const Collider& b);

    // --- casts: the nearest hit along `direction` within `distance`; a cast that starts inside a
    // collider hits it at distance 0. The mask overloads report triggers too.
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance,
                                      uint32_t layerMask = kDefaultRaycastLayers);
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance, const ContactFilter& filter);
    std::optional<RaycastHit> boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                                      uint32_t layerMask = kDefaultRaycastLayers);
    std::optional<RaycastHit> boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                                      const ContactFilter& filter);
    std::optional<RaycastHit> circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                         uint32_t layerMask = kDefaultRaycastLayers);

    // --- the simulation
    // Solid colliders of the two layers no longer block each other, nor raise trigger contacts.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool layersCollide(int layerA, int layerB) const;
    Vec2 gravity() const;
    void gravity(Vec2 g);
    // Brings every collider to where its transform is now.
    void syncTransforms();
    int colliderCount() const;
    int triggerContactCount() const;

    void physicsStep(float dt) override;
    void frameEnd() override;

private:
    friend class Collider;
    friend class PhysicsBody;
    PhysicsWorldCore& core() { return *core_; }

    std::unique_ptr<PhysicsWorldCore> core_;
};

}  // namespace minicade
