#pragma once
// A healer: every frame it picks the living enemy with the fewest hit points (itself included)
// as the one to follow, and heals it 5 at most once per supportCd seconds, at any distance.
#include "enemies/Enemy.h"
#include "platform/Ref.h"

namespace minicade::main {

class SupporterEnemy : public Enemy {
public:
    static constexpr int kHealAmount = 5;

    double lastSupportTime = 0;
    float supportCd = 2;
    // The ally chosen last.
    Ref<Enemy> supportTarget;

    // Null when no living enemy is active.
    Enemy* chooseSupportTarget();
    void Support(Enemy* target);

protected:
    void onStart() override;
    // Chooses from the scan shared by all supporters of the frame (see SupporterEnemy.cpp).
    void onLateFrame() override;

private:
    // Takes `weakest` as target and chase, logging how many enemies the choice saw.
    Enemy* follow(Enemy* weakest, size_t seen);
};

}  // namespace minicade::main
