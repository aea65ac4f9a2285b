#include "core/Mover.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "skills/SkillLookup.h"

namespace minicade {

namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

float Mover::speedMultiple() const {
    return (1 + skillTotal(skills, "move_speed_percent")) * _speedMultiple;
}

void Mover::onStart() {
    Fighter::onStart();
    reset(false);
}

void Mover::reset(bool callParent) {
    if (callParent) Fighter::reset();
    BoxCollider = gameObject().component<minicade::BoxCollider>();
    originalSize = transform().localScale();
    // The base, not the effective speed: resetting to the effective speed would count the speed
    // skills twice from then on.
    originalSpeedMultiple = _speedMultiple;
}

void Mover::UpdateMotor(Vec3 input, float SPMultiple, float rotateAngle, float /*attack_freeze*/) {
    if (input.length() > 0) lastTryMoveDirection = input.xy();
    if (enableFreeze && frozenByRecentHits())
        moveDelta = {};
    else if (enableBehave)
        ownMotion(input, SPMultiple, rotateAngle);
    else
        moveDelta = {};
    moveAngle = std::atan2(moveDelta.y, moveDelta.x) * kRadToDeg;
    if (IsChangeFacingDirectionToMoveDirection()) faceMotion();
    applyPushBack();
    apply();
}

bool Mover::frozenByRecentHits() {
    double now = time().time();
    std::erase_if(recentDamages, [now](const Damag& d) { return now - d.damageTime > d.freezeTime; });
    return !recentDamages.empty();
}

void Mover::ownMotion(Vec3 input, float SPMultiple, float rotateAngle) {
    if (animator) animator->setBool("moving", input.length() > 0);
    Vec3 direction = input.normalized();
    Vec2 velocity = rotate(Vec2(direction.x * xSpeed, direction.y * ySpeed) * SPMultiple, rotateAngle);
    moveDelta = Vec3(velocity);
}

void Mover::faceMotion() {
    if (moveDelta.x > 0)
        transform().localScale(originalSize);
    else if (moveDelta.x < 0)
        transform().localScale({-originalSize.x, originalSize.y, originalSize.z});
}

void Mover::applyPushBack() {
    moveDelta += pushDirection;
    float recovery = std::isfinite(pushRecoverySpeed) ? std::clamp(pushRecoverySpeed, 0.f, 1.f) : 1.f;
    pushDirection = pushDirection * (1 - recovery);
}

void Mover::apply() {
    // A broken speed or push must not carry the mover off to NaN.
    if (!finite(moveDelta) || !finite(pushDirection)) {
        Log::warning("{0}: motor step with a non-finite velocity ignored", gameObject().name());
        moveDelta = pushDirection = {};
        return;
    }
    if (auto* body = gameObject().component<PhysicsBody>(); body && body->isActiveAndEnabled()) {
        body->velocity(moveDelta.xy());
        return;
    }
    float dt = time().deltaTime();
    CastBox box = castBox();
    Vec3 at = transform().position();
    const float dy = moveDelta.y * dt, dx = moveDelta.x * dt;
    box.clear = box.cast && !blockersNear(box, at.xy(), dx, dy);
    if (!moveUnlessBlocked(box, at, {0, 1}, dy)) pushDirection = {};
    if (!moveUnlessBlocked(box, at, {1, 0}, dx)) pushDirection = {};
    // Unparented, the steps were taken on `at` alone: one write puts the mover where both left it.
    if (!transform().parent()) transform().position(at);
}

Mover::CastBox Mover::castBox() const {
    const minicade::BoxCollider* box = BoxCollider.get();
    if (!box) return {};
    // The box as it stands in the world: scaled and offset with its object. A step moves the
    // mover without turning or scaling it, so this holds for both steps.
    Vec3 scale = transform().lossyScale();
    Vec2 size{box->size().x * std::abs(scale.x), box->size().y * std::abs(scale.y)};
    Vec2 offset = rotate({box->offset().x * scale.x, box->offset().y * scale.y}, transform().rotation());
    return {true, false, size, offset};
}

// The rectangle both steps sweep (vertical, then horizontal): a blocker that can stop either
// step reaches it.
bool Mover::blockersNear(const CastBox& box, Vec2 at, float dx, float dy) {
    Vec2 start = at + box.offset, middle = start + Vec2{0, dy}, end = middle + Vec2{dx, 0};
    Vec2 reach = box.size / 2;
    Vec2 lo{std::min({start.x, middle.x, end.x}) - reach.x, std::min({start.y, middle.y, end.y}) - reach.y};
    Vec2 hi{std::max({start.x, middle.x, end.x}) + reach.x, std::max({start.y, middle.y, end.y}) + reach.y};
    static const ContactFilter blocking = ContactFilter::layers(layerMask("Blocking"));
    return engine().system<PhysicsWorld>().mayTouch({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, blocking);
}

namespace {

// A cast that starts inside a collider reports its own origin as the point at distance 0; a box
// that merely touches the face reports the face.
bool startedInside(const RaycastHit& hit, Vec2 origin) { return hit.distance == 0 && hit.point == origin; }

}  // namespace

bool Mover::moveUnlessBlocked(const CastBox& box, Vec3& at, Vec2 axis, float amount) {
    Vec2 delta = axis * amount;
    if (box.clear) {
        hit.reset();  // what the cast would have found
    } else if (box.cast) {
        Vec2 origin = at.xy() + box.offset;
        float distance = std::abs(amount);
        Vec2 direction = amount < 0 ? -axis : axis;
        static const uint32_t blocking = layerMask("Blocking");
        hit = engine().system<PhysicsWorld>().boxCast(origin, box.size, 0, direction, distance, blocking);
        if (hit && hit->collider) {
            const Transform& other = hit->collider->transform();
            bool own = &other == &transform() || other.isChildOf(transform());
            // A box that already stands inside the blocker (placed or pushed there) is let go, so it
            // walks out instead of freezing in place for good.
            if (!own && !startedInside(*hit, origin)) return false;
        }
    }
    if (transform().parent()) {
        transform().translate(Vec3(delta));
        at = transform().position();
        return true;
    }
    // What a translation of a transform without a parent would hold: an equal position is kept.
    Vec3 next = at + Vec3(delta);
    if (!(next == at)) at = next;
    return true;
}

}  // namespace minicade
