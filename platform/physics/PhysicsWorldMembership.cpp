// The physics world's members: colliders and bodies joining and leaving it, and colliders whose
// kind changes (trigger or solid, reporting contacts or not) set up anew.
#include "platform/physics/detail/PhysicsWorldCore.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/Assert.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/detail/Box2DBridge.h"
#include "platform/physics/detail/ColliderPiece.h"
#include "platform/physics/detail/Poses.h"

namespace minicade {

void PhysicsWorldCore::addCollider(Collider& c) {
    if (c.world_) return;
    c.world_ = this;
    c.worldIndex_ = colliders_.size();
    colliders_.push_back(&c);
    c.gameObject().physicsColliders_.push_back(&c);
    c.transform_ = &c.transform();
    c.gameObject().transform().unmuteMoves();  // its moves matter now
    Collider::Pose pose = poseOf(*c.transform_);
    c.pose_ = finite(pose) ? pose : Collider::Pose{};
    c.contactBody_ = c.gameObject().componentInParent<PhysicsBody>();
    attach(c, false);  // indexed below, or once a query asks for it
    if (c.followsShapeRevision_) revisionWatchers_.push_back(&c);
    if (c.isTrigger()) ++triggerColliders_;
    // A silent trigger (a pooled shot taken again) joins late: it enters the index when a query
    // asks for triggers of its layer, so shots that nothing looks for come and go without
    // touching it.
    const int row = rowOfLayer(c.gameObject().layer());
    if (mayBeLate(c, row)) fileLate(c, row);
    else markMoved(c);
}

void PhysicsWorldCore::removeCollider(Collider& c, bool notify) {
    if (c.world_ != this) return;
    if (c.isTrigger()) --triggerColliders_;
    MINICADE_ASSERT(triggerColliders_ >= 0, "triggers are counted out once");
    detach(c);
    unlink(colliders_, &Collider::worldIndex_, c);
    std::erase(c.gameObject().physicsColliders_, &c);
    unlink(changed_, &Collider::changedIndex_, c);
    unlinkLate(c);
    std::erase(revisionWatchers_, &c);
    c.world_ = nullptr;
    // Bookkeeping is done before anyone hears of it, so a listener may re-enable the collider.
    triggers_.removeAll(c, notify);
}

// Swap-removes `c` from a list whose members remember their place in `field`.
void PhysicsWorldCore::unlink(std::vector<Collider*>& list, size_t Collider::*field, Collider& c) {
    size_t index = c.*field;
    MINICADE_ASSERT(index == SIZE_MAX || (index < list.size() && list[index] == &c),
                    "a collider's place in a list of the world holds it");
    if (index < list.size() && list[index] == &c) {
        Collider* last = list.back();
        list[index] = last;
        last->*field = index;
        list.pop_back();
    }
    c.*field = SIZE_MAX;
}

void PhysicsWorldCore::rebuildShapes(Collider& c) {
    if (c.world_ != this) return;
    catchUp(c);
    destroyShapes(c);
    buildShapes(c);
    markMoved(c);
}

void PhysicsWorldCore::contactsChanged(Collider& c) {
    if (c.world_ != this) return;
    catchUp(c);
    reindex(c);
    if (c.reportsContacts_) markMoved(c);  // pairs it has now are found at the next step
    else triggers_.removeAll(c);
}

// A trigger leaves the simulation and a solid collider enters it: the collider is set up anew.
void PhysicsWorldCore::triggerChanged(Collider& c) {
    if (c.world_ != this) return;
    catchUp(c);
    triggerColliders_ += c.isTrigger() ? 1 : -1;
    detach(c);
    attach(c);
    markMoved(c);
}

void PhysicsWorldCore::addBody(PhysicsBody& b) {
    if (b.world_) return;
    const Transform& t = b.transform();
    PhysicsBody::Pose pose{t.position().xy(), t.rotation()};
    if (!finite(pose.position) || !std::isfinite(pose.rotation)) pose = {};
    b.world_ = this;
    b.worldIndex_ = bodies_.size();
    bodies_.push_back(&b);
    b.gameObject().physicsBodies_.push_back(&b);
    b.gameObject().transform().unmuteMoves();  // its moves matter now
    b2BodyDef def;
    def.type = b.type_ == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody;
    def.position = toB2(pose.position);
    def.angle = pose.rotation * kDegToRad;
    def.linearVelocity = toB2(b.velocity_);
    def.angularVelocity = b.angularVelocity_ * kDegToRad;
    def.fixedRotation = b.fixedRotation_;
    def.gravityScale = b.gravityScale_;
    def.linearDamping = b.linearDrag_;
    b.body_ = handleOf(world_->CreateBody(&def));
    b.written_ = pose;
    // The colliders of its object move onto the body.
    for (Collider* c : b.gameObject().componentsOfType<Collider>())
        if (c->world_ == this && !c->bodyComponent_) {
            catchUp(*c);
            detach(*c);
            attach(*c);
            markMoved(*c);
        }
    for (Collider* c : b.gameObject().componentsInChildren<Collider>(true)) {
        if (c->world_ == this) catchUp(*c);
        c->contactBody_ = c->gameObject().componentInParent<PhysicsBody>();
        if (c->world_ == this) reindex(*c);  // its kind of trigger may have changed
    }
}

void PhysicsWorldCore::removeBody(PhysicsBody& b) {
    if (b.world_ != this) return;
    auto riders = b.attached_;
    for (Collider* c : riders) detach(*c);
    world_->DestroyBody(solver(b.body_));
    b.body_ = nullptr;
    b.world_ = nullptr;
    std::erase(b.gameObject().physicsBodies_, &b);
    MINICADE_ASSERT(b.worldIndex_ < bodies_.size() && bodies_[b.worldIndex_] == &b,
                    "a body's place in the world's list holds it");
    if (b.worldIndex_ < bodies_.size() && bodies_[b.worldIndex_] == &b) {
        bodies_[b.worldIndex_] = bodies_.back();
        bodies_[b.worldIndex_]->worldIndex_ = b.worldIndex_;
        bodies_.pop_back();
    }
    b.worldIndex_ = SIZE_MAX;
    for (Collider* c : riders) {
        attach(*c);
        markMoved(*c);
    }
}

}  // namespace minicade
