#pragma once
// A weapon that slows whatever stays inside it (charging enemies excepted) and lets it go at full
// speed when it leaves; it also hurts when its damage is above 0.
#include "core/Weapon.h"

namespace minicade {

class ChangeSpeedWeapon : public Weapon {
public:
    float changeSpeedRatio = 1;

    void damage(Collider& coll) override;
    // Full speed again, and the target may be slowed again when it comes back.
    void onContactExit(Collider& coll) override;
};

}  // namespace minicade
