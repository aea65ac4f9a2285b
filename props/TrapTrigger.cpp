/*
 * Answers the player's entry by setting the trap's enemy chasing and starting a camera shake.
 */
#include "props/TrapTrigger.h"

#include "services/Util.h"
#include "enemies/Enemy.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"

namespace minicade {

void TrapTrigger::onContactEnter(Collider& other) {
    if (other.gameObject().name() != "Player") return;
    // Without a trap or its enemy, the shake still runs.
    if (trap)
        if (auto* enemy = trap->component<main::Enemy>()) enemy->enableChasing = true;
    startRoutine(Util::cameraShake("CameraImpulseSource"));
}

}  // namespace minicade
