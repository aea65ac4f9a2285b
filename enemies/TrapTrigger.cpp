/*
 * When the object named "Player" makes contact, lets the trapped enemy chase and shakes the
 * camera, which happens even without a trap.
 */
#include "enemies/TrapTrigger.h"

#include "core/Util.h"
#include "enemies/Enemy.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"

namespace minicade {

namespace {

// The enemy's chase switch, once the enemy has one.
template <class E>
void enableChasing(E& enemy) {
    // The type has to be a template parameter: only then does a missing member make the test false
    // instead of failing to compile.
    if constexpr (requires { enemy.enableChasing = true; }) enemy.enableChasing = true;
}

}  // namespace

void TrapTrigger::onContactEnter(Collider& other) {
    if (other.gameObject().name() != "Player") return;
    if (trap)
        if (auto* enemy = trap->component<main::Enemy>()) enableChasing(*enemy);
    startRoutine(Util::cameraShake("CameraImpulseSource"));
}

}  // namespace minicade
