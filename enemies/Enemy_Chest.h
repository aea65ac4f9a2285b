#pragma once
// A mimic: a chest that is an enemy. It shows its chasing sprite while it chases, and on death
// grants its experience with a "+N xp" text and vanishes at once, without counting as a kill or
// playing the dying sequence.
#include <array>

#include "enemies/Enemy.h"
#include "platform/render/Sprite.h"

namespace minicade::main {

class Enemy_Chest : public Enemy {
public:
    // [0] resting, [1] chasing.
    std::array<SpritePtr, 2> sprites;

    void Death(bool destroy) override;

protected:
    void onFrame() override;
};

}  // namespace minicade::main
