#pragma once
// A healing fountain: heals the living player who stands in it, healingAmount at a time, at most
// once per healCoolDown seconds, until healingTotal heals are spent.
#include "core/Colliderable.h"

namespace minicade {

class HealingFountain : public Colliderable {
public:
    int healingAmount = 1;
    int healingTotal = 10;
    float healCoolDown = 0.5f;
    double lastHeal = 0;

    void OnCollide(Collider& coll) override;
};

}  // namespace minicade
