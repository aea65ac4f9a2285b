#pragma once
// An area weapon around its owner that pulses: for 4 s its collider switches on and off every
// attackInterval seconds while its particles play, then it rests for 4 s, for the weapon's life.
// Each target is hurt at most once per pulse (the weapon's contact damage).
#include "core/Weapon.h"

namespace minicade {

class CircleWeapon : public Weapon {
public:
    // Seconds the area is on, and then off, within a pulse.
    float attackInterval = 0.5f;

    // Does nothing: the pulses are the attack.
    void NormalAttack() override {}
    // The on/off cycle.
    Routine switchState();
    // `duration` / (2 x interval) pulses of `interval` on and `interval` off.
    Routine switchCollider(Ref<Collider> collider, float duration, float interval);

protected:
    void startLifeRoutines() override;

private:
    bool resting_ = true;
};

}  // namespace minicade
