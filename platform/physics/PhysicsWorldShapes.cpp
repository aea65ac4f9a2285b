// The pieces of a collider: their outlines, their fixtures in the simulation for solid colliders,
// and their proxies in the index of colliders.
#include "platform/physics/detail/PhysicsWorldCore.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/detail/Box2DBridge.h"
#include "platform/physics/detail/ColliderPiece.h"
#include "platform/physics/detail/ShapeTests.h"

namespace minicade {

void PhysicsWorldCore::attach(Collider& c, bool index) {
    PhysicsBody* rb = c.gameObject().component<PhysicsBody>();
    if (rb && rb->body_ && rb->world_ == this) {
        c.bodyComponent_ = rb;
        rb->attached_.push_back(&c);
    } else {
        c.bodyComponent_ = nullptr;
    }
    buildShapes(c, index);
}

void PhysicsWorldCore::detach(Collider& c) {
    destroyShapes(c);
    unlink(staleBodies_, &Collider::staleBodyIndex_, c);
    if (c.ownsBody_ && c.body_) world_->DestroyBody(solver(c.body_));
    if (c.bodyComponent_) std::erase(c.bodyComponent_->attached_, &c);
    c.body_ = nullptr;
    c.ownsBody_ = false;
    c.bodyComponent_ = nullptr;
}

void PhysicsWorldCore::buildShapes(Collider& c, bool index) {
    c.shapes_.clear();
    c.buildShapes(c.pose_.scale, c.shapes_);
    c.builtRevision_ = c.shapeRevision();
    c.pieces_.clear();
    for (const LocalShape& s : c.shapes_) c.pieces_.emplace_back(s);
    c.placement_ = placementOf(c.pose_.position, c.pose_.rotation * kDegToRad);
    if (!c.isTrigger()) buildFixtures(c);
    if (index) reindex(c);
}

// The simulation's copy of a solid collider: fixtures on its body's Box2D body, or on a static
// body of its own at the collider's pose.
void PhysicsWorldCore::buildFixtures(Collider& c) {
    if (!c.body_) {
        if (c.bodyComponent_) {
            c.body_ = c.bodyComponent_->body_;
            c.ownsBody_ = false;
        } else {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = toB2(c.pose_.position);
            def.angle = c.pose_.rotation * kDegToRad;
            c.body_ = handleOf(world_->CreateBody(&def));
            c.ownsBody_ = true;
        }
    }
    for (const ColliderPiece& piece : c.pieces_) {
        b2FixtureDef def;
        def.shape = &piece.shape();
        def.density = 1;
        def.friction = 0;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixtures_.push_back(handleOf(solver(c.body_)->CreateFixture(&def)));
    }
}

void PhysicsWorldCore::destroyShapes(Collider& c) {
    for (ColliderPiece& piece : c.pieces_)
        if (piece.proxy >= 0) index_.remove(c.indexSlot_, piece.proxy);
    c.indexSlot_ = {};
    c.pieces_.clear();
    if (c.body_)
        for (SolverFixture* f : c.fixtures_) solver(c.body_)->DestroyFixture(solver(f));
    c.fixtures_.clear();
}

ColliderIndex::Slot PhysicsWorldCore::slotOf(const Collider& c) const {
    if (c.world_ != this || c.pieces_.empty()) return {};
    ColliderGroup group;
    if (!c.reportsContacts_) group = c.isTrigger() ? ColliderGroup::SilentTrigger : ColliderGroup::SilentSolid;
    else if (!c.isTrigger()) group = ColliderGroup::Solid;
    else group = c.contactBody_.get() ? ColliderGroup::TriggerOnBody : ColliderGroup::LooseTrigger;
    return {rowOfLayer(c.gameObject().layer()), group};
}

b2AABB PhysicsWorldCore::boundsOf(const Collider& c) const {
    const b2Transform xf = toB2(c.placement_);
    b2AABB box = shapetest::bounds(c.pieces_[0].shape(), xf);
    for (size_t i = 1; i < c.pieces_.size(); ++i) shapetest::grow(box, shapetest::bounds(c.pieces_[i].shape(), xf));
    return box;
}

namespace {

// How far the box the index keeps reaches beyond a piece, and how many looks of its drift ahead.
constexpr float kIndexMargin = 0.1f;
constexpr float kIndexLookAhead = 20;
// A jump (a pooled object taken elsewhere, a teleport) would otherwise leave a huge box behind
// that every query meets until the piece leaves it.
constexpr float kMaxLookAhead = 4;

b2AABB indexBox(const b2AABB& piece, b2Vec2 drift) {
    b2AABB box = piece;
    b2Vec2 margin(kIndexMargin, kIndexMargin);
    box.lowerBound -= margin;
    box.upperBound += margin;
    b2Vec2 ahead = kIndexLookAhead * drift;
    ahead.x = std::clamp(ahead.x, -kMaxLookAhead, kMaxLookAhead);
    ahead.y = std::clamp(ahead.y, -kMaxLookAhead, kMaxLookAhead);
    (ahead.x < 0 ? box.lowerBound.x : box.upperBound.x) += ahead.x;
    (ahead.y < 0 ? box.lowerBound.y : box.upperBound.y) += ahead.y;
    return box;
}

}  // namespace

void PhysicsWorldCore::reindex(Collider& c) {
    ColliderIndex::Slot slot = slotOf(c);
    const b2Transform xf = toB2(c.placement_);
    if (slot != c.indexSlot_) {
        for (ColliderPiece& piece : c.pieces_)
            if (piece.proxy >= 0) index_.remove(c.indexSlot_, piece.proxy);
        c.indexSlot_ = slot;
        for (size_t i = 0; i < c.pieces_.size(); ++i) {
            ColliderPiece& piece = c.pieces_[i];
            piece.proxy = -1;
            if (!slot.valid()) continue;
            piece.indexed = indexBox(shapetest::bounds(piece.shape(), xf), {0, 0});
            piece.proxy = index_.add(slot, piece.indexed, {&c, static_cast<int>(i)});
        }
        c.indexedAt_ = c.pose_.position;
        c.drift_ = {};
        return;
    }
    if (!slot.valid()) return;
    // Smoothed, so that a mover whose steps along x and along y are looked at apart (moved along
    // one axis, queried, moved along the other) still has boxes reaching ahead along both.
    c.drift_ = 0.5f * c.drift_ + 0.5f * (c.pose_.position - c.indexedAt_);
    c.indexedAt_ = c.pose_.position;
    for (ColliderPiece& piece : c.pieces_) {
        b2AABB now = shapetest::bounds(piece.shape(), xf);
        if (piece.indexed.Contains(now)) continue;
        piece.indexed = indexBox(now, toB2(c.drift_));
        index_.move(slot, piece.proxy, piece.indexed, {0, 0});
    }
}

}  // namespace minicade
