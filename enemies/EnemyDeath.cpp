// The enemy's death: counting it, the dying routine with the optional boss camera and slow motion,
// then respawn, the pool or destruction. Also the cut-scene bookkeeping shared with stage changes.
#include "core/GameManager.h"
#include "core/RunContext.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "platform/Engine.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade::main {

namespace {
constexpr int kCutScenePriorityRaise = 2;
constexpr float kDeathTimeScale = 0.2f;
constexpr float kDeathSlowDown = 0.5f;
}  // namespace

void Enemy::Death(bool) {
    if (!isAlive) return;
    Fighter::Death(false);
    died.invoke();
    if (GameManager* game = RunContext::gameOf(engine())) {
        if (increasePlayerExpAfterDeath) game->GrantXP(xpValue);
        game->killCount(game->killCount() + 1);  // also refreshes the HUD
    }
    if (animator) animator->setTrigger("die");
    startRoutine(dying());
}

Routine Enemy::dying() {
    isAlive = false;
    if (hitBox) hitBox->enabled(false);
    if (BoxCollider) BoxCollider->enabled(false);
    CloseStateSprite();
    const bool cutScene = enableBoosCameraCutScene;
    if (cutScene) beginCutScene(kDeathTimeScale);
    co_await wait(kDeathSlowDown);
    if (cutScene) endCutScene();
    co_await wait(waitSeconds(deathDestroyDelay));
    if (canRespawn) {
        if (spriteRenderer) spriteRenderer->enabled(false);
        startRoutine(WaitingForRespawn());
    } else {
        removeFromPlay();
    }
}

// The culling routine ended at the death and is not started again.
Routine Enemy::WaitingForRespawn() {
    co_await wait(waitSeconds(timeToRespawn));
    isAlive = true;
    if (hitBox) hitBox->enabled(true);
    if (BoxCollider) BoxCollider->enabled(true);
    if (spriteRenderer) spriteRenderer->enabled(true);
    OpenStateSprite();
    hitPoint(maxHitPoint());
    transform().position(startingPosition);
}

void Enemy::removeFromPlay() {
    if (usePool && EnemySpawner::Instance) {
        EnemySpawner::Instance->releaseEnemyToPool(gameObject());
        return;
    }
    engine().destroy(gameObject());
}

void Enemy::beginCutScene(float timeScale) {
    GameManager* game = RunContext::gameOf(engine());
    VirtualCamera* camera = game ? game->scene().bossDeathCamera.get() : nullptr;
    if (camera) {
        camera->follow(&gameObject());
        camera->priority(camera->priority() + kCutScenePriorityRaise);
    }
    cutSceneCameras_.emplace_back(camera);
    engine().time().timeScale(timeScale);
}

// The game goes back to running (or stays paused if a pause screen holds it) only when the last
// open cut-scene of this enemy closes.
void Enemy::endCutScene() {
    if (cutSceneCameras_.empty()) return;
    if (VirtualCamera* camera = cutSceneCameras_.back().get())
        camera->priority(camera->priority() - kCutScenePriorityRaise);
    cutSceneCameras_.pop_back();
    if (!cutSceneCameras_.empty()) return;
    if (GameManager* game = RunContext::gameOf(engine())) game->restoreTimeScale();
    else engine().time().timeScale(1);
}

// An enemy switched off or destroyed in the middle of a cut-scene must not leave the game in slow
// motion or the view on the boss camera.
void Enemy::endAllCutScenes() {
    while (!cutSceneCameras_.empty()) endCutScene();
}

}  // namespace minicade::main
