// The motor step of movers: hit freeze, push-back, blocking geometry, bodies, facing and speed.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Damag.h"
#include "core/Mover.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsBody.h"

using namespace minicade;

namespace {

// Drives its motor every frame with a fixed input at its effective speed.
struct Walker : Mover {
    Vec3 input{};
    void onFrame() override { UpdateMotor(input, speedMultiple(), 0, 0); }
};

struct MoverTest : ::testing::Test {
    Engine engine{EngineOptions{.frameTime = 0.05f}};

    void SetUp() override { engine.runFor(1); }  // past the immunity window at game time 0

    Walker& walker(Vec3 at, Vec3 input, float speed = 1) {
        GameObject& o = engine.createObject("Walker");
        o.transform().position(at);
        o.addComponent<BoxCollider>(Vec2{1, 1});
        auto& w = o.addComponent<Walker>();
        w.input = input;
        w._speedMultiple = speed;
        w.enableHpRegen = false;
        return w;
    }
    void wall(Vec3 at, Vec2 size) {
        GameObject& o = engine.createObject("Wall");
        o.layer(layerFromName("Blocking"));
        o.transform().position(at);
        o.addComponent<BoxCollider>(size);
    }
};

TEST_F(MoverTest, AHitFreezesTheOwnMotionWhileThePushStillMovesIt) {
    auto& w = walker({0, 0, 0}, {0, 1, 0});
    w.pushRecoverySpeed = 0;
    engine.step();
    Damag d;
    d.damageAmount = 1;
    d.origin = w.transform().position() - Vec3{1, 0, 0};
    d.pushForce = 2;
    d.freezeTime = 0.5f;
    w.gameObject().send("ReceiveDamage", d);
    Vec3 start = w.transform().position();
    engine.runFor(0.45);
    Vec3 frozen = w.transform().position();
    EXPECT_FLOAT_EQ(frozen.y, start.y);         // no own motion
    EXPECT_NEAR(frozen.x - start.x, 0.9f, 0.11f);  // 2 units per second to the right
    EXPECT_EQ(w.moveAngle, 0);
    engine.runFor(0.2);
    EXPECT_GT(w.transform().position().y, start.y);  // walking again once the freeze is over
    EXPECT_TRUE(w.recentDamages.empty());
}

TEST_F(MoverTest, PushBackFadesByTheRecoveryShareEveryStep) {
    auto& w = walker({0, 0, 0}, {});
    engine.step();
    w.pushDirection = {1, 0, 0};
    engine.step();
    EXPECT_NEAR(w.pushDirection.x, 0.8f, 1e-6f);
    EXPECT_NEAR(w.transform().position().x, 0.05f, 1e-6f);
    engine.step();
    EXPECT_NEAR(w.pushDirection.x, 0.64f, 1e-6f);
}

TEST_F(MoverTest, BlockingWallsStopEachAxisOnItsOwnAndCancelThePush) {
    wall({3, 0, 0}, {1, 40});
    auto& w = walker({0, 0, 0}, {1, 1, 0}, 4);
    engine.step();
    engine.runFor(2);
    Vec3 p = w.transform().position();
    EXPECT_LE(p.x, 2.f);   // its right edge never passes the wall's face at 2.5
    EXPECT_GT(p.x, 1.5f);
    EXPECT_GT(p.y, 4.f);   // the vertical part slides on
    w.input = {};
    w.pushDirection = {5, 0, 0};
    engine.step();
    EXPECT_EQ(w.pushDirection, (Vec3{}));
    EXPECT_LE(w.transform().position().x, 2.f);
    ASSERT_TRUE(w.hit);
    EXPECT_EQ(w.hit->collider->gameObject().name(), "Wall");
    // Walking away, far from any wall: free, and the last cast's result is that nothing was met.
    w.input = {-1, 0, 0};
    engine.runFor(2);
    EXPECT_LT(w.transform().position().x, -4.f);
    EXPECT_FALSE(w.hit);
}

// A mover under a parent (moved, turned and scaled) walks the world as one without: each axis on
// its own, stopped by the wall where its box meets it.
TEST_F(MoverTest, AMoverUnderAParentWalksAndIsBlockedAsOneWithout) {
    wall({3, 0, 0}, {1, 40});
    auto& root = walker({0, 0, 0}, {1, 1, 0}, 4);
    auto& child = walker({0, -6, 0}, {1, 1, 0}, 4);
    GameObject& holder = engine.createObject("Holder");
    holder.transform().position({-2, 5, 0});
    holder.transform().rotation(90);
    holder.transform().localScale({2, 2, 1});
    child.transform().setParent(&holder.transform());
    engine.runFor(2);
    Vec3 a = root.transform().position(), b = child.transform().position();
    EXPECT_LE(b.x, a.x + 1e-3f);  // the child's world box is twice the root's: it stops sooner
    EXPECT_GT(b.x, 1.f);
    EXPECT_LE(a.x, 2.f);
    EXPECT_NEAR(b.y - a.y, -6, 1e-3f);  // both slide on along the wall at the same speed
    ASSERT_TRUE(child.hit);
    EXPECT_EQ(child.hit->collider->gameObject().name(), "Wall");
}

TEST_F(MoverTest, AMoverPlacedInsideAWallWalksOutAndIsBlockedAgainOnceOut) {
    wall({0, 0, 0}, {2, 2});
    auto& w = walker({0.2f, 0, 0}, {1, 0, 0}, 2);
    engine.runFor(1);
    EXPECT_GT(w.transform().position().x, 1.5f);  // out of the wall's right face at 1
    w.input = {-1, 0, 0};
    engine.runFor(1);
    EXPECT_GE(w.transform().position().x, 1.5f - 1e-4f);  // the wall holds it from outside
}

TEST_F(MoverTest, OwnCollidersOnTheBlockingLayerDoNotBlock) {
    auto& w = walker({0, 0, 0}, {1, 0, 0}, 2);
    w.gameObject().layer(layerFromName("Blocking"));
    engine.runFor(1);
    EXPECT_GT(w.transform().position().x, 1.5f);
}

TEST_F(MoverTest, ABodyGetsTheVelocityInsteadOfATranslation) {
    auto& w = walker({0, 0, 0}, {0, -1, 0}, 3);
    auto& body = w.gameObject().addComponent<PhysicsBody>();
    engine.step();
    EXPECT_EQ(body.velocity(), (Vec2{0, -3}));
    EXPECT_EQ(w.moveDelta, (Vec3{0, -3, 0}));
    EXPECT_FLOAT_EQ(w.moveAngle, -90);
}

TEST_F(MoverTest, FacingFollowsTheHorizontalMotion) {
    auto& w = walker({0, 0, 0}, {-1, 0, 0});
    w.transform().localScale({2, 3, 1});
    w.changeFacingDirectionToMoveDirection = true;
    struct Step {
        Vec3 input;
        Vec3 scale;
    };
    for (Step s : {Step{{-1, 0, 0}, {-2, 3, 1}}, Step{{0, 1, 0}, {-2, 3, 1}}, Step{{1, 0, 0}, {2, 3, 1}}}) {
        w.input = s.input;
        engine.step();
        EXPECT_EQ(w.transform().localScale(), s.scale) << s.input.x << "," << s.input.y;
    }
    EXPECT_EQ(w.lastTryMoveDirection, (Vec2{1, 0}));
}

TEST_F(MoverTest, SpeedEffectsWorkFromTheBaseSoSkillsCountOnce) {
    auto& w = walker({0, 0, 0}, {});
    Skill fast;
    fast.skillName = "move_speed_percent";
    fast.skillDamage = 0.5f;
    w.skills.push_back(fast);
    engine.step();
    EXPECT_FLOAT_EQ(w.speedMultiple(), 1.5f);
    w.setSpeedByRatio(0.5f);
    EXPECT_FLOAT_EQ(w.speedMultiple(), 0.75f);
    w.resetSpeed();
    EXPECT_FLOAT_EQ(w.speedMultiple(), 1.5f);
}

TEST_F(MoverTest, BrokenSpeedsNeverMoveTheMoverToNaN) {
    auto& w = walker({1, 1, 0}, {1, 0, 0}, std::nanf(""));
    engine.runFrames(3);
    EXPECT_EQ(w.transform().position(), (Vec3{1, 1, 0}));
    w._speedMultiple = 1;
    w.pushRecoverySpeed = std::nanf("");
    w.pushDirection = {1, 0, 0};
    engine.runFrames(3);
    EXPECT_GT(w.transform().position().x, 1.f);
    EXPECT_TRUE(std::isfinite(w.pushDirection.x));
}

}  // namespace
