#pragma once
// A 2D collider: a shape on its object that queries find, that blocks bodies (unless it is a
// trigger) and that reports trigger contacts. The shape sits at `offset` in its object's space and
// follows the object's world position, rotation and scale.
//
// A collider is in the physics world while it is enabled and its object active; disabled colliders
// are never found or touched. Its instanceId stays the same for as long as the component exists,
// also across deactivation (pooled objects keep theirs).
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/physics/LocalShape.h"
#include "platform/physics/WorldBookkeeping.h"

namespace minicade {

class PhysicsWorldCore;
class PhysicsBody;
struct ColliderPiece;

// Where the physics world last placed a collider: its object's world position, rotation, scale.
struct ColliderPose {
    Vec2 position{};
    float rotation = 0;
    Vec2 scale{1, 1};
    bool operator==(const ColliderPose&) const = default;
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    Vec2 offset() const { return offset_; }
    void offset(Vec2 o);
    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool trigger);
    // Whether this collider takes part in trigger contacts (on by default). Off, it pairs with
    // nothing and its contacts end at once, with exits; queries find it as before. For colliders
    // whose owners find their hits by queries, such as projectiles: a crowd of them would
    // otherwise keep pairs nobody hears.
    bool reportsContacts() const { return reportsContacts_; }
    void reportsContacts(bool on);

    int instanceId() const { return instanceId_; }
    // In the physics world now (enabled on an active object).
    bool inWorld() const { return world_ != nullptr; }
    // The world rectangle around the shape as it stands now.
    Rect bounds() const;
    // How far from its object's origin the outline reaches at the object's scale `scale`, in any
    // rotation; 0 for no outline.
    float reach(Vec2 scale) const;
    bool overlapPoint(Vec2 worldPoint) const;
    // The body this collider moves with: a PhysicsBody on its own object, if enabled.
    PhysicsBody* movingBody() const { return bodyComponent_; }

    // The outline in the object's space, scaled by the object's lossy scale `scale`.
    virtual void buildShapes(Vec2 scale, ShapeList& out) const = 0;

protected:
    // Subclasses call this when a property that shapes the outline changes.
    void shapeChanged();
    // For outlines that come from elsewhere (a tile map): a number that changes with the outline.
    virtual uint64_t shapeRevision() const { return 0; }
    bool followsShapeRevision_ = false;

    void onActivate() final;
    void onDeactivate() final;

private:
    friend class PhysicsWorldCore;
    friend class TriggerContacts;

    using Pose = ColliderPose;

    // Bookkeeping of the physics world. What every query and move reads comes first, so that it
    // shares as few cache lines as it can: a crowd of colliders is read one miss at a time.
    // The first line also holds what a moved collider's object is asked before anything else:
    // whether the collider may wait (PhysicsWorldCore::mayBeLate) or already does.
    PhysicsWorldCore* world_ = nullptr;
    const Transform* transform_ = nullptr;  // cached for the per-query checks
    ColliderSlot indexSlot_;
    size_t lateIndex_ = SIZE_MAX;  // place in the world's list of late colliders of lateRow_
    int lateRow_ = -1;
    PhysicsBody* bodyComponent_ = nullptr;  // the body of its own object, if any (solid or not)
    std::vector<ColliderPiece> pieces_;
    PiecePlacement placement_;  // where the pieces are: the pose's position and rotation
    Pose pose_;
    uint64_t queryStamp_ = 0, hitStamp_ = 0;
    Vec2 indexedAt_{};  // the position at the last look of the index
    Vec2 drift_{};      // motion per look, smoothed: how far ahead the indexed boxes reach
    size_t changedIndex_ = SIZE_MAX;
    size_t staleBodyIndex_ = SIZE_MAX;  // place in the world's list of own bodies to move
    int instanceId_;
    bool isTrigger_ = false;
    bool reportsContacts_ = true;
    bool warnedBadPose_ = false;
    bool placedAhead_ = false;  // placed for a query of its own while its index entry waits

    // Solid colliders only: the simulation's body their fixtures sit on (a body's own, or one of their
    // own that follows the transform) and the fixtures, which the simulation uses. Queries and
    // trigger contacts use the pieces.
    SolverBody* body_ = nullptr;
    bool ownsBody_ = false;
    std::vector<SolverFixture*> fixtures_;
    Ref<PhysicsBody> contactBody_;  // nearest body up the hierarchy: its colliders never pair
    ShapeList shapes_;
    uint64_t builtRevision_ = 0;
    size_t worldIndex_ = SIZE_MAX;
    std::vector<Collider*> triggerPartners_;
    Vec2 offset_{};
};

}  // namespace minicade
