#pragma once
// An enemy's contact damage: while the player overlaps the hit box, every overlap check sends it a
// hit of `damage` pushing away from the box. The checks ignore the per-target limits of
// Colliderable; the player's own immunity decides how often a hit lands.
#include "core/Colliderable.h"

namespace minicade {

class EnemyHitBox : public Colliderable {
public:
    int damage = 1;
    float pushForce = 0;

    void OnCollide(Collider& coll) override;
};

}  // namespace minicade
