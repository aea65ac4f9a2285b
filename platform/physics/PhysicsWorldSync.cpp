// Keeping the colliders and bodies where their transforms are: what moved is synced before every
// query and step, and triggers nothing looks for wait until a query asks (PhysicsWorld.h).
#include "platform/physics/detail/PhysicsWorldCore.h"

#include <cmath>

#include <box2d/box2d.h>

#include "platform/Assert.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/detail/Box2DBridge.h"
#include "platform/physics/detail/ColliderPiece.h"
#include "platform/physics/detail/Poses.h"

namespace minicade {

void PhysicsWorldCore::place(Collider& c, const ColliderPose& pose) {
    // Most moves do not turn: the rotation's sine and cosine stay.
    if (pose.rotation != c.pose_.rotation) turn(c.placement_, pose.rotation * kDegToRad);
    c.placement_.position = pose.position;
    c.pose_ = pose;
}

bool PhysicsWorldCore::sync(Collider& c) {
    if (c.lateIndex_ != SIZE_MAX) unlinkLate(c);
    bool rebuilt = false;
    if (c.followsShapeRevision_ && c.shapeRevision() != c.builtRevision_) {
        destroyShapes(c);
        buildShapes(c);
        rebuilt = true;
    }
    Collider::Pose pose = poseOf(*c.transform_);
    // An object moved to another layer is reported as moved (GameObject::layer).
    bool relayered = c.indexSlot_.valid() && c.indexSlot_.row != rowOfLayer(c.gameObject().layer());
    // One that joined late is indexed now, where it stands.
    bool unindexed = !c.indexSlot_.valid() && !c.pieces_.empty();
    if ((pose == c.pose_ && !c.placedAhead_) || !finite(pose)) {
        if (!finite(pose) && !c.warnedBadPose_) {
            Log::error("collider on '{0}' has a position that is not a number; it stays put", c.name());
            c.warnedBadPose_ = true;
        }
        if (rebuilt || relayered || unindexed) markMoved(c);
        return rebuilt || relayered || unindexed;
    }
    bool rescaled = pose.scale != c.pose_.scale;
    place(c, pose);
    c.placedAhead_ = false;
    if (rescaled) {
        destroyShapes(c);
        buildShapes(c);
    }
    if (c.ownsBody_) markBodyStale(c);
    else if (c.bodyComponent_) syncBody(*c.bodyComponent_);
    markMoved(c);
    return true;
}

// A body whose transform was moved by other code than the physics step jumps there.
void PhysicsWorldCore::syncBody(PhysicsBody& b) {
    const Transform& t = b.transform();
    PhysicsBody::Pose pose{t.position().xy(), t.rotation()};
    if (pose == b.written_ || !finite(pose.position) || !std::isfinite(pose.rotation)) return;
    b.written_ = pose;
    b2Body* body = solver(b.body_);
    body->SetTransform(toB2(pose.position), pose.rotation * kDegToRad);
    body->SetAwake(true);
    for (Collider* c : b.attached_) markMoved(*c);
}

void PhysicsWorldCore::writeBack(PhysicsBody& b) {
    const b2Body* body = solver(b.body_);
    b2Vec2 p = body->GetPosition();
    float degrees = b.fixedRotation_ ? b.written_.rotation : body->GetAngle() * kRadToDeg;
    if (PhysicsBody::Pose{fromB2(p), degrees} == b.written_) return;
    Transform& t = b.transform();
    t.position({p.x, p.y, t.position().z});
    if (!b.fixedRotation_) t.rotation(degrees);
    // What the transform holds after the write, so the next check sees no outside move.
    b.written_ = {t.position().xy(), t.rotation()};
    for (Collider* c : b.attached_) {
        place(*c, {b.written_.position, b.written_.rotation, c->pose_.scale});
        markMoved(*c);
    }
}

void PhysicsWorldCore::markBodyStale(Collider& c) {
    if (c.staleBodyIndex_ != SIZE_MAX) return;
    c.staleBodyIndex_ = staleBodies_.size();
    staleBodies_.push_back(&c);
}

void PhysicsWorldCore::moveStaleBodies() {
    for (Collider* c : staleBodies_) {
        c->staleBodyIndex_ = SIZE_MAX;
        solver(c->body_)->SetTransform(toB2(c->placement_.position), c->pose_.rotation * kDegToRad);
    }
    staleBodies_.clear();
}

// The collider's proxies follow it, and its contacts are looked at in the next step.
void PhysicsWorldCore::markMoved(Collider& c) {
    reindex(c);
    if (c.changedIndex_ == SIZE_MAX && c.reportsContacts_) {
        c.changedIndex_ = changed_.size();
        changed_.push_back(&c);
    }
}

bool PhysicsWorldCore::syncSubtree(GameObject& o) {
    bool waits = o.physicsBodies_.empty();
    for (PhysicsBody* body : o.physicsBodies_) syncBody(*body);
    int row = rowOfLayer(o.layer());
    for (Collider* collider : o.physicsColliders_) {
        if (!mayBeLate(*collider, row)) {
            sync(*collider);
            waits = false;
        } else if (collider->lateIndex_ == SIZE_MAX) {  // else it waits already
            fileLate(*collider, row);
        }
    }
    // A muted child's subtree waits as it did when it was muted (whatever changed that unmuted
    // it): a moving enemy's hit box, filed late, is not looked at again at every step.
    for (Transform* child : o.transform().children())
        if (!child->movesMuted() && !syncSubtree(child->gameObject())) waits = false;
    // Everything here waits to be placed when a query asks: until something changes that (see
    // unlinkLate, addCollider, addBody), its moves need not be listed, nor this subtree visited.
    if (waits) o.transform().muteMoves();
    return waits;
}

// A silent trigger under the layer it is on now, filed there or not yet indexed (a collider
// moved to another layer is re-filed at once), with no shapes that change of themselves and no
// body to follow; one that waits already waits in this row's list.
bool PhysicsWorldCore::mayBeLate(const Collider& c, int row) const {
    const ColliderIndex::Slot slot = slotOf(c);
    return slot.group == ColliderGroup::SilentTrigger && slot.row == row &&
           (!c.indexSlot_.valid() || c.indexSlot_ == slot) && (c.lateIndex_ == SIZE_MAX || c.lateRow_ == row) &&
           !c.followsShapeRevision_ && !c.bodyComponent_;
}

void PhysicsWorldCore::fileLate(Collider& c, int row) {
    std::vector<Collider*>& list = late_[row];
    c.lateIndex_ = list.size();
    c.lateRow_ = row;
    list.push_back(&c);
    lateRows_ |= LayerRows{1} << row;
}

void PhysicsWorldCore::syncLate(LayerRows rows) {
    LayerRows due = rows & lateRows_;
    while (due) {
        int row = __builtin_ctzll(due);
        due &= due - 1;
        std::vector<Collider*>& list = late_[row];
        // sync() takes each off the list, from the back, so nothing is moved under the loop.
        while (!list.empty()) {
            MINICADE_ASSERT(list.back()->lateRow_ == row, "a late collider waits in its own row's list");
            sync(*list.back());
        }
        lateRows_ &= ~(LayerRows{1} << row);
    }
}

void PhysicsWorldCore::unlinkLate(Collider& c) {
    if (c.lateIndex_ == SIZE_MAX) return;
    MINICADE_ASSERT(c.lateRow_ >= 0 && c.lateRow_ <= kOtherLayersRow, "a late collider knows its row");
    std::vector<Collider*>& list = late_[c.lateRow_];
    unlink(list, &Collider::lateIndex_, c);
    if (list.empty()) lateRows_ &= ~(LayerRows{1} << c.lateRow_);
    c.lateRow_ = -1;
    // Placed now, it follows its transform again only if its moves are heard.
    c.gameObject().transform().unmuteMoves();
}

void PhysicsWorldCore::placeForQuery(Collider& c) {
    Collider::Pose pose = poseOf(*c.transform_);
    if (c.lateIndex_ == SIZE_MAX || !finite(pose) || pose.scale != c.pose_.scale) {
        sync(c);
        return;
    }
    if (pose == c.pose_) return;
    place(c, pose);
    c.placedAhead_ = true;
}

void PhysicsWorldCore::catchUp(Collider& c) {
    if (c.lateIndex_ != SIZE_MAX) sync(c);
}

void PhysicsWorldCore::syncMovedTransforms() {
    // A crowd's moved objects lie scattered over the heap, and each sync follows three pointers
    // (object, its collider list, the collider): each is fetched some turns ahead, one step of the
    // chain per stage, so that the turn itself finds them in the cache.
    const std::vector<Transform*>& moved = engine_.takeMovedTransforms();
    constexpr size_t kTransformAhead = 16, kObjectAhead = 11, kListAhead = 6, kColliderAhead = 2;
    const size_t n = moved.size();
    size_t i = 0;
    auto ahead = [&](size_t k) { return i + k < n ? moved[i + k] : nullptr; };
    for (; i < n; ++i) {
        if (Transform* t = ahead(kTransformAhead)) __builtin_prefetch(t);
        if (Transform* t = ahead(kObjectAhead)) __builtin_prefetch(&t->gameObject().physicsColliders_);
        if (Transform* t = ahead(kListAhead)) __builtin_prefetch(t->gameObject().physicsColliders_.data());
        if (Transform* t = ahead(kColliderAhead); t && !t->gameObject().physicsColliders_.empty())
            __builtin_prefetch(t->gameObject().physicsColliders_.front());
        if (Transform* t = moved[i]) syncSubtree(t->gameObject());
    }
}

void PhysicsWorldCore::sweep() {
    engine_.takeMovedTransforms();  // everything is synced below
    for (size_t i = 0; i < bodies_.size(); ++i) syncBody(*bodies_[i]);
    for (size_t i = 0; i < colliders_.size(); ++i) sync(*colliders_[i]);
}

void PhysicsWorldCore::prepareQuery(const ContactFilter& filter) {
    // A query sees only its rows: moves on other layers wait for a query that can see them (or
    // the next step). Colliders of a crowd casting for walls as it walks are then synced once a
    // frame, not once for every cast that follows their moves.
    if (engine_.movedLayers() & rowsOf(filter)) syncMovedTransforms();
    for (size_t i = 0; i < revisionWatchers_.size(); ++i) sync(*revisionWatchers_[i]);
    if (filter.useTriggers) syncLate(rowsOf(filter));
}

void PhysicsWorldCore::prepareStep() {
    syncMovedTransforms();
    for (size_t i = 0; i < revisionWatchers_.size(); ++i) sync(*revisionWatchers_[i]);
}

void PhysicsWorldCore::syncTransforms() { sweep(); }

}  // namespace minicade
