/*
 * Slows and tints the target of a hit, then puts speed and colours back. trigger needs both a
 * Mover on the target and a game manager, on which it starts changeSpeed with copies of the
 * settings.
 */
#include "weapons/ChangeSpeedDamageEffect.h"

#include "core/GameManager.h"
#include "core/Mover.h"
#include "core/RunContext.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade {

void ChangeSpeedDamageEffect::trigger(Collider& coll) {
    Mover* mover = coll.gameObject().component<Mover>();
    GameManager* game = RunContext::gameOf(engine());
    if (!mover || !game) return;
    // Recorded once: changeSpeed overwrites spriteNormalColor, so a second hit on a slowed target
    // would record the tint instead.
    if (!hasSpriteOriginalColor) {
        spriteOriginalColor = mover->spriteNormalColor;
        hasSpriteOriginalColor = true;
    }
    game->startRoutine(changeSpeed(Ref<Mover>(mover), changeSpeedRatio, duration, color, spriteOriginalColor));
}

Routine ChangeSpeedDamageEffect::changeSpeed(Ref<Mover> mover, float ratio, float duration, Color color,
                                              Color originalColor) {
    if (!mover) co_return;
    mover->setSpeedByRatio(ratio);
    if (auto* sprite = mover->gameObject().component<SpriteRenderer>()) sprite->color(color);
    mover->spriteColor = color;
    mover->spriteNormalColor = color;
    co_await wait(duration);
    // The target may have gone during the wait; then nothing is left to restore.
    if (!mover) co_return;
    Log::debug("{0} speed change to normal", mover->gameObject().name());
    mover->setSpeedByRatio(1);
    if (auto* sprite = mover->gameObject().component<SpriteRenderer>()) sprite->color(Color::white());
    mover->spriteColor = originalColor;
    mover->spriteNormalColor = originalColor;
}

}  // namespace minicade
