/*
 * Moves a walker toward its goal each frame at `speed`, which a push-back routine rewrites for a
 * while. PushBack, endPush and the routine share baseSpeed_ and pushing_: the base is recorded
 * after a running push has been undone, and is restored whether a push runs out or is cut short. A
 * second component keeps its collider off until a cooldown has passed.
 */
#include "enemies/TapToDamageMovement.h"

#include <cmath>

#include "enemies/TapToDamageSensor.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade {

namespace {

const Vec3 kDefaultTarget{0, -0.75f, 0};

void collectRenderers(GameObject& o, std::vector<Ref<SpriteRenderer>>& out) {
    if (auto* r = o.component<SpriteRenderer>()) out.emplace_back(*r);
    for (Transform* child : o.transform().children()) collectRenderers(child->gameObject(), out);
}

}  // namespace

void EnemyMovement::onCreate() { collectRenderers(gameObject(), spriteRenderers); }

void EnemyMovement::onFrame() {
    Vec3 goal = target ? target->transform().position() : kDefaultTarget;
    Vec3 here = transform().position();
    Vec3 to = goal - here;
    float distance = to.length();
    // A negative speed (a push-back) walks away from the goal.
    float step = speed * time().deltaTime();
    // At the goal the distance is 0 and the division must not run; a non-finite step would spoil
    // the position for good. A step of 0.1 at distance 2 covers a twentieth of `to`, and a step
    // past the goal lands exactly on it.
    if (distance > 0 && std::isfinite(step))
        transform().position(step >= distance ? goal : here + to * (step / distance));
    if (target && goal.x < transform().position().x)
        for (auto& r : spriteRenderers)
            if (r) r->flipX(true);
}

// A second push must not record the slowed speed as the one to return to: the walker would keep
// it for good once the first push ends before the second.
void EnemyMovement::PushBack(float duration, float strength, SpeedCurve speedChangeCurve) {
    if (pushing_) endPush();
    baseSpeed_ = speed;
    pushing_ = true;
    push_ = startRoutine(pushBack(duration, strength, std::move(speedChangeCurve)));
}

void EnemyMovement::endPush() {
    push_.stop();
    speed = baseSpeed_;
    pushing_ = false;
}

void EnemyMovement::onDeactivate() {
    if (pushing_) endPush();
}

Routine EnemyMovement::pushBack(float duration, float strength, SpeedCurve curve) {
    float s0 = baseSpeed_;
    double start = time().unscaledTime();
    // A duration of zero or less skips the loop, so the division by it never happens and the speed
    // is simply restored.
    for (double elapsed = 0; elapsed < duration; elapsed = time().unscaledTime() - start) {
        float share = curve ? curve(static_cast<float>(elapsed / duration)) : 1.f;
        // With s0 = 2 and strength 1, a share of 0.5 gives 0 (standing still) and a share of 1
        // gives -2.
        speed = s0 - strength * share * s0 * 2;
        co_await nextFrame();
    }
    speed = s0;
    pushing_ = false;
}

void PushBackHeroAbility::onStart() {
    _collider = gameObject().component<Collider>();
    if (!activationCause) activationCause = gameObject().component<Sensor>();
    if (!_collider) return;
    _collider->enabled(false);
    startRoutine(cooldown());
}

Routine PushBackHeroAbility::cooldown() {
    co_await wait(cooldownDuration);
    if (_collider) _collider->enabled(true);
}

}  // namespace minicade
