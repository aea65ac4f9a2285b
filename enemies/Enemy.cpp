#include "enemies/Enemy.h"

#include "core/GameManager.h"
#include "enemies/EnemySpawner.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade::main {

void Enemy::chasingTargetLocalOffset(Vec3 offset) {
    if (!chasePlayer) chaseTargetPosition = transform().position() + offset;
    _chasingTargetLocalOffset = offset;
}

void Enemy::onCreate() {
    Mover::onCreate();
    templateSpeedMultiple_ = _speedMultiple;
    // The fighter takes its colours from the sprite at every reset, so the sprite's is the one kept.
    auto* sprite = gameObject().component<SpriteRenderer>();
    templateColor_ = sprite ? sprite->color() : spriteColor;
}

void Enemy::onStart() {
    Mover::onStart();
    startedOnce_ = true;
    reset(false);
}

void Enemy::reset(bool callParent) {
    if (callParent) Mover::reset(true);
    arm();
}

void Enemy::restoreTemplateState() {
    _speedMultiple = templateSpeedMultiple_;
    originalSpeedMultiple = templateSpeedMultiple_;
    spriteColor = spriteNormalColor = templateColor_;
    if (auto* sprite = gameObject().component<SpriteRenderer>()) sprite->color(templateColor_);
    striking = false;
    prepareStrike = false;
    currentStageIdx = 0;
}

bool Enemy::armed() const { return armedSinceActivation_; }

void Enemy::onDeactivate() {
    Mover::onDeactivate();
    armedSinceActivation_ = false;
    armedRoutines_.clear();
}

void Enemy::ensureArmed() {
    if (startedOnce_ && gameObject().activeInHierarchy() && !armed()) arm();
}

// Whatever armed the enemy before (its start, a pool reuse, a re-activation), the previous set
// is stopped first: exactly one set runs.
void Enemy::arm() {
    for (auto& r : armedRoutines_) r.stop();
    armedRoutines_.clear();
    armedSinceActivation_ = true;
    armRoutines();
}

void Enemy::addArmedRoutine(Routine routine) { armedRoutines_.push_back(startRoutine(std::move(routine))); }

void Enemy::Death(bool) {
    if (!isAlive) return;
    Fighter::Death(false);
    died.invoke();
    if (GameManager* game = GameManager::instance) {
        game->killCount(game->killCount() + 1);
        if (increasePlayerExpAfterDeath) game->GrantXP(xpValue);
    }
    removeFromPlay();
}

void Enemy::removeFromPlay() {
    if (usePool && EnemySpawner::Instance) {
        EnemySpawner::Instance->releaseEnemyToPool(gameObject());
        return;
    }
    engine().destroy(gameObject());
}

}  // namespace minicade::main
