// The enemy's movement routine: the arc sweep of a formation member and the patrol legs of an
// idle enemy.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/Enemy.h"
#include "platform/Engine.h"

using namespace minicade;

namespace {

struct EnemyMovement : ::testing::Test {
    Engine engine;
    main::Enemy* enemy = nullptr;

    // Idle: the tick issues no motor command, so what moves it is the movement routine alone.
    void SetUp() override {
        GameObject& o = engine.createObject("Enemy");
        enemy = &o.addComponent<main::Enemy>();
        enemy->chasePlayer = false;
        enemy->usePool = false;
        enemy->enableChasing = false;
        enemy->enableHpRegen = false;
    }
};

TEST_F(EnemyMovement, TheArcSweepRunsUpToTwoHundredThenDownFromTwentyToMinusTwentyAndBack) {
    enemy->movingShape = EnemyGroupShape::Arc;
    enemy->each_patrol_duration = 0.1f;
    enemy->each_patrol_delay = 0;
    const std::vector<int> angles = {180, 185, 190, 195, 200, 20,  15,  10,  5,   0,   -5,  -10,
                                     -15, -20, 160, 165, 170, 175, 180, 185, 190, 195, 200, 20};
    std::vector<Vec3> offsets;
    Vec3 last{};
    for (int frame = 0; frame < 60 * 4 && offsets.size() < angles.size(); ++frame) {
        engine.step();
        Vec3 now = enemy->chasingTargetLocalOffset();
        if (now == last) continue;
        offsets.push_back(now);
        last = now;
        // Without chasePlayer the chased point follows the offset from where the enemy stands.
        EXPECT_EQ(enemy->chaseTargetPosition, enemy->transform().position() + now);
    }
    ASSERT_EQ(offsets.size(), angles.size());
    for (size_t i = 0; i < angles.size(); ++i) {
        float a = static_cast<float>(angles[i]) * kDegToRad;
        EXPECT_NEAR(offsets[i].x, 10 * std::cos(a), 1e-4) << "step " << i << ", angle " << angles[i];
        EXPECT_NEAR(offsets[i].y, 10 * std::sin(a), 1e-4) << "step " << i << ", angle " << angles[i];
    }
}

struct LegPhase {
    double at;
    float legX;    // sidewalk_x_speed
    float motion;  // x velocity of the last motor step
};

TEST_F(EnemyMovement, PatrolLegsCoverEachPointInOneLegPauseAndTurnAround) {
    enemy->patrollingPoints = {{1, 0}, {-2, 0}};
    enemy->each_patrol_duration = 0.5f;
    enemy->each_patrol_delay = 0.5f;
    // The first leg starts after 0.2 s; legs of 0.5 s alternate with pauses of 0.5 s; the list
    // cycles. Speed is the point's length over the leg's duration.
    const LegPhase phases[] = {
        {0.1, 0, 0}, {0.45, 1, 2}, {0.95, 1, 0}, {1.45, -2, -4}, {1.95, -2, 0}, {2.45, 1, 2},
    };
    for (const LegPhase& p : phases) {
        engine.runFor(p.at - engine.time().time());
        EXPECT_FLOAT_EQ(enemy->sidewalk_x_speed, p.legX) << "at " << p.at;
        EXPECT_NEAR(enemy->moveDelta.x, p.motion, 1e-4) << "at " << p.at;
        EXPECT_FLOAT_EQ(enemy->moveDelta.y, 0) << "at " << p.at;
    }
}

TEST_F(EnemyMovement, WithoutPointsALegGoesARandomWayAtTheCurrentSpeed) {
    engine.runFor(0.3);
    Vec2 leg{enemy->sidewalk_x_speed, enemy->sidewalk_y_speed};
    EXPECT_NEAR(leg.length(), 1, 1e-4);
    EXPECT_NEAR(enemy->moveDelta.length(), enemy->speedMultiple(), 1e-4);
}

struct IdleCase {
    const char* what;
    bool patrolling;
    bool chasing;
};

TEST_F(EnemyMovement, NoLegStartsWithPatrollingOffOrWhileChasing) {
    const IdleCase cases[] = {{"patrolling off", false, false}, {"chasing", true, true}};
    for (const IdleCase& c : cases) {
        Engine local;
        auto& e = local.createObject("Enemy").addComponent<main::Enemy>();
        e.chasePlayer = false;
        e.enableChasing = false;
        e.enablePatrolling = c.patrolling;
        e.chasing = c.chasing;
        local.runFor(1);
        EXPECT_EQ(e.moveDelta, Vec3{}) << c.what;
        EXPECT_FLOAT_EQ(e.sidewalk_x_speed, 0) << c.what;
    }
}

}  // namespace
