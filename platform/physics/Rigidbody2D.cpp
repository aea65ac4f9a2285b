/*
 * Holds a body's settings and velocities in fields and passes them to a Box2D body while there is
 * one. Setters store the value first, then hand it on; the velocity, mass and position getters ask
 * the live body and otherwise fall back on the field, zero or the transform. Activation adds the
 * object to the PhysicsWorld, deactivation removes it.
 */
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace minicade {

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::velocity(Vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
        Log::warning("body '{0}': velocity ({1}, {2}) ignored", name(), v.x, v.y);
        return;
    }
    velocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

// Degrees here, radians in Box2D: 180 is stored as 180 and passed on as about 3.14.
void Rigidbody2D::angularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::bodyType(BodyType t) {
    type_ = t;
    applySettings();
}

void Rigidbody2D::gravityScale(float g) {
    gravityScale_ = g;
    applySettings();
}

void Rigidbody2D::fixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    applySettings();
}

void Rigidbody2D::linearDrag(float drag) {
    linearDrag_ = drag;
    applySettings();
}

float Rigidbody2D::mass() const { return body_ ? body_->GetMass() : 0.f; }

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::applySettings() {
    if (!body_) return;
    // Any type but Dynamic becomes kinematic.
    body_->SetType(type_ == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody);
    body_->SetGravityScale(gravityScale_);
    body_->SetFixedRotation(fixedRotation_);
    body_->SetLinearDamping(linearDrag_);
}

void Rigidbody2D::onActivate() { engine().system<PhysicsWorld>().addBody(*this); }

void Rigidbody2D::onDeactivate() {
    if (world_) {
        // Must come before removeBody: the fields hold the last value set or saved, not what the
        // simulation has made of it since.
        velocity_ = velocity();
        angularVelocity_ = angularVelocity();
        world_->removeBody(*this);
    }
}

}  // namespace minicade
