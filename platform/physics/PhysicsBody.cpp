/*
 * Keeps a body's settings and velocities in its own fields and passes them to a solver body while
 * body_ is set. Without one, setters only store, and getters use the fields, the transform or, for
 * mass, zero. Angular velocity is in degrees here and in radians in the solver.
 */
#include "platform/physics/PhysicsBody.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Box2DBridge.h"
#include "platform/physics/detail/PhysicsWorldCore.h"

namespace minicade {

Vec2 PhysicsBody::velocity() const {
    // Once a solver body exists, stepping changes its velocity but not velocity_, which holds only
    // the last value stored.
    if (!body_) return velocity_;
    b2Vec2 v = solver(body_)->GetLinearVelocity();
    return {v.x, v.y};
}

void PhysicsBody::velocity(Vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
        Log::warning("body '{0}': velocity ({1}, {2}) ignored", name(), v.x, v.y);
        return;
    }
    velocity_ = v;
    if (body_) solver(body_)->SetLinearVelocity({v.x, v.y});
}

float PhysicsBody::angularVelocity() const {
    return body_ ? solver(body_)->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void PhysicsBody::angularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    // For example, 180 degrees per second reaches the solver as about 3.14 radians.
    if (body_) solver(body_)->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void PhysicsBody::bodyType(BodyType t) {
    type_ = t;
    applySettings();
}

void PhysicsBody::gravityScale(float g) {
    gravityScale_ = g;
    applySettings();
}

void PhysicsBody::fixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    applySettings();
}

void PhysicsBody::linearDrag(float drag) {
    linearDrag_ = drag;
    applySettings();
}

float PhysicsBody::mass() const { return body_ ? solver(body_)->GetMass() : 0.f; }

Vec2 PhysicsBody::position() const {
    if (!body_) return transform().position().xy();
    b2Vec2 p = solver(body_)->GetPosition();
    return {p.x, p.y};
}

void PhysicsBody::applySettings() {
    if (!body_) return;
    b2Body* body = solver(body_);
    body->SetType(type_ == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody);
    body->SetGravityScale(gravityScale_);
    // Box2D zeroes the body's spin when this flag changes, while angularVelocity_ keeps its stored
    // value.
    body->SetFixedRotation(fixedRotation_);
    body->SetLinearDamping(linearDrag_);
}

void PhysicsBody::onActivate() { engine().system<PhysicsWorld>().core().addBody(*this); }

void PhysicsBody::onDeactivate() {
    if (world_) {
        // Both velocities are copied before removeBody, while the getters can still read the
        // solver's current values.
        velocity_ = velocity();
        angularVelocity_ = angularVelocity();
        world_->removeBody(*this);
    }
}

}  // namespace minicade
