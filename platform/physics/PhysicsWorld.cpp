/*
 * Passes each call of the public physics interface on to the PhysicsWorldCore that core_ owns, so
 * that code including the public header never sees Box2D. Nothing is checked or changed on the
 * way: arguments and results go through as they are, and the rules for bad input are kept in the
 * core. The queries share the core's scratch lists and stamps, and even the casts write to them.
 * Within a frame physicsStep moves the bodies and updates trigger contacts, and frameEnd then
 * picks up transforms written after it.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/PhysicsWorldCore.h"

namespace minicade {

PhysicsWorld::PhysicsWorld(Engine& engine) : core_(std::make_unique<PhysicsWorldCore>(engine)) {}
// Defined here and not in the header, because destroying the unique_ptr needs the complete
// PhysicsWorldCore, which the header only declares.
PhysicsWorld::~PhysicsWorld() = default;

int PhysicsWorld::overlapCollider(const Collider& collider, const ContactFilter& filter,
                                  std::span<Collider*> results) {
    return core_->overlapCollider(collider, filter, results);
}

int PhysicsWorld::overlapPoint(Vec2 point, const ContactFilter& filter, std::span<Collider*> results) {
    return core_->overlapPoint(point, filter, results);
}

// With room for a single result, the core keeps the match with the lowest instance id, not the
// nearest; null means no match.
Collider* PhysicsWorld::overlapPoint(Vec2 point, const ContactFilter& filter) {
    return core_->overlapPoint(point, filter);
}

int PhysicsWorld::overlapCircle(Vec2 center, float radius, const ContactFilter& filter,
                                std::span<Collider*> results) {
    return core_->overlapCircle(center, radius, filter, results);
}

Collider* PhysicsWorld::overlapCircle(Vec2 center, float radius, const ContactFilter& filter) {
    return core_->overlapCircle(center, radius, filter);
}

int PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter& filter,
                             std::span<Collider*> results) {
    return core_->overlapBox(center, size, angleDegrees, filter, results);
}

Collider* PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter& filter) {
    return core_->overlapBox(center, size, angleDegrees, filter);
}

int PhysicsWorld::overlapArea(Rect area, const ContactFilter& filter, std::span<Collider*> results) {
    return core_->overlapArea(area, filter, results);
}

bool PhysicsWorld::mayTouch(Rect area, const ContactFilter& filter) { return core_->mayTouch(area, filter); }

// The strict tests are static: they compare rectangles alone, so they need no world and bring no
// moved transforms up to date first.
bool PhysicsWorld::overlapAreaStrict(Rect a, Rect b) { return PhysicsWorldCore::overlapAreaStrict(a, b); }

bool PhysicsWorld::overlapAreaStrict(const Collider& a, const Collider& b) {
    return PhysicsWorldCore::overlapAreaStrict(a, b);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    return core_->raycast(origin, direction, distance, layerMask);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                                const ContactFilter& filter) {
    return core_->raycast(origin, direction, distance, filter);
}

std::optional<RaycastHit> PhysicsWorld::boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                                float distance, uint32_t layerMask) {
    return core_->boxCast(origin, size, angleDegrees, direction, distance, layerMask);
}

std::optional<RaycastHit> PhysicsWorld::boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                                float distance, const ContactFilter& filter) {
    return core_->boxCast(origin, size, angleDegrees, direction, distance, filter);
}

std::optional<RaycastHit> PhysicsWorld::circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   uint32_t layerMask) {
    return core_->circleCast(origin, radius, direction, distance, layerMask);
}

// Works in both directions, so the order of the layers does not matter. A layer out of range logs
// an error and changes nothing, while layersCollide answers true for one.
void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    core_->ignoreLayerCollision(layerA, layerB, ignore);
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const { return core_->layersCollide(layerA, layerB); }
Vec2 PhysicsWorld::gravity() const { return core_->gravity(); }
// A gravity that is not finite is dropped and the old one stays.
void PhysicsWorld::gravity(Vec2 g) { core_->gravity(g); }
void PhysicsWorld::syncTransforms() { core_->syncTransforms(); }
int PhysicsWorld::colliderCount() const { return core_->colliderCount(); }
int PhysicsWorld::triggerContactCount() const { return core_->triggerContactCount(); }
void PhysicsWorld::physicsStep(float dt) { core_->physicsStep(dt); }
void PhysicsWorld::frameEnd() { core_->frameEnd(); }

}  // namespace minicade
