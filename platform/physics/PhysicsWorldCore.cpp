// The physics world's own setup and its simulation: the Box2D world, its step, and the settings
// of which layers collide and of gravity.
#include "platform/physics/detail/PhysicsWorldCore.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/detail/Box2DBridge.h"
#include "platform/physics/detail/ColliderPiece.h"
#include "platform/physics/detail/Poses.h"

namespace minicade {

namespace {

constexpr int kVelocityIterations = 8, kPositionIterations = 3;

Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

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

// ---------------------------------------------------------------- the step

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

}  // namespace minicade
