// What shows of an enemy: the birth sequence, the state indicator and the off-screen culling.
#include "services/Util.h"
#include "enemies/Enemy.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/DropShadow.h"

namespace minicade::main {

namespace {
constexpr float kCullInterval = 0.1f;
constexpr float kCullMargin = 0.1f;

void showBody(GameObject& o, bool on) {
    if (auto* shadow = o.component<DropShadow>()) shadow->enabled(on);
    if (auto* collider = o.component<minicade::BoxCollider>()) collider->enabled(on);
}
}  // namespace

float hitPointRatio(const Fighter& fighter) {
    int max = fighter.maxHitPoint();
    // A maximum of 0 gives 0 instead of a division by zero.
    return max > 0 ? static_cast<float>(fighter.hitPoint()) / static_cast<float>(max) : 0.f;
}

// Invisible and without a collider for 2 s, then 1 s more before it behaves.
Routine Enemy::enemyBirth() {
    if (spriteRenderer) spriteRenderer->enabled(false);
    // While this is false and beingBorn_ is true, cull leaves sprite, shadow and collider alone;
    // otherwise its next pass would reveal an enemy on screen before its birth is over.
    spriteRendererEnabledOriginal = false;
    showBody(gameObject(), false);
    enableBehave = false;
    beingBorn_ = true;
    co_await wait(2);
    beingBorn_ = false;
    if (birthParticle) birthParticle->stop();
    if (spriteRenderer) spriteRenderer->enabled(true);
    spriteRendererEnabledOriginal = true;
    showBody(gameObject(), true);
    co_await wait(1);
    enableBehave = true;
}

void Enemy::OpenStateSprite() {
    if (!enemyStateSprite) return;
    // 20 of 50 hit points is 0.4 and picks sprite 1; exactly half still picks sprite 0.
    size_t pick = hitPointRatio(*this) < 0.5f ? 1 : 0;
    if (pick < stateSprites.size() && stateSprites[pick]) enemyStateSprite->sprite(stateSprites[pick]);
    enemyStateSprite->enabled(true);
}

void Enemy::CloseStateSprite() {
    if (enemyStateSprite) enemyStateSprite->enabled(false);
}

Routine Enemy::disableWhenOutOfScreen() {
    co_await wait(1);
    // Ends with the enemy's life, so an enemy that is revived needs this routine started again.
    while (isAlive) {
        cull(Util::isOutOfScreen(transform().position(), kCullMargin));
        co_await wait(kCullInterval);
    }
}

void Enemy::cull(bool out) {
    // Looked up until found, then kept for later passes.
    if (!dropShadow)
        if (auto* shadow = gameObject().component<DropShadow>()) dropShadow = shadow->shadow;
    if (!beingBorn_) {
        // The shadow is switched only when its state is wrong: active while out, or inactive while
        // in view.
        if (dropShadow && dropShadow->activeSelf() == out) dropShadow->setActive(!out);
        if (BoxCollider) BoxCollider->enabled(!out);
    }
    // The stored flags keep a return to the screen from switching on an animator or sprite that is
    // meant to be off.
    if (animator && animatorEnabledOriginal) animator->enabled(!out);
    if (spriteRenderer && spriteRendererEnabledOriginal) spriteRenderer->enabled(!out);
    if (hitBox) hitBox->enabled(!out);
}

}  // namespace minicade::main
