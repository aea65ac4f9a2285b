#pragma once
// The orbiting weapon: keeps a ring of orbs circling the player and rebuilds it whenever the
// skills that shape it change (its own level, "parallel_bullets_count", "bullet_size"), which it
// checks every 0.5 s.
#include <map>
#include <string>
#include <vector>

#include "weapons/RangedWeapon.h"

namespace minicade {

class RotatingBulletWeapon : public RangedWeapon {
public:
    // The current ring.
    std::vector<Ref<GameObject>> bullets;
    // Last seen count or level per watched skill id.
    // Looked up by the skill ids' literal text without building a string.
    std::map<std::string, int, std::less<>> prevSkillsLevel;
    int _angleSpeed = 10;

    // Degrees an orb advances per step: the base, +10 % at "rotating_gossip" 3 and again at 6.
    int angleSpeed() const;
    // Destroys the ring and fires a new one.
    void resetBullets();
    // Watches the shaping skills every 0.5 s.
    Routine checkResetBullets();

protected:
    // The first ring and the watch, at start and at every later activation.
    void startLifeRoutines() override;

private:
    void takeRing(const std::vector<Ref<GameObject>>& orbs);
};

}  // namespace minicade
