#pragma once
// A weapon that swings and shows short-lived slashes around its owner's hand, which hurt what
// they touch.
#include <vector>

#include "core/Weapon.h"

namespace minicade {

class MeleeWeapon : public Weapon {
public:
    bool showSlashLight = true;
    // Slashes per attack, each turned a further -90 degrees around the hand.
    int slashCount = 1;

    void NormalAttack() override;
    // The slashes of one attack, shown for the first one's length (0.2 s without any).
    Routine ShowSlashLight();
};

}  // namespace minicade
