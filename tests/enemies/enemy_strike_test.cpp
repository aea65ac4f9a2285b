// The strike: the cool-down since the last strike's nominal end, the wind-up with its tint, the
// run at four times the speed and its end after strikeDuration.
#include <gtest/gtest.h>

#include "enemies/Enemy.h"
#include "platform/Engine.h"

using namespace minicade;

namespace {

struct StrikePhase {
    double at;  // game time, seconds
    bool prepareStrike;
    bool striking;
};

TEST(EnemyStrike, WindsUpAfterTheCooldownThenStrikesForItsDuration) {
    Engine engine;
    GameObject& o = engine.createObject("Enemy");
    auto& enemy = o.addComponent<main::Enemy>();
    enemy.chasePlayer = false;
    enemy.usePool = false;
    enemy.enableStrike = true;
    enemy.chaseLength = 3;
    enemy.chaseTargetPosition = {0.5f, 0, 0};
    engine.step();
    float speed = enemy._speedMultiple;
    // No strike has happened: the first wind-up waits until strikeDuration + strikeCooldown (3.5 s);
    // it lasts prepareStrikeDuration (1 s), the strike strikeDuration (1 s); ticks are 0.05 s apart.
    const StrikePhase phases[] = {
        {3.4, false, false}, {3.65, true, false}, {4.45, true, false},
        {4.75, false, true}, {5.45, false, true}, {5.85, false, false},
    };
    for (const StrikePhase& p : phases) {
        engine.runFor(p.at - engine.time().time());
        EXPECT_EQ(enemy.prepareStrike, p.prepareStrike) << "at " << p.at;
        EXPECT_EQ(enemy.striking, p.striking) << "at " << p.at;
        if (p.prepareStrike) {
            EXPECT_EQ(enemy.spriteColor, enemy.prepareStrikeColor) << "at " << p.at;
        }
        EXPECT_FLOAT_EQ(enemy._speedMultiple, p.striking ? 4 * speed : speed) << "at " << p.at;
    }
}

}  // namespace
