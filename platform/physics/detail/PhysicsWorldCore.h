#pragma once
// The physics world behind PhysicsWorld, private to the physics sources: the Box2D world, the
// index of colliders and the lists that keep both where the transforms are. PhysicsWorld (its
// header says what the world does) hands every call on to it; the collider and body components
// reach it directly.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <box2d/b2_polygon_shape.h>

#include "platform/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactFilter.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/detail/ColliderIndex.h"
#include "platform/physics/detail/TriggerContacts.h"

class b2World;
class b2Shape;
struct b2Transform;
struct b2AABB;
struct b2RayCastInput;

namespace minicade {

class Engine;
class Collider;
class PhysicsBody;

class PhysicsWorldCore {
public:
    explicit PhysicsWorldCore(Engine&);
    ~PhysicsWorldCore();

    // --- PhysicsWorld's queries and settings, as its header describes them
    int overlapCollider(const Collider& collider, const ContactFilter& filter, std::span<Collider*> results);
    int overlapPoint(Vec2 point, const ContactFilter& filter, std::span<Collider*> results);
    Collider* overlapPoint(Vec2 point, const ContactFilter& filter);
    int overlapCircle(Vec2 center, float radius, const ContactFilter& filter, std::span<Collider*> results);
    Collider* overlapCircle(Vec2 center, float radius, const ContactFilter& filter);
    int overlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter& filter,
                   std::span<Collider*> results);
    Collider* overlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter& filter);
    int overlapArea(Rect area, const ContactFilter& filter, std::span<Collider*> results);
    bool mayTouch(Rect area, const ContactFilter& filter);
    static bool overlapAreaStrict(Rect a, Rect b);
    static bool overlapAreaStrict(const Collider& a, const Collider& b);

    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask);
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance, const ContactFilter& filter);
    std::optional<RaycastHit> boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                                      uint32_t layerMask);
    std::optional<RaycastHit> boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                                      const ContactFilter& filter);
    std::optional<RaycastHit> circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                         uint32_t layerMask);

    void ignoreLayerCollision(int layerA, int layerB, bool ignore);
    bool layersCollide(int layerA, int layerB) const;
    Vec2 gravity() const;
    void gravity(Vec2 g);
    void syncTransforms();
    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    int triggerContactCount() const { return triggers_.pairCount(); }

    void physicsStep(float dt);
    void frameEnd();

    // Used by the collider and body components.
    void addCollider(Collider& c);
    void removeCollider(Collider& c, bool notify = true);
    void rebuildShapes(Collider& c);
    void triggerChanged(Collider& c);
    void contactsChanged(Collider& c);
    void addBody(PhysicsBody& b);
    void removeBody(PhysicsBody& b);

private:
    friend class TriggerContacts;
    class SimulationFilter;
    // A piece of a collider found by a query.
    struct PieceRef {
        Collider* collider;
        int piece;
    };

    // Keeping the pieces where the transforms are.
    bool sync(Collider& c);
    void syncBody(PhysicsBody& b);
    void sweep();
    // Brings up to date what a query with `filter` may meet, or what a step simulates.
    void prepareQuery(const ContactFilter& filter);
    void prepareStep();
    // Syncs the colliders under every transform written since the last look, but for the late
    // ones (below).
    void syncMovedTransforms();
    // True when everything under `o` waits (late colliders only, no bodies): `o` is then muted.
    bool syncSubtree(GameObject& o);
    // Triggers that take part in no contacts are seen by queries alone: a moved one waits in its
    // layer row's list until a query asks for triggers of that row, so a crowd of projectiles
    // that nothing looks for is never synced.
    bool mayBeLate(const Collider& c, int row) const;
    // Files a collider that may be late in its row's list.
    void fileLate(Collider& c, int row);
    void syncLate(LayerRows rows);
    void unlinkLate(Collider& c);
    // A collider about to be rebuilt or re-filed is first brought to where its transform is.
    void catchUp(Collider& c);
    // A late collider querying for itself needs its place, not its index entry: it is placed and
    // stays late.
    void placeForQuery(Collider& c);
    void writeBack(PhysicsBody& b);
    void place(Collider& c, const ColliderPose& pose);
    void markMoved(Collider& c);
    // Colliders' own bodies are moved in the simulation only before its next step: nothing else
    // reads them, and a mover moved twice between steps moves its body once.
    void markBodyStale(Collider& c);
    void moveStaleBodies();
    void unlink(std::vector<Collider*>& list, size_t Collider::*field, Collider& c);

    // The pieces of one collider, its index entries, and for solid ones the Box2D fixtures.
    // Without `index`, the pieces wait to be indexed (a silent trigger joining late).
    void attach(Collider& c, bool index = true);
    void detach(Collider& c);
    void buildShapes(Collider& c, bool index = true);
    void destroyShapes(Collider& c);
    void buildFixtures(Collider& c);
    // Brings the collider's proxies to its slot (layer and kind) and its pieces' places.
    void reindex(Collider& c);
    ColliderIndex::Slot slotOf(const Collider& c) const;
    b2AABB boundsOf(const Collider& c) const;

    // The pieces of the index's trees in `rows` and `groups` near `box`: the pieces to test
    // exactly. `colliders()` holds each of their colliders once. Every query is prepared first
    // (prepareQuery), so the index holds every collider where its transform is.
    std::vector<PieceRef>& candidates(const b2AABB& box, LayerRows rows, uint8_t groups, const Collider* exclude);
    std::vector<PieceRef>& rayCandidates(const b2RayCastInput& ray, LayerRows rows, uint8_t groups);
    const std::vector<Collider*>& colliders() const { return scratch_; }
    // Room in the query's lists for every proxy the index has held at once.
    void fitQueryLists();
    LayerRows rowsOf(const ContactFilter& filter) const;
    // The rows of the layers whose colliders may pair with one on `layer`.
    LayerRows pairingRows(int layer) const;
    // Whether the query's hits already hold `c`; adds it if not.
    bool firstHit(Collider& c);
    int report(std::vector<Collider*>& hits, std::span<Collider*> results);
    int overlapShape(const b2Shape& shape, const b2Transform& xf, const ContactFilter& filter,
                     std::span<Collider*> results);
    std::optional<RaycastHit> castShape(const b2Shape& shape, Vec2 origin, float angleDegrees, Vec2 direction,
                                        float distance, const ContactFilter& filter);

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<SimulationFilter> simulationFilter_;
    ColliderIndex index_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> changed_;
    std::vector<Collider*> staleBodies_;
    std::vector<Collider*> late_[kLayerCount + 1];
    LayerRows lateRows_ = 0;  // the rows whose list of late colliders holds any
    std::vector<Collider*> revisionWatchers_;
    std::vector<PhysicsBody*> bodies_;
    // The query in progress: its candidates' colliders and pieces, and its exact hits; kept, so
    // that a query allocates nothing.
    std::vector<Collider*> scratch_;
    std::vector<PieceRef> pieceRefs_;
    std::vector<Collider*> hits_;
    // The shape of the last box cast, for its size (no shape for a size too small to hold).
    Vec2 castBoxSize_{};
    std::optional<b2PolygonShape> castBox_;
    TriggerContacts triggers_;
    uint32_t collisionMasks_[kLayerCount];
    uint64_t stepCount_ = 0;
    uint64_t stepCountAtFrameEnd_ = 0;
    uint64_t queryStamp_ = 0;
    int triggerColliders_ = 0;
};

}  // namespace minicade
