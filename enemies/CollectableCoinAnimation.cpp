/*
 * PlaySpawnAnimation only picks a random target around the coin's current position; onFrame then
 * does the moving, a little each frame, until the coin rests there.
 */
#include "enemies/CollectableCoinAnimation.h"

#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Animator.h"

namespace minicade {

void CoinAnimationController::onCreate() { _animator = gameObject().component<Animator>(); }

void CoinAnimationController::PlaySpawnAnimation() {
    if (!offsetOnSpawn) return;
    Random& random = engine().random();
    float angle = random.range(0.f, 2 * std::numbers::pi_v<float>);
    // With the default limits the coin ends between 0.5 and 1 unit from its drop point.
    float distance = random.range(minSpawnOffsetDistance, maxSpawnOffsetDistance);
    targetPosition = transform().position() + Vec3{std::cos(angle), std::sin(angle), 0} * distance;
    hasTarget_ = true;
}

void CoinAnimationController::PlayCollectedAnimation() {
    if (_animator) _animator->setBool("collected", true);
}

void CoinAnimationController::onFrame() {
    // Until a spawn animation sets a target the coin stays where it dropped.
    if (!hasTarget_) return;
    Vec3 here = transform().position();
    Vec3 to = targetPosition - here;
    float distance = to.length();
    float step = offsetSpeed * time().deltaTime();
    // A step that would overshoot lands exactly on the target. At speed 1 and a frame of 0.02
    // seconds, a coin 0.5 away moves to 0.48.
    transform().position(distance <= step || distance == 0 ? targetPosition : here + to * (step / distance));
}

}  // namespace minicade
