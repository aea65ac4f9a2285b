// The enemy's chase: the hysteresis between trigger and chase lengths, the behaviour tick that
// drives it, and what the enemy's weapons read from it.
#include <gtest/gtest.h>

#include "enemies/Enemy.h"
#include "platform/Engine.h"

using namespace minicade;

namespace {

struct EnemyChase : ::testing::Test {
    Engine engine;
    main::Enemy* enemy = nullptr;

    void SetUp() override {
        GameObject& o = engine.createObject("Enemy");
        enemy = &o.addComponent<main::Enemy>();
        enemy->chasePlayer = false;
        enemy->usePool = false;
        enemy->triggerLength = 1;
        enemy->chaseLength = 3;
        enemy->minChaseDistance = 0.2f;
        engine.step();
    }
};

struct ChaseCase {
    bool chasingBefore;
    float distance;
    bool chasingAfter;
};

TEST_F(EnemyChase, ChasingStartsInsideTriggerLengthAndLastsInsideChaseLength) {
    const ChaseCase cases[] = {
        {false, 2.0f, false},  // between the lengths: not triggered yet
        {false, 0.5f, true},   // inside the trigger length
        {true, 2.0f, true},    // already chasing: goes on up to the chase length
        {true, 2.99f, true},
        {true, 3.5f, false},   // beyond the chase length
        {true, 0.1f, false},   // nearer than the minimum distance
        {false, 0.1f, false},
    };
    for (const ChaseCase& c : cases) {
        enemy->chasing = c.chasingBefore;
        Vec3 here = enemy->transform().position();
        enemy->ChasingTarget(here + Vec3{c.distance, 0, 0}, 0);
        EXPECT_EQ(enemy->chasing, c.chasingAfter) << "before " << c.chasingBefore << ", distance " << c.distance;
    }
}

TEST_F(EnemyChase, TheBehaviourTickChasesTheTargetOnlyWhileChasingIsEnabled) {
    enemy->chaseTargetPosition = enemy->transform().position() + Vec3{0.5f, 0, 0};
    enemy->enableChasing = false;
    engine.runFor(0.5);
    EXPECT_FALSE(enemy->chasing);
    enemy->enableChasing = true;
    engine.runFor(0.1);
    EXPECT_TRUE(enemy->chasing);
}

TEST_F(EnemyChase, TheFirstTickComesAfterTheStartDelay) {
    enemy->chaseTargetPosition = enemy->transform().position() + Vec3{0.5f, 0, 0};
    engine.runFor(0.2);
    EXPECT_FALSE(enemy->chasing);  // 0.2 s, then one more tick step
    engine.runFor(0.1);
    EXPECT_TRUE(enemy->chasing);
}

TEST_F(EnemyChase, WeaponsMayAttackOnlyWithBehaviourAndWeaponAttackOn) {
    const ArmedEnemy& armed = *enemy;
    EXPECT_TRUE(armed.weaponsMayAttack());
    enemy->enableWeaponAttack = false;
    EXPECT_FALSE(armed.weaponsMayAttack());
    enemy->enableWeaponAttack = true;
    enemy->enableBehave = false;
    EXPECT_FALSE(armed.weaponsMayAttack());
    enemy->_currentStageIdx = 3;
    EXPECT_EQ(armed.currentStageIdx(), 3);
    EXPECT_EQ(enemy->gameObject().component<ArmedEnemy>(), &armed);
}

}  // namespace
