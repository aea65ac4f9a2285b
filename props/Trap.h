#pragma once
// A timed trap: contact damage like an enemy's hit box, and an animation that starts lateToStart
// seconds after the trap does.
#include "enemies/EnemyHitBox.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace minicade {

class Animator;

class Trap : public EnemyHitBox {
public:
    float lateToStart = 1;
    Ref<minicade::Animator> animator;

    Routine StartTrap();

protected:
    void onStart() override;
};

}  // namespace minicade
