/*
 * Each frame a walker moves toward its goal by a step taken from its speed. A push never moves it
 * directly: a routine rewrites that speed and restores it at the end. The hero's ability uses one
 * collider both as the area whose walkers it pushes and as its ready flag, so each use pushes
 * first and then starts the cooldown that disables it.
 */
#include "enemies/TapToDamageMovement.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "enemies/TapToDamageSensor.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade {

namespace {

const Vec3 kDefaultTarget{0, -0.75f, 0};

void collectRenderers(GameObject& o, std::vector<Ref<SpriteRenderer>>& out) {
    if (auto* r = o.component<SpriteRenderer>()) out.emplace_back(*r);
    for (Transform* child : o.transform().children()) collectRenderers(child->gameObject(), out);
}

}  // namespace

// Gathered once, so renderers added to the hierarchy later are not flipped.
void EnemyMovement::onCreate() { collectRenderers(gameObject(), spriteRenderers); }

void EnemyMovement::onFrame() {
    Vec3 goal = target ? target->transform().position() : kDefaultTarget;
    Vec3 here = transform().position();
    Vec3 to = goal - here;
    float distance = to.length();
    // A negative speed (a push-back) walks away from the goal.
    float step = speed * time().deltaTime();
    // A distance of 0 gives no direction and would divide by zero; a step that is not finite would
    // spoil the position. At distance 2, a step of 0.5 covers a quarter of the way, -0.5 backs off
    // as far, and 2 or more lands exactly on the goal.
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

// The routine is stopped before the speed is restored, as it would otherwise overwrite it on its
// next frame.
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
    for (double elapsed = 0; elapsed < duration; elapsed = time().unscaledTime() - start) {
        float share = curve ? curve(static_cast<float>(elapsed / duration)) : 1.f;
        // With s0 = 2 and strength 1, a share of 1 gives -2, 0.5 gives a standstill and 0 the
        // normal speed. Speed set elsewhere during a push is overwritten here.
        speed = s0 - strength * share * s0 * 2;
        co_await nextFrame();
    }
    speed = s0;
    pushing_ = false;
}

void PushBackHeroAbility::onStart() {
    _collider = gameObject().component<Collider>();
    if (!activationCause) activationCause = gameObject().component<Sensor>();
    if (activationCause) {
        // Remembers the sensor actually subscribed to, so onDestroy unsubscribes from that one
        // even if activationCause has been reassigned.
        listening_ = activationCause;
        listener_ = activationCause->SensorTriggered.addListener([this](const SensorSignal&) { Activate(); });
    }
    if (abilityVFX) abilityVFX->setActive(false);
    startCooldown();
}

void PushBackHeroAbility::onDestroy() {
    if (listening_) listening_->SensorTriggered.removeListener(listener_);
}

// Checked every frame rather than waited for in a routine, which a deactivation would end and
// leave the ability disabled for good.
void PushBackHeroAbility::onFrame() {
    if (_collider && !_collider->enabled() && time().time() >= readyAt_) _collider->enabled(true);
}

bool PushBackHeroAbility::ready() const { return _collider && _collider->enabled(); }

// Zero alone does not prove readiness: it is also returned without a collider, and once the time
// is up but onFrame has not yet enabled the collider.
float PushBackHeroAbility::cooldownLeft() const {
    if (ready() || !_collider) return 0;
    return static_cast<float>(std::max(0.0, readyAt_ - time().time()));
}

bool PushBackHeroAbility::Activate() {
    // This also guarantees the collider that pushWalkers dereferences unchecked.
    if (!ready()) return false;
    pushWalkers();
    ++uses_;
    if (abilityVFX) startRoutine(showEffect());
    startCooldown();
    return true;
}

void PushBackHeroAbility::startCooldown() {
    readyAt_ = time().time() + cooldownDuration;
    if (_collider) _collider->enabled(false);
}

int PushBackHeroAbility::pushWalkers() {
    std::array<Collider*, 128> hits{};
    int n = engine().system<PhysicsWorld>().overlapCollider(*_collider, {}, hits);
    int pushed = 0;
    for (int i = 0; i < n; ++i)
        if (auto* walker = hits[static_cast<size_t>(i)]->gameObject().componentInParent<EnemyMovement>()) {
            walker->PushBack(duration, strength, speedChangeCurve);
            ++pushed;
        }
    return pushed;
}

Routine PushBackHeroAbility::showEffect() {
    abilityVFX->setActive(true);
    co_await wait(duration);
    // Checked again because the effect object may have been destroyed during the wait.
    if (abilityVFX) abilityVFX->setActive(false);
}

}  // namespace minicade
