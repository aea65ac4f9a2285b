#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/ShapeTests.h"

namespace minicade {

using shapetest::fromB2;
using shapetest::toB2;

namespace {

// Colliders that moved within this many steps are checked before every query.
constexpr uint64_t kHotSteps = 50;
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
class PhysicsWorld::SimulationFilter : public b2ContactFilter {
public:
    explicit SimulationFilter(PhysicsWorld& world) : world_(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        Collider* ca = colliderOf(a);
        Collider* cb = colliderOf(b);
        if (!ca || !cb) return true;
        if (&ca->gameObject() == &cb->gameObject()) return false;
        return world_.layersCollide(ca->gameObject().layer(), cb->gameObject().layer());
    }

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      triggerIndex_(std::make_unique<b2DynamicTree>()),
      simulationFilter_(std::make_unique<SimulationFilter>(*this)) {
    world_->SetContactFilter(simulationFilter_.get());
    world_->SetAutoClearForces(false);  // no forces are ever applied; spares a pass over all bodies
    std::fill(std::begin(collisionMasks_), std::end(collisionMasks_), kAllLayers);
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->fixtures_.clear();
        c->rigidbody_ = nullptr;
    }
    for (PhysicsBody* b : bodies_) {
        b->world_ = nullptr;
        b->body_ = nullptr;
        b->attached_.clear();
    }
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::addCollider(Collider& c) {
    if (c.world_) return;
    c.world_ = this;
    c.worldIndex_ = colliders_.size();
    colliders_.push_back(&c);
    c.transform_ = &c.transform();
    Collider::Pose pose = poseOf(*c.transform_);
    c.pose_ = finite(pose) ? pose : Collider::Pose{};
    c.contactBody_ = c.gameObject().componentInParent<PhysicsBody>();
    attach(c);
    if (c.followsShapeRevision_) revisionWatchers_.push_back(&c);
    if (c.isTrigger()) ++triggerColliders_;
    markMoved(c);
}

void PhysicsWorld::removeCollider(Collider& c, bool notify) {
    if (c.world_ != this) return;
    if (c.isTrigger()) --triggerColliders_;
    if (c.triggerProxy_ >= 0) triggerIndex_->DestroyProxy(c.triggerProxy_);
    c.triggerProxy_ = -1;
    detach(c);
    unlink(colliders_, &Collider::worldIndex_, c);
    removeHot(c);
    unlink(changed_, &Collider::changedIndex_, c);
    std::erase(revisionWatchers_, &c);
    c.world_ = nullptr;
    // Bookkeeping is done before anyone hears of it, so a listener may re-enable the collider.
    triggers_.removeAll(c, notify);
}

// Swap-removes `c` from a list whose members remember their place in `field`.
void PhysicsWorld::unlink(std::vector<Collider*>& list, size_t Collider::*field, Collider& c) {
    size_t index = c.*field;
    if (index < list.size() && list[index] == &c) {
        Collider* last = list.back();
        list[index] = last;
        last->*field = index;
        list.pop_back();
    }
    c.*field = SIZE_MAX;
}

void PhysicsWorld::rebuildShapes(Collider& c) {
    if (c.world_ != this) return;
    destroyFixtures(c);
    buildFixtures(c);
    markMoved(c);
}

void PhysicsWorld::contactsChanged(Collider& c) {
    if (c.world_ != this) return;
    updateTriggerIndex(c);
    if (c.reportsContacts_) markMoved(c);  // pairs it has now are found at the next step
    else triggers_.removeAll(c);
}

void PhysicsWorld::triggerChanged(Collider& c) {
    if (c.world_ != this) return;
    triggerColliders_ += c.isTrigger() ? 1 : -1;
    rebuildShapes(c);
}

void PhysicsWorld::addBody(PhysicsBody& b) {
    if (b.world_) return;
    const Transform& t = b.transform();
    PhysicsBody::Pose pose{t.position().xy(), t.rotation()};
    if (!finite(pose.position) || !std::isfinite(pose.rotation)) pose = {};
    b.world_ = this;
    b.worldIndex_ = bodies_.size();
    bodies_.push_back(&b);
    b2BodyDef def;
    def.type = b.type_ == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody;
    def.position = toB2(pose.position);
    def.angle = pose.rotation * kDegToRad;
    def.linearVelocity = toB2(b.velocity_);
    def.angularVelocity = b.angularVelocity_ * kDegToRad;
    def.fixedRotation = b.fixedRotation_;
    def.gravityScale = b.gravityScale_;
    def.linearDamping = b.linearDrag_;
    b.body_ = world_->CreateBody(&def);
    b.written_ = pose;
    // The colliders of its object move onto the body.
    for (Collider* c : b.gameObject().componentsOfType<Collider>())
        if (c->world_ == this && !c->rigidbody_) {
            detach(*c);
            attach(*c);
            markMoved(*c);
        }
    for (Collider* c : b.gameObject().componentsInChildren<Collider>(true))
        c->contactBody_ = c->gameObject().componentInParent<PhysicsBody>();
}

void PhysicsWorld::removeBody(PhysicsBody& b) {
    if (b.world_ != this) return;
    auto riders = b.attached_;
    for (Collider* c : riders) detach(*c);
    world_->DestroyBody(b.body_);
    b.body_ = nullptr;
    b.world_ = nullptr;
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

// ---------------------------------------------------------------- Box2D objects of a collider

void PhysicsWorld::attach(Collider& c) {
    PhysicsBody* rb = c.gameObject().component<PhysicsBody>();
    if (rb && rb->body_ && rb->world_ == this) {
        c.body_ = rb->body_;
        c.ownsBody_ = false;
        c.rigidbody_ = rb;
        rb->attached_.push_back(&c);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(c.pose_.position);
        def.angle = c.pose_.rotation * kDegToRad;
        c.body_ = world_->CreateBody(&def);
        c.ownsBody_ = true;
        c.rigidbody_ = nullptr;
    }
    buildFixtures(c);
}

void PhysicsWorld::detach(Collider& c) {
    if (!c.body_) return;
    destroyFixtures(c);
    if (c.ownsBody_) world_->DestroyBody(c.body_);
    if (c.rigidbody_) std::erase(c.rigidbody_->attached_, &c);
    c.body_ = nullptr;
    c.ownsBody_ = false;
    c.rigidbody_ = nullptr;
}

void PhysicsWorld::buildFixtures(Collider& c) {
    c.shapes_.clear();
    c.buildShapes(c.pose_.scale, c.shapes_);
    c.builtRevision_ = c.shapeRevision();
    for (const LocalShape& s : c.shapes_) {
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2FixtureDef def;
        if (s.kind == LocalShape::Kind::Circle) {
            circle = shapetest::toCircle(s);
            def.shape = &circle;
        } else {
            polygon = shapetest::toBox2D(s);
            def.shape = &polygon;
        }
        def.isSensor = c.isTrigger();
        def.density = 1;
        def.friction = 0;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixtures_.push_back(c.body_->CreateFixture(&def));
    }
}

void PhysicsWorld::destroyFixtures(Collider& c) {
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    c.fixtures_.clear();
}

// ---------------------------------------------------------------- following the transforms

bool PhysicsWorld::sync(Collider& c) {
    bool rebuilt = false;
    if (c.followsShapeRevision_ && c.shapeRevision() != c.builtRevision_) {
        destroyFixtures(c);
        buildFixtures(c);
        rebuilt = true;
    }
    Collider::Pose pose = poseOf(*c.transform_);
    if (pose == c.pose_ || !finite(pose)) {
        if (!finite(pose) && !c.warnedBadPose_) {
            Log::error("collider on '{0}' has a position that is not a number; it stays put", c.name());
            c.warnedBadPose_ = true;
        }
        if (rebuilt) markMoved(c);
        return rebuilt;
    }
    bool rescaled = pose.scale != c.pose_.scale;
    c.pose_ = pose;
    if (rescaled) {
        destroyFixtures(c);
        buildFixtures(c);
    }
    if (c.ownsBody_) c.body_->SetTransform(toB2(pose.position), pose.rotation * kDegToRad);
    else if (c.rigidbody_) syncBody(*c.rigidbody_);
    markMoved(c);
    return true;
}

// A body whose transform was moved by other code than the physics step jumps there.
void PhysicsWorld::syncBody(PhysicsBody& b) {
    const Transform& t = b.transform();
    PhysicsBody::Pose pose{t.position().xy(), t.rotation()};
    if (pose == b.written_ || !finite(pose.position) || !std::isfinite(pose.rotation)) return;
    b.written_ = pose;
    b.body_->SetTransform(toB2(pose.position), pose.rotation * kDegToRad);
    b.body_->SetAwake(true);
    for (Collider* c : b.attached_) markMoved(*c);
}

void PhysicsWorld::writeBack(PhysicsBody& b) {
    b2Vec2 p = b.body_->GetPosition();
    float degrees = b.fixedRotation_ ? b.written_.rotation : b.body_->GetAngle() * kRadToDeg;
    if (PhysicsBody::Pose{fromB2(p), degrees} == b.written_) return;
    Transform& t = b.transform();
    t.position({p.x, p.y, t.position().z});
    if (!b.fixedRotation_) t.rotation(degrees);
    // What the transform holds after the write, so the next check sees no outside move.
    b.written_ = {t.position().xy(), t.rotation()};
    for (Collider* c : b.attached_) {
        c->pose_.position = b.written_.position;
        c->pose_.rotation = b.written_.rotation;
        markMoved(*c);
    }
}

// Keeps the collider's box in the index of triggers, which lets solid colliders look for triggers
// without walking the whole world.
void PhysicsWorld::updateTriggerIndex(Collider& c) {
    if (!c.isTrigger() || !c.reportsContacts_ || c.fixtures_.empty()) {
        if (c.triggerProxy_ >= 0) triggerIndex_->DestroyProxy(c.triggerProxy_);
        c.triggerProxy_ = -1;
        return;
    }
    b2AABB box = shapetest::bounds(*c.fixtures_[0]->GetShape(), c.fixtures_[0]->GetBody()->GetTransform());
    for (b2Fixture* f : c.fixtures_) shapetest::grow(box, shapetest::bounds(*f->GetShape(), f->GetBody()->GetTransform()));
    if (c.triggerProxy_ < 0) {
        c.triggerProxy_ = triggerIndex_->CreateProxy(box, &c);
        return;
    }
    const b2AABB& old = triggerIndex_->GetFatAABB(c.triggerProxy_);
    b2Vec2 moved = box.GetCenter() - old.GetCenter();
    triggerIndex_->MoveProxy(c.triggerProxy_, box, moved);
}

void PhysicsWorld::markMoved(Collider& c) {
    if (c.isTrigger() || c.triggerProxy_ >= 0) updateTriggerIndex(c);
    c.hotUntil_ = stepCount_ + kHotSteps;
    if (c.hotIndex_ == SIZE_MAX) {
        c.hotIndex_ = hot_.size();
        hot_.push_back({&c, c.transform_, c.pose_});
    } else {
        hot_[c.hotIndex_].pose = c.pose_;
    }
    if (c.changedIndex_ == SIZE_MAX && c.reportsContacts_) {
        c.changedIndex_ = changed_.size();
        changed_.push_back(&c);
    }
}

void PhysicsWorld::pruneHot() {
    for (size_t i = hot_.size(); i-- > 0;)
        if (hot_[i].collider->hotUntil_ < stepCount_) removeHot(*hot_[i].collider);
}

void PhysicsWorld::removeHot(Collider& c) {
    size_t index = c.hotIndex_;
    c.hotIndex_ = SIZE_MAX;
    if (index >= hot_.size() || hot_[index].collider != &c) return;
    hot_[index] = hot_.back();
    hot_[index].collider->hotIndex_ = index;
    hot_.pop_back();
}

void PhysicsWorld::syncSubtree(GameObject& o) {
    for (auto& c : o.components())
        if (auto* body = dynamic_cast<PhysicsBody*>(c.get()); body && body->world_ == this) syncBody(*body);
    for (auto& c : o.components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->world_ == this) sync(*collider);
    for (Transform* child : o.transform().children()) syncSubtree(child->gameObject());
}

void PhysicsWorld::syncMovedTransforms() {
    for (Transform* t : engine_.takeMovedTransforms())
        if (t) syncSubtree(t->gameObject());
}

void PhysicsWorld::sweep() {
    engine_.takeMovedTransforms();  // everything is synced below
    for (size_t i = 0; i < bodies_.size(); ++i) syncBody(*bodies_[i]);
    for (size_t i = 0; i < colliders_.size(); ++i) sync(*colliders_[i]);
}

void PhysicsWorld::prepareQuery() {
    syncMovedTransforms();
    for (size_t i = 0; i < revisionWatchers_.size(); ++i) sync(*revisionWatchers_[i]);
}

void PhysicsWorld::syncTransforms() { sweep(); }

void PhysicsWorld::physicsStep(float dt) {
    ++stepCount_;
    // Every transform write is reported (Engine::takeMovedTransforms), so only what moved is
    // brought up to date; the full sweep stays for syncTransforms().
    prepareQuery();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (size_t i = 0; i < bodies_.size(); ++i) writeBack(*bodies_[i]);
    // Colliders on children of bodies moved with them.
    for (size_t i = 0; i < hot_.size(); ++i) sync(*hot_[i].collider);
    triggers_.update(*this, changed_);
    pruneHot();
}

// Box2D remembers every shape moved since its last step, and each shape removed searches that
// list. In frames without a step (a paused game) a step of zero length empties it; it only
// collects new contact pairs and moves nothing.
void PhysicsWorld::frameEnd() {
    syncMovedTransforms();  // so that moves of this frame are not lost to the next frame's queries
    if (stepCount_ == stepCountAtFrameEnd_) world_->Step(0, 0, 0);
    stepCountAtFrameEnd_ = stepCount_;
}

// ---------------------------------------------------------------- the simulation's settings

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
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
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
    return (collisionMasks_[a] >> b) & 1u;
}

Vec2 PhysicsWorld::gravity() const { return fromB2(world_->GetGravity()); }
void PhysicsWorld::gravity(Vec2 g) {
    if (finite(g)) world_->SetGravity(toB2(g));
}

// ---------------------------------------------------------------- queries

std::vector<Collider*>& PhysicsWorld::candidates(const b2AABB& box, const ContactFilter* filter,
                                                 const Collider* exclude, bool pairing) {
    // The filter is applied as the broadphase reports, so a crowd of colliders the query does
    // not want costs a layer test each and no more.
    struct Collect : b2QueryCallback {
        std::vector<Collider*>* out;
        const ContactFilter* filter;
        uint64_t stamp;
        bool ReportFixture(b2Fixture* f) override {
            Collider* c = colliderOf(f);
            if (c && c->queryStamp_ != stamp) {
                c->queryStamp_ = stamp;
                if (!filter || filter->accepts(*c)) out->push_back(c);
            }
            return true;
        }
    } collect;
    scratch_.clear();
    collect.out = &scratch_;
    collect.filter = filter;
    collect.stamp = ++queryStamp_;
    world_->QueryAABB(&collect, box);
    // Colliders that can never pair with `exclude` (TriggerContacts::eligible) are left out
    // before the sync: silent ones, and triggers without a body when it has none either.
    if (pairing && exclude) {
        bool bodiless = !exclude->contactBody_.get();
        std::erase_if(scratch_, [bodiless](Collider* c) {
            return !c->reportsContacts_ || (bodiless && c->isTrigger() && !c->contactBody_.get());
        });
    }
    return syncCandidates(nullptr, exclude);  // filtered above
}

std::vector<Collider*>& PhysicsWorld::triggerCandidates(const b2AABB& box, const Collider* exclude) {
    struct Collect {
        std::vector<Collider*>* out;
        const b2DynamicTree* tree;
        bool QueryCallback(int32 proxy) {
            out->push_back(static_cast<Collider*>(tree->GetUserData(proxy)));
            return true;
        }
    } collect{&scratch_, triggerIndex_.get()};
    scratch_.clear();
    triggerIndex_->Query(&collect, box);
    return syncCandidates(nullptr, exclude);
}

std::vector<Collider*>& PhysicsWorld::syncCandidates(const ContactFilter* filter, const Collider* exclude) {
    std::erase_if(scratch_, [&](Collider* c) { return c == exclude || (filter && !filter->accepts(*c)); });
    // The broadphase may hold a candidate where it was; test it where it is.
    for (Collider* c : scratch_) sync(*c);
    return scratch_;
}

bool PhysicsWorld::overlaps(const Collider& c, const b2Shape& shape, const b2Transform& xf) const {
    for (b2Fixture* f : c.fixtures_)
        if (shapetest::overlap(*f->GetShape(), f->GetBody()->GetTransform(), shape, xf)) return true;
    return false;
}

int PhysicsWorld::report(std::vector<Collider*>& hits, std::span<Collider*> results) {
    size_t n = std::min(hits.size(), results.size());
    std::partial_sort_copy(hits.begin(), hits.end(), results.begin(), results.begin() + static_cast<std::ptrdiff_t>(n),
                           [](Collider* a, Collider* b) { return a->instanceId() < b->instanceId(); });
    return static_cast<int>(n);
}

int PhysicsWorld::overlapShape(const b2Shape& shape, const b2Transform& xf, const ContactFilter& filter,
                               std::span<Collider*> results) {
    prepareQuery();
    std::vector<Collider*>& hits = hits_;
    hits.clear();
    for (Collider* c : candidates(shapetest::bounds(shape, xf), &filter, nullptr))
        if (overlaps(*c, shape, xf)) hits.push_back(c);
    return report(hits, results);
}

int PhysicsWorld::overlapCollider(const Collider& query, const ContactFilter& filter, std::span<Collider*> results) {
    if (query.world_ != this) return 0;
    prepareQuery();
    sync(const_cast<Collider&>(query));
    if (query.fixtures_.empty()) return 0;
    b2AABB box = shapetest::bounds(*query.fixtures_[0]->GetShape(), query.body_->GetTransform());
    for (b2Fixture* f : query.fixtures_) shapetest::grow(box, shapetest::bounds(*f->GetShape(), query.body_->GetTransform()));
    std::vector<Collider*>& hits = hits_;
    hits.clear();
    for (Collider* c : candidates(box, &filter, &query)) {
        bool hit = false;
        for (b2Fixture* f : query.fixtures_)
            if (!hit && overlaps(*c, *f->GetShape(), query.body_->GetTransform())) hit = true;
        if (hit) hits.push_back(c);
    }
    return report(hits, results);
}

int PhysicsWorld::overlapPoint(Vec2 point, const ContactFilter& filter, std::span<Collider*> results) {
    if (!finite(point)) return 0;
    prepareQuery();
    b2AABB box;
    box.lowerBound = toB2(point - Vec2{shapetest::kTouchTolerance, shapetest::kTouchTolerance});
    box.upperBound = toB2(point + Vec2{shapetest::kTouchTolerance, shapetest::kTouchTolerance});
    std::vector<Collider*>& hits = hits_;
    hits.clear();
    for (Collider* c : candidates(box, &filter, nullptr))
        for (b2Fixture* f : c->fixtures_)
            if (shapetest::containsPoint(*f->GetShape(), f->GetBody()->GetTransform(), point)) {
                hits.push_back(c);
                break;
            }
    return report(hits, results);
}

Collider* PhysicsWorld::overlapPoint(Vec2 point, const ContactFilter& filter) {
    Collider* first = nullptr;
    return overlapPoint(point, filter, std::span<Collider*>(&first, 1)) ? first : nullptr;
}

int PhysicsWorld::overlapCircle(Vec2 center, float radius, const ContactFilter& filter, std::span<Collider*> results) {
    auto circle = LocalShape::circle({0, 0}, radius);
    if (!circle) return radius == 0 ? overlapPoint(center, filter, results) : 0;
    if (!finite(center)) return 0;
    b2CircleShape shape = shapetest::toCircle(*circle);
    return overlapShape(shape, b2Transform(toB2(center), b2Rot(0)), filter, results);
}

Collider* PhysicsWorld::overlapCircle(Vec2 center, float radius, const ContactFilter& filter) {
    Collider* first = nullptr;
    return overlapCircle(center, radius, filter, std::span<Collider*>(&first, 1)) ? first : nullptr;
}

int PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter& filter,
                             std::span<Collider*> results) {
    auto box = LocalShape::box({0, 0}, size / 2);
    if (!box || !finite(center) || !std::isfinite(angleDegrees)) return 0;
    b2PolygonShape shape = shapetest::toBox2D(*box);
    return overlapShape(shape, b2Transform(toB2(center), b2Rot(angleDegrees * kDegToRad)), filter, results);
}

Collider* PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter& filter) {
    Collider* first = nullptr;
    return overlapBox(center, size, angleDegrees, filter, std::span<Collider*>(&first, 1)) ? first : nullptr;
}

int PhysicsWorld::overlapArea(Rect area, const ContactFilter& filter, std::span<Collider*> results) {
    // Shrinking the area a little turns "touches" into "does not reach", so only colliders that
    // reach more than kStrictInset into it count.
    Vec2 size{std::abs(area.width) - 2 * kStrictInset, std::abs(area.height) - 2 * kStrictInset};
    if (!(size.x > 0) || !(size.y > 0)) return 0;
    return overlapBox(area.center(), size, 0, filter, results);
}

bool PhysicsWorld::overlapAreaStrict(Rect a, Rect b) {
    float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0;
}

bool PhysicsWorld::overlapAreaStrict(const Collider& a, const Collider& b) {
    return overlapAreaStrict(a.bounds(), b.bounds());
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    return raycast(origin, direction, distance, ContactFilter::layers(layerMask));
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                                const ContactFilter& filter) {
    if (!finite(origin) || !finite(direction)) return std::nullopt;
    prepareQuery();
    Vec2 dir = direction.normalized();
    distance = dir == Vec2{} ? 0.f : sanitizeDistance(distance);
    Vec2 end = origin + dir * distance;

    struct Collect {
        std::vector<Collider*>* out;
        uint64_t stamp;
        const b2BroadPhase* broadPhase;
        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            Collider* c = colliderOf(proxy->fixture);
            if (c && c->queryStamp_ != stamp) {
                c->queryStamp_ = stamp;
                out->push_back(c);
            }
            return input.maxFraction;
        }
    };
    const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
    scratch_.clear();
    Collect collect{&scratch_, ++queryStamp_, &broadPhase};
    b2RayCastInput input;
    input.p1 = toB2(origin);
    input.p2 = toB2(distance > 0 ? end : origin + Vec2{shapetest::kTouchTolerance, 0});
    input.maxFraction = 1;
    broadPhase.RayCast(&collect, input);
    std::erase_if(scratch_, [&](Collider* c) { return !filter.accepts(*c); });
    for (Collider* c : scratch_) sync(*c);

    std::optional<RaycastHit> best;
    auto better = [&](float d, const Collider& c) {
        return !best || d < best->distance || (d == best->distance && c.instanceId() < best->collider->instanceId());
    };
    for (Collider* c : scratch_) {
        for (b2Fixture* f : c->fixtures_) {
            const b2Transform& xf = f->GetBody()->GetTransform();
            if (shapetest::containsPoint(*f->GetShape(), xf, origin)) {
                if (better(0, *c)) best = RaycastHit{c, origin, -dir, 0, 0, origin};
                continue;
            }
            if (distance <= 0) continue;
            auto hit = shapetest::raycast(*f->GetShape(), xf, origin, end);
            if (hit && better(hit->fraction * distance, *c))
                best = RaycastHit{c, hit->point, hit->normal, hit->fraction * distance, hit->fraction, hit->point};
        }
    }
    return best;
}

std::optional<RaycastHit> PhysicsWorld::castShape(const b2Shape& shape, Vec2 origin, float angleDegrees,
                                                  Vec2 direction, float distance, const ContactFilter& filter) {
    if (!finite(origin) || !finite(direction) || !std::isfinite(angleDegrees)) return std::nullopt;
    prepareQuery();
    Vec2 dir = direction.normalized();
    distance = dir == Vec2{} ? 0.f : sanitizeDistance(distance);
    b2Transform start(toB2(origin), b2Rot(angleDegrees * kDegToRad));
    b2Vec2 translation = toB2(dir * distance);
    b2Transform end(start.p + translation, start.q);
    b2AABB box = shapetest::bounds(shape, start);
    shapetest::grow(box, shapetest::bounds(shape, end));

    std::optional<RaycastHit> best;
    for (Collider* c : candidates(box, &filter, nullptr)) {
        for (b2Fixture* f : c->fixtures_) {
            auto contact = shapetest::cast(*f->GetShape(), f->GetBody()->GetTransform(), shape, start, translation);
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
    }
    return best;
}

std::optional<RaycastHit> PhysicsWorld::boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                                float distance, uint32_t layerMask) {
    return boxCast(origin, size, angleDegrees, direction, distance, ContactFilter::layers(layerMask));
}

std::optional<RaycastHit> PhysicsWorld::boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                                float distance, const ContactFilter& filter) {
    auto box = LocalShape::box({0, 0}, size / 2);
    if (!box) return raycast(origin, direction, distance, filter);
    b2PolygonShape shape = shapetest::toBox2D(*box);
    return castShape(shape, origin, angleDegrees, direction, distance, filter);
}

std::optional<RaycastHit> PhysicsWorld::circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   uint32_t layerMask) {
    auto circle = LocalShape::circle({0, 0}, radius);
    if (!circle) return raycast(origin, direction, distance, layerMask);
    b2CircleShape shape = shapetest::toCircle(*circle);
    return castShape(shape, origin, 0, direction, distance, ContactFilter::layers(layerMask));
}

}  // namespace minicade
