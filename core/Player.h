#pragma once
// The arena's hero. This holds what the run manager and the save file reach today: rage, the
// level-up bonuses and coming back to life; movement, weapons and dodging build on it.
#include "core/Mover.h"

namespace minicade {

class Player : public Mover {
public:
    bool restoreHPOnLevelUp = true;
    bool addMaxHPOnLevelUp = false;
    float rage = 0;
    float maxRage = 50;

    // The level-up bonuses once.
    void OnLevelUp();
    // OnLevelUp `level` times.
    void SetLevel(int level);
    // Back to life: full heal, alive, upright.
    void Respawn();
};

}  // namespace minicade
