#pragma once
// An orb of the orbiting weapon: a projectile that circles the player instead of flying straight.
// Every 0.05 s it stands at the player's position plus speed x 0.05 along `angle`, and the angle
// advances by angleSpeed. Everything else (life time, removal, collisions) is the projectile's.
#include "weapons/FlamingSword.h"

namespace minicade {

class RotatingBullet : public FlamingSword {
public:
    // Degrees now, and degrees per step.
    int angle = 0;
    int angleSpeed = 10;

    // Circles instead of flying straight.
    void startMotion(bool returns) override;
    Routine updateBullet();
};

}  // namespace minicade
