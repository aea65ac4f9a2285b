#pragma once
// A short-lived slash of a melee weapon: hurts the fighters it touches (never the player) with a
// fixed amount, or with the player's current weapon when damageValue is below 0.
#include "core/Colliderable.h"

namespace minicade {

class SlashLight : public Colliderable {
public:
    // Below 0: the damage of the player's current weapon, critical roll included.
    int damageValue = -1;
    double startTime = 0;
    // Seconds the slash lasts; the first clip's length when the slash has an animator.
    float timeLength = 0.3f;

    // The first clip's length when the slash has an animator, else timeLength; known before the
    // slash starts.
    float lifeLength() const;

    bool canDamage(Collider& coll) override;
    void damage(Collider& coll) override;

protected:
    void onStart() override;
};

}  // namespace minicade
