// Enemy formations: lines that extend away from the player, rings and their turning, and the
// clean-up of members far off screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/platform/TempDataFolder.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/Stamina.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGroup.h"
#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/services/Settings.h"

using namespace minicade;

namespace {

// Radians in one degree: the tests state angles in degrees and multiply by this before calling cos
// and sin.
constexpr float kDegree = 3.14159265358979f / 180;

// Settings are reset before and after each test, so a value stored by one cannot reach the next.
// The player is never moved from where it is created, and the cases below count on that being x =
// 0.
struct Formations : ::testing::Test {
    testsupport::TempDataFolder data;
    Engine engine;

    void SetUp() override {
        Settings::reset();
        GameObject& camera = engine.createObject("Main Camera");
        camera.tag("MainCamera");
        camera.addComponent<Camera>();
        Template manager{"GameManager", [](GameObject& o) { o.addComponent<GameManager>().networkingEnabled = false; }};
        GameManager* game = engine.instantiate(manager).component<GameManager>();
        GameObject& body = engine.createObject("Player");
        body.addComponent<Stamina>();
        body.addComponent<CapsuleCollider>();
        auto& player = body.addComponent<Player>();
        player.hand = engine.createObject("Hand", &body);
        player.enableHpRegen = false;
        game->player = &player;
    }
    void TearDown() override { Settings::reset(); }

    // Only configures the group. Tests go on to set orientation, radius or movingShape on the
    // returned reference, and the members are looked at only after the next engine.step(), so
    // those settings must be made before it.
    EnemyGroup& group(Vec3 at, int count, EnemyGroupShape shape) {
        GameObject& o = engine.createObject("Group");
        o.transform().position(at);
        auto& g = o.addComponent<EnemyGroup>();
        g.count = count;
        g.shape = shape;
        g.enemyPrefab = {"member", [](GameObject& m) {
                             auto& e = m.addComponent<main::Enemy>();
                             e.chasePlayer = false;
                             e.enableHpRegen = false;
                             e.enablePatrolling = false;
                             // The prefab is built inactive, so a member that reads active later
                             // was switched on by the group.
                             m.setActive(false);
                         }};
        return g;
    }
    static main::Enemy& member(EnemyGroup& g, size_t i) { return *g.enemies.at(i)->component<main::Enemy>(); }
    static Vec3 offsetOf(EnemyGroup& g, size_t i) {
        return g.enemies.at(i)->transform().position() - g.transform().position();
    }
};

// Compares x and y within 1e-4 and leaves z out.
void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

// A group on the player's right, at x = 5, puts member i at i * 0.3 further right, the fifth at
// 1.2, while the chase offset of -20 points back across the player. On the left both signs flip. A
// vertical line grows upward instead, but its chase offset still depends on the side alone.
TEST_F(Formations, ALineExtendsAwayFromThePlayerAndAimsItsMembersPastIt) {
    struct Case {
        Vec3 at;
        EnemyGroup::EnemyGroupOrientation orientation;
        Vec3 step, chaseOffset;
    };
    using O = EnemyGroup::EnemyGroupOrientation;
    const Case cases[] = {
        {{5, 1, 0}, O::Horizontal, {0.3f, 0, 0}, {-20, 0, 0}},
        {{0, 1, 0}, O::Horizontal, {0.3f, 0, 0}, {-20, 0, 0}},  // level with the player counts as right
        {{-5, 1, 0}, O::Horizontal, {-0.3f, 0, 0}, {20, 0, 0}},
        {{-5, 1, 0}, O::Vertical, {0, 0.3f, 0}, {20, 0, 0}},
    };
    for (const Case& c : cases) {
        EnemyGroup& g = group(c.at, 5, EnemyGroupShape::Line);
        g.orientation = c.orientation;
        engine.step();
        ASSERT_EQ(g.enemies.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            expectNear(offsetOf(g, i), c.step * static_cast<float>(i), "member offset");
            EXPECT_EQ(member(g, i).chasingTargetLocalOffset(), c.chaseOffset);
            EXPECT_TRUE(g.enemies[i]->activeSelf());
            EXPECT_EQ(g.enemies[i]->transform().parent(), &g.transform());
        }
        // The step lets the destruction take effect, so the next case starts without this group.
        engine.destroy(g.gameObject());
        engine.step();
    }
}

// The place is i * 360 / count with the fraction cut off after the multiplication. For seven
// members, i = 3 gives 154.28, so 154; cutting the step to 51 first would give 153.
TEST_F(Formations, ARingUsesWholeDegreesAndSteersAlongTheTangent) {
    struct Case {
        int count;
        std::vector<int> degrees;
    };
    for (const Case& c : {Case{3, {0, 120, 240}}, Case{7, {0, 51, 102, 154, 205, 257, 308}}}) {
        EnemyGroup& g = group({2, 2, 0}, c.count, EnemyGroupShape::Circle);
        g.radius = 1.5f;
        engine.step();
        ASSERT_EQ(g.enemies.size(), c.degrees.size());
        for (size_t i = 0; i < c.degrees.size(); ++i) {
            float a = static_cast<float>(c.degrees[i]) * kDegree;
            expectNear(offsetOf(g, i), Vec3{std::cos(a), std::sin(a), 0} * 1.5f, "ring place");
            // The tangent is the place plus 90 and is not wrapped here: the seventh member's 308
            // becomes 398.
            EXPECT_FLOAT_EQ(g.enemyRotationAngles[i], static_cast<float>(c.degrees[i] + 90));
            // The speed covers the chord of a 36 degree turn, 2 * sin(18°) * radius, in one
            // interval of 2: for radius 1.5 that is about 0.464. The member count plays no part.
            EXPECT_NEAR(member(g, i)._speedMultiple, 2 * std::sin(18 * kDegree) * 1.5f / 2, 1e-5f);
        }
        engine.destroy(g.gameObject());
        engine.step();
    }
    EXPECT_NEAR(EnemyGroup::ringSpeedMultiple(36, 1, 2), 0.309f, 1e-3f);
}

TEST_F(Formations, ATurningRingAimsEachMemberTenUnitsAheadAndTurnsEveryInterval) {
    EnemyGroup& g = group({0, 0, 0}, 3, EnemyGroupShape::Circle);
    g.movingShape = EnemyGroupShape::Circle;
    engine.step();
    auto expectAim = [&](size_t i, float degrees) {
        float a = degrees * kDegree;
        Vec3 offset{10 * std::cos(a), 10 * std::sin(a), 0};
        expectNear(member(g, i).chasingTargetLocalOffset(), offset, "aim");
        expectNear(member(g, i).chaseTargetPosition, g.enemies[i]->transform().position() + offset, "target");
    };
    expectAim(0, 90);
    expectAim(1, 210);
    // The stored angle is already the one for the next turn: the third member aims along 240 + 90
    // = 330, then 36 is added and the sum wrapped, 366 to 6.
    EXPECT_FLOAT_EQ(g.enemyRotationAngles[2], std::fmod(330.f + 36, 360.f));
    engine.runFor(0.9);  // the first pause is half an interval
    expectAim(0, 90);
    engine.runFor(0.2);
    expectAim(0, 126);
    // The turns fall at about 1 s and 3 s. This stretch ends near 2.9 s, just before the second
    // one, and the next 0.2 s crosses it.
    engine.runFor(1.8);
    expectAim(0, 126);
    engine.runFor(0.2);
    expectAim(0, 162);
}

TEST_F(Formations, MembersFarOffScreenGoAndAnEmptyGroupFollowsWithinASecond) {
    EnemyGroup& g = group({0, 0, 0}, 3, EnemyGroupShape::Line);
    engine.step();
    // The Ref reads false once the object is destroyed, so it can still be asked after the group
    // has dropped the member from its list.
    Ref<GameObject> far(*g.enemies[2]);
    far->transform().position({100, 0, 0});
    engine.runFor(4.9);
    EXPECT_TRUE(far);
    engine.runFor(0.2);
    EXPECT_FALSE(far);
    EXPECT_EQ(g.enemies.size(), 2u);
    Ref<GameObject> groupObject(g.gameObject());
    for (auto& m : g.enemies) engine.destroy(*m);
    engine.runFor(1.1);
    EXPECT_FALSE(groupObject);
}

// A count of 0 leaves no angle between members, and an interval of 0 leaves the chord speed
// without a finite value. The first ring must stay empty and the second must keep the speed its
// members came with.
TEST_F(Formations, ZeroSceneValuesLeaveNoNaNs) {
    EnemyGroup& ring = group({0, 0, 0}, 0, EnemyGroupShape::Circle);
    EnemyGroup& still = group({0, 0, 0}, 2, EnemyGroupShape::Circle);
    still.changeDirectionInterval = 0;
    engine.step();
    EXPECT_TRUE(ring.enemies.empty());
    ASSERT_EQ(still.enemies.size(), 2u);
    EXPECT_FLOAT_EQ(member(still, 0)._speedMultiple, 0.75f);  // the template keeps its own speed
}

}  // namespace
