/*
 * Looks up the animator before starting the routine that fires its "start" trigger after the
 * delay; a trap without an animator skips the trigger.
 */
#include "props/Trap.h"

#include "platform/GameObject.h"
#include "platform/render/Animator.h"

namespace minicade {

void Trap::onStart() {
    EnemyHitBox::onStart();
    animator = gameObject().component<minicade::Animator>();
    startRoutine(StartTrap());
}

Routine Trap::StartTrap() {
    co_await wait(lateToStart);
    if (animator) animator->setTrigger("start");
}

}  // namespace minicade
