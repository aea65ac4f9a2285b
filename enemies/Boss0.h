#pragma once
// The first boss: fireballs circle it in opposite directions, and at a fifth of its hit points or
// less it rages for good: faster fireballs, full base speed, doubled trigger and chase lengths,
// a red sprite.
#include <array>
#include <vector>

#include "enemies/Enemy.h"
#include "platform/Ref.h"

namespace minicade {
class SpriteRenderer;
}

namespace minicade::main {

class Boss0 : public Enemy {
public:
    static constexpr float kRageRatio = 0.2f;

    std::vector<Ref<GameObject>> fireballs;
    // Radians per second, one per fireball.
    std::array<float, 2> fireballSpeed{2.5f, -2.5f};
    Ref<minicade::SpriteRenderer> spriteRenderer;
    float fireballDistance = 0.25f;
    float startTriggerLength = 0, startChaseLength = 0;

    bool raging() const;

protected:
    void onStart() override;
    void onFrame() override;

private:
    void placeFireballs();
    void rage();
};

}  // namespace minicade::main
