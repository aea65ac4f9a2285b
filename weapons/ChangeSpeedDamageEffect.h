#pragma once
// The slow-down a projectile (the ice arrow) puts on what it hits: the target's speed times
// changeSpeedRatio and its tint `color` for `duration` seconds. The slow-down runs on the game
// manager, so it outlives the projectile and this effect.
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "weapons/DamageEffect.h"

namespace minicade {

class Mover;

class ChangeSpeedDamageEffect : public main::DamageEffect {
public:
    float changeSpeedRatio = 1;
    float duration = 4;
    Color color = Color::white();
    // The first target's normal tint, restored on every target this effect slows.
    Color spriteOriginalColor = Color::white();
    bool hasSpriteOriginalColor = false;

    void trigger(Collider& coll) override;
    // Slow, wait, restore. Takes what it needs by value: the effect may be gone when it ends.
    static Routine changeSpeed(Ref<Mover> mover, float ratio, float duration, Color color, Color originalColor);
};

}  // namespace minicade
