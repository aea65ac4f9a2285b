#pragma once
// A weapon lying on the ground. Until it is collected it bobs up and down; collecting it wakes its
// animator and Weapon component and hands the object, switched off, to the player's weapons.
#include <cstdint>

#include "enemies/Collectable.h"

namespace minicade {

class WeaponCollectable : public Collectable {
public:
    static constexpr float kBob = 0.0005f;

    int amount = 5;
    // Bob phase: rising while below 128, falling from 128 to 255.
    int floatTimes = 0;

    void OnCollect(Collider& coll, bool ignoreCollected) override;

protected:
    void onLateFrame() override;
};

}  // namespace minicade
