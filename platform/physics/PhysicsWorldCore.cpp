#include "platform/physics/detail/PhysicsWorldCore.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/detail/Box2DBridge.h"
#include "platform/physics/detail/ColliderPiece.h"
#include "platform/physics/detail/ShapeTests.h"

namespace minicade {

namespace {

constexpr float kMaxCastDistance = 1e6f;
// How far inside an area a collider must reach to share a positive area with it.
constexpr float kStrictInset = 1e-4f;
constexpr int kVelocityIterations = 8, kPositionIterations = 3;

Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Read on every check of every moving collider, so root objects skip the parent chain.
ColliderPose poseOf(const Transform& t) {
    if (!t.parent()) {
        Vec3 p = t.localPosition(), s = t.localScale();
        return {{p.x, p.y}, t.localRotation(), {s.x, s.y}};
    }
    return {t.position().xy(), t.rotation(), t.lossyScale().xy()};
}

bool finite(const ColliderPose& p) { return finite(p.position) && finite(p.scale) && std::isfinite(p.rotation); }

float sanitizeDistance(float distance) {
    if (!(distance > 0)) return 0;
    return std::min(distance, kMaxCastDistance);
}

}  // namespace

// Decides which solid fixtures Box2D lets collide. Triggers never reach Box2D's contact solver:
// their contacts are kept by TriggerContacts.
class PhysicsWorldCore::SimulationFilter : public b2ContactFilter {
public:
    explicit SimulationFilter(PhysicsWorldCore& world) : world_(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        Collider* ca = colliderOf(a);
        Collider* cb = colliderOf(b);
        if (!ca || !cb) return true;
        if (&ca->gameObject() == &cb->gameObject()) return false;
        return world_.layersCollide(ca->gameObject().layer(), cb->gameObject().layer());
    }

private:
    PhysicsWorldCore& world_;
};

PhysicsWorldCore::PhysicsWorldCore(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      simulationFilter_(std::make_unique<SimulationFilter>(*this)) {
    world_->SetContactFilter(simulationFilter_.get());
    world_->SetAutoClearForces(false);  // no forces are ever applied; spares a pass over all bodies
    std::fill(std::begin(collisionMasks_), std::end(collisionMasks_), kAllLayers);
}

PhysicsWorldCore::~PhysicsWorldCore() {
    for (Collider* c : colliders_) {
        c->gameObject().physicsColliders_.clear();
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->fixtures_.clear();
        c->pieces_.clear();
        c->indexSlot_ = {};
        c->bodyComponent_ = nullptr;
    }
    for (PhysicsBody* b : bodies_) {
        b->gameObject().physicsBodies_.clear();
        b->world_ = nullptr;
        b->body_ = nullptr;
        b->attached_.clear();
    }
}

// ---------------------------------------------------------------- membership

void PhysicsWorldCore::addCollider(Collider& c) {
    if (c.world_) return;
    c.world_ = this;
    c.worldIndex_ = colliders_.size();
    colliders_.push_back(&c);
    c.gameObject().physicsColliders_.push_back(&c);
    c.transform_ = &c.transform();
    Collider::Pose pose = poseOf(*c.transform_);
    c.pose_ = finite(pose) ? pose : Collider::Pose{};
    c.contactBody_ = c.gameObject().componentInParent<PhysicsBody>();
    attach(c);
    if (c.followsShapeRevision_) revisionWatchers_.push_back(&c);
    if (c.isTrigger()) ++triggerColliders_;
    markMoved(c);
}

void PhysicsWorldCore::removeCollider(Collider& c, bool notify) {
    if (c.world_ != this) return;
    if (c.isTrigger()) --triggerColliders_;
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

// ---------------------------------------------------------------- the pieces of a collider

void PhysicsWorldCore::attach(Collider& c) {
    PhysicsBody* rb = c.gameObject().component<PhysicsBody>();
    if (rb && rb->body_ && rb->world_ == this) {
        c.bodyComponent_ = rb;
        rb->attached_.push_back(&c);
    } else {
        c.bodyComponent_ = nullptr;
    }
    buildShapes(c);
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

void PhysicsWorldCore::buildShapes(Collider& c) {
    c.shapes_.clear();
    c.buildShapes(c.pose_.scale, c.shapes_);
    c.builtRevision_ = c.shapeRevision();
    c.pieces_.clear();
    for (const LocalShape& s : c.shapes_) c.pieces_.emplace_back(s);
    c.placement_ = placementOf(c.pose_.position, c.pose_.rotation * kDegToRad);
    if (!c.isTrigger()) buildFixtures(c);
    reindex(c);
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

// ---------------------------------------------------------------- following the transforms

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
    if ((pose == c.pose_ && !c.placedAhead_) || !finite(pose)) {
        if (!finite(pose) && !c.warnedBadPose_) {
            Log::error("collider on '{0}' has a position that is not a number; it stays put", c.name());
            c.warnedBadPose_ = true;
        }
        if (rebuilt || relayered) markMoved(c);
        return rebuilt || relayered;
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

void PhysicsWorldCore::syncSubtree(GameObject& o) {
    for (PhysicsBody* body : o.physicsBodies_) syncBody(*body);
    int row = rowOfLayer(o.layer());
    for (Collider* collider : o.physicsColliders_) {
        if (!mayBeLate(*collider, row)) {
            sync(*collider);
        } else if (collider->lateIndex_ == SIZE_MAX) {  // else it waits already
            std::vector<Collider*>& list = late_[row];
            collider->lateIndex_ = list.size();
            collider->lateRow_ = row;
            list.push_back(collider);
            lateRows_ |= LayerRows{1} << row;
        }
    }
    for (Transform* child : o.transform().children()) syncSubtree(child->gameObject());
}

// Filed as a silent trigger under the layer it is on now (a collider moved to another layer is
// re-filed at once), with no shapes that change of themselves and no body to follow.
bool PhysicsWorldCore::mayBeLate(const Collider& c, int row) {
    return c.indexSlot_.group == ColliderGroup::SilentTrigger && c.indexSlot_.row == row && !c.followsShapeRevision_ &&
           !c.bodyComponent_;
}

void PhysicsWorldCore::syncLate(LayerRows rows) {
    LayerRows due = rows & lateRows_;
    while (due) {
        int row = __builtin_ctzll(due);
        due &= due - 1;
        std::vector<Collider*>& list = late_[row];
        // sync() takes each off the list, from the back, so nothing is moved under the loop.
        while (!list.empty()) sync(*list.back());
        lateRows_ &= ~(LayerRows{1} << row);
    }
}

void PhysicsWorldCore::unlinkLate(Collider& c) {
    if (c.lateIndex_ == SIZE_MAX) return;
    std::vector<Collider*>& list = late_[c.lateRow_];
    unlink(list, &Collider::lateIndex_, c);
    if (list.empty()) lateRows_ &= ~(LayerRows{1} << c.lateRow_);
    c.lateRow_ = -1;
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
    prepareStep();
    if (filter.useTriggers) syncLate(rowsOf(filter));
}

void PhysicsWorldCore::prepareStep() {
    syncMovedTransforms();
    for (size_t i = 0; i < revisionWatchers_.size(); ++i) sync(*revisionWatchers_[i]);
}

void PhysicsWorldCore::syncTransforms() { sweep(); }

void PhysicsWorldCore::physicsStep(float dt) {
    ++stepCount_;
    // Every transform write is reported (Engine::takeMovedTransforms), so only what moved is
    // brought up to date; the full sweep stays for syncTransforms().
    prepareStep();
    // Without a body there is nothing to simulate: colliders' own bodies are static, and Box2D
    // never pairs two of those. Their moves wait (staleBodies_) until a body takes part.
    if (!bodies_.empty()) {
        moveStaleBodies();
        world_->Step(dt, kVelocityIterations, kPositionIterations);
    }
    for (size_t i = 0; i < bodies_.size(); ++i) writeBack(*bodies_[i]);
    // Colliders on children of bodies moved with them: their parents' transforms were written.
    syncMovedTransforms();
    triggers_.update(*this, changed_);
}

// Box2D remembers every shape moved since its last step, and each shape removed searches that
// list. In frames without a step (a paused game) a step of zero length empties it; it only
// collects new contact pairs and moves nothing.
void PhysicsWorldCore::frameEnd() {
    syncMovedTransforms();  // so that moves of this frame are not lost to the next frame's queries
    if (stepCount_ == stepCountAtFrameEnd_ && !bodies_.empty()) {
        moveStaleBodies();
        world_->Step(0, 0, 0);
    }
    stepCountAtFrameEnd_ = stepCount_;
}

// ---------------------------------------------------------------- the simulation's settings

void PhysicsWorldCore::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::error("layer collision {0} / {1}: no such layer", a, b);
        return;
    }
    auto set = [&](int x, int y) {
        if (ignore) collisionMasks_[x] &= ~(1u << y);
        else collisionMasks_[x] |= 1u << y;
    };
    set(a, b);
    set(b, a);
    for (Collider* c : colliders_)
        for (SolverFixture* f : c->fixtures_) solver(f)->Refilter();
}

bool PhysicsWorldCore::layersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
    return (collisionMasks_[a] >> b) & 1u;
}

Vec2 PhysicsWorldCore::gravity() const { return fromB2(world_->GetGravity()); }
void PhysicsWorldCore::gravity(Vec2 g) {
    if (finite(g)) world_->SetGravity(toB2(g));
}

// ---------------------------------------------------------------- queries

LayerRows PhysicsWorldCore::rowsOf(const ContactFilter& filter) const {
    return filter.useLayerMask ? LayerRows{filter.layerMask} : kAllRows;
}

LayerRows PhysicsWorldCore::pairingRows(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return kAllRows;  // such layers collide with all
    return LayerRows{collisionMasks_[layer]} | (LayerRows{1} << kOtherLayersRow);
}

static uint8_t groupsOf(const ContactFilter& filter) { return filter.useTriggers ? kAllGroups : kSolidGroups; }

std::vector<PhysicsWorldCore::PieceRef>& PhysicsWorldCore::candidates(const b2AABB& box, LayerRows rows, uint8_t groups,
                                                              const Collider* exclude) {
    scratch_.clear();
    pieceRefs_.clear();
    uint64_t stamp = ++queryStamp_;
    index_.query(rows, groups, box, [&](const ColliderIndex::Entry& e) {
        Collider* c = e.collider;
        if (c == exclude) return;
        if (c->queryStamp_ != stamp) {
            c->queryStamp_ = stamp;
            scratch_.push_back(c);
        }
        pieceRefs_.push_back({c, e.piece});
    });
    return pieceRefs_;
}

std::vector<PhysicsWorldCore::PieceRef>& PhysicsWorldCore::rayCandidates(const b2RayCastInput& ray, LayerRows rows,
                                                                 uint8_t groups) {
    scratch_.clear();
    pieceRefs_.clear();
    uint64_t stamp = ++queryStamp_;
    index_.raycast(rows, groups, ray, [&](const ColliderIndex::Entry& e) {
        Collider* c = e.collider;
        if (c->queryStamp_ != stamp) {
            c->queryStamp_ = stamp;
            scratch_.push_back(c);
        }
        pieceRefs_.push_back({c, e.piece});
    });
    return pieceRefs_;
}

bool PhysicsWorldCore::firstHit(Collider& c) {
    if (c.hitStamp_ == queryStamp_) return false;
    c.hitStamp_ = queryStamp_;
    hits_.push_back(&c);
    return true;
}

int PhysicsWorldCore::report(std::vector<Collider*>& hits, std::span<Collider*> results) {
    size_t n = std::min(hits.size(), results.size());
    std::partial_sort_copy(hits.begin(), hits.end(), results.begin(), results.begin() + static_cast<std::ptrdiff_t>(n),
                           [](Collider* a, Collider* b) { return a->instanceId() < b->instanceId(); });
    return static_cast<int>(n);
}

int PhysicsWorldCore::overlapShape(const b2Shape& shape, const b2Transform& xf, const ContactFilter& filter,
                               std::span<Collider*> results) {
    prepareQuery(filter);
    hits_.clear();
    for (auto [c, i] : candidates(shapetest::bounds(shape, xf), rowsOf(filter), groupsOf(filter), nullptr))
        if (c->hitStamp_ != queryStamp_ &&
            shapetest::overlap(c->pieces_[static_cast<size_t>(i)].shape(), toB2(c->placement_), shape, xf))
            firstHit(*c);
    return report(hits_, results);
}

int PhysicsWorldCore::overlapCollider(const Collider& query, const ContactFilter& filter, std::span<Collider*> results) {
    if (query.world_ != this) return 0;
    prepareQuery(filter);
    placeForQuery(const_cast<Collider&>(query));
    if (query.pieces_.empty()) return 0;
    hits_.clear();
    const b2Transform queryAt = toB2(query.placement_);
    for (auto [c, i] : candidates(boundsOf(query), rowsOf(filter), groupsOf(filter), &query)) {
        if (c->hitStamp_ == queryStamp_) continue;
        const b2Shape& target = c->pieces_[static_cast<size_t>(i)].shape();
        const b2Transform targetAt = toB2(c->placement_);
        for (const ColliderPiece& mine : query.pieces_)
            if (shapetest::overlap(target, targetAt, mine.shape(), queryAt)) {
                firstHit(*c);
                break;
            }
    }
    return report(hits_, results);
}

int PhysicsWorldCore::overlapPoint(Vec2 point, const ContactFilter& filter, std::span<Collider*> results) {
    if (!finite(point)) return 0;
    prepareQuery(filter);
    b2AABB box;
    box.lowerBound = toB2(point - Vec2{shapetest::kTouchTolerance, shapetest::kTouchTolerance});
    box.upperBound = toB2(point + Vec2{shapetest::kTouchTolerance, shapetest::kTouchTolerance});
    hits_.clear();
    for (auto [c, i] : candidates(box, rowsOf(filter), groupsOf(filter), nullptr))
        if (c->hitStamp_ != queryStamp_ &&
            shapetest::containsPoint(c->pieces_[static_cast<size_t>(i)].shape(), toB2(c->placement_), point))
            firstHit(*c);
    return report(hits_, results);
}

Collider* PhysicsWorldCore::overlapPoint(Vec2 point, const ContactFilter& filter) {
    Collider* first = nullptr;
    return overlapPoint(point, filter, std::span<Collider*>(&first, 1)) ? first : nullptr;
}

int PhysicsWorldCore::overlapCircle(Vec2 center, float radius, const ContactFilter& filter, std::span<Collider*> results) {
    auto circle = LocalShape::circle({0, 0}, radius);
    if (!circle) return radius == 0 ? overlapPoint(center, filter, results) : 0;
    if (!finite(center)) return 0;
    b2CircleShape shape = shapetest::toCircle(*circle);
    return overlapShape(shape, b2Transform(toB2(center), b2Rot(0)), filter, results);
}

Collider* PhysicsWorldCore::overlapCircle(Vec2 center, float radius, const ContactFilter& filter) {
    Collider* first = nullptr;
    return overlapCircle(center, radius, filter, std::span<Collider*>(&first, 1)) ? first : nullptr;
}

int PhysicsWorldCore::overlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter& filter,
                             std::span<Collider*> results) {
    auto box = LocalShape::box({0, 0}, size / 2);
    if (!box || !finite(center) || !std::isfinite(angleDegrees)) return 0;
    b2PolygonShape shape = shapetest::toBox2D(*box);
    return overlapShape(shape, b2Transform(toB2(center), b2Rot(angleDegrees * kDegToRad)), filter, results);
}

Collider* PhysicsWorldCore::overlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter& filter) {
    Collider* first = nullptr;
    return overlapBox(center, size, angleDegrees, filter, std::span<Collider*>(&first, 1)) ? first : nullptr;
}

int PhysicsWorldCore::overlapArea(Rect area, const ContactFilter& filter, std::span<Collider*> results) {
    // Shrinking the area a little turns "touches" into "does not reach", so only colliders that
    // reach more than kStrictInset into it count.
    Vec2 size{std::abs(area.width) - 2 * kStrictInset, std::abs(area.height) - 2 * kStrictInset};
    if (!(size.x > 0) || !(size.y > 0)) return 0;
    return overlapBox(area.center(), size, 0, filter, results);
}

bool PhysicsWorldCore::overlapAreaStrict(Rect a, Rect b) {
    float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0;
}

bool PhysicsWorldCore::overlapAreaStrict(const Collider& a, const Collider& b) {
    return overlapAreaStrict(a.bounds(), b.bounds());
}

std::optional<RaycastHit> PhysicsWorldCore::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    return raycast(origin, direction, distance, ContactFilter::layers(layerMask));
}

std::optional<RaycastHit> PhysicsWorldCore::raycast(Vec2 origin, Vec2 direction, float distance,
                                                const ContactFilter& filter) {
    if (!finite(origin) || !finite(direction)) return std::nullopt;
    prepareQuery(filter);
    Vec2 dir = direction.normalized();
    distance = dir == Vec2{} ? 0.f : sanitizeDistance(distance);
    Vec2 end = origin + dir * distance;

    b2RayCastInput input;
    input.p1 = toB2(origin);
    input.p2 = toB2(distance > 0 ? end : origin + Vec2{shapetest::kTouchTolerance, 0});
    input.maxFraction = 1;
    std::optional<RaycastHit> best;
    auto better = [&](float d, const Collider& c) {
        return !best || d < best->distance || (d == best->distance && c.instanceId() < best->collider->instanceId());
    };
    for (auto [c, i] : rayCandidates(input, rowsOf(filter), groupsOf(filter))) {
        const b2Shape& shape = c->pieces_[static_cast<size_t>(i)].shape();
        const b2Transform xf = toB2(c->placement_);
        if (shapetest::containsPoint(shape, xf, origin)) {
            if (better(0, *c)) best = RaycastHit{c, origin, -dir, 0, 0, origin};
            continue;
        }
        if (distance <= 0) continue;
        auto hit = shapetest::raycast(shape, xf, origin, end);
        if (hit && better(hit->fraction * distance, *c))
            best = RaycastHit{c, hit->point, hit->normal, hit->fraction * distance, hit->fraction, hit->point};
    }
    return best;
}

std::optional<RaycastHit> PhysicsWorldCore::castShape(const b2Shape& shape, Vec2 origin, float angleDegrees,
                                                  Vec2 direction, float distance, const ContactFilter& filter) {
    if (!finite(origin) || !finite(direction) || !std::isfinite(angleDegrees)) return std::nullopt;
    prepareQuery(filter);
    Vec2 dir = direction.normalized();
    distance = dir == Vec2{} ? 0.f : sanitizeDistance(distance);
    b2Transform start(toB2(origin), b2Rot(angleDegrees * kDegToRad));
    b2Vec2 translation = toB2(dir * distance);
    b2Transform end(start.p + translation, start.q);
    b2AABB box = shapetest::bounds(shape, start);
    shapetest::grow(box, shapetest::bounds(shape, end));

    std::optional<RaycastHit> best;
    for (auto [c, i] : candidates(box, rowsOf(filter), groupsOf(filter), nullptr)) {
        auto contact =
            shapetest::cast(c->pieces_[static_cast<size_t>(i)].shape(), toB2(c->placement_), shape, start, translation);
        if (!contact) continue;
        float d = contact->fraction * distance;
        if (best && (d > best->distance || (d == best->distance && c->instanceId() > best->collider->instanceId())))
            continue;
        RaycastHit hit{c, contact->point, contact->normal, d, contact->fraction, origin + dir * d};
        if (contact->startedInside) {
            hit.point = origin;
            hit.normal = -dir;
        }
        best = hit;
    }
    return best;
}

std::optional<RaycastHit> PhysicsWorldCore::boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                                float distance, uint32_t layerMask) {
    return boxCast(origin, size, angleDegrees, direction, distance, ContactFilter::layers(layerMask));
}

std::optional<RaycastHit> PhysicsWorldCore::boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                                float distance, const ContactFilter& filter) {
    // Casts of one size follow each other (a crowd of movers of one kind, each casting twice a
    // step): the last size's shape is kept.
    if (!(size == castBoxSize_)) {
        castBoxSize_ = size;
        auto box = LocalShape::box({0, 0}, size / 2);
        castBox_ = box ? std::optional(shapetest::toBox2D(*box)) : std::nullopt;
    }
    if (!castBox_) return raycast(origin, direction, distance, filter);
    return castShape(*castBox_, origin, angleDegrees, direction, distance, filter);
}

std::optional<RaycastHit> PhysicsWorldCore::circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   uint32_t layerMask) {
    auto circle = LocalShape::circle({0, 0}, radius);
    if (!circle) return raycast(origin, direction, distance, layerMask);
    b2CircleShape shape = shapetest::toCircle(*circle);
    return castShape(shape, origin, 0, direction, distance, ContactFilter::layers(layerMask));
}

}  // namespace minicade
