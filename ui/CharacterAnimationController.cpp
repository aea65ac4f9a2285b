/*
 * Compares the position with the last one recorded, which starts as the position at creation, so
 * the comparison finds no move before the first step.
 */
#include "ui/CharacterAnimationController.h"

#include "platform/GameObject.h"
#include "platform/render/Animator.h"

namespace minicade {

void CharacterAnimationController::onCreate() {
    _animator = gameObject().component<Animator>();
    lastPosition = transform().position();
}

void CharacterAnimationController::onFrame() {
    if (!_animator) return;
    Vec3 position = transform().position();
    bool moving = position != lastPosition || alwaysRunning;
    _animator->setBool("isFollowing", moving);
    if (moving) lastPosition = position;
}

}  // namespace minicade
