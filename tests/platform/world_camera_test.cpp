// The orthographic camera, the camera rig and camera shake.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/input/Input.h"

using namespace minicade;

namespace {

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The order of the members matters: the engine is built first because the references after it are
// taken from it, and the camera is added to the eye created before it.
struct CameraTest : ::testing::Test {
    Engine engine;
    GameObject& eye = engine.createObject("Main Camera");
    Camera& camera = eye.addComponent<Camera>();
    CameraRig& rig = engine.system<CameraRig>();

    // The eye stands at z -10, so points on the z 0 plane come out with depth 10 in the
    // conversions. The 1280 by 720 screen fixes the aspect at 16:9.
    void SetUp() override {
        eye.tag("MainCamera");
        eye.transform().position({0, 0, -10});
        engine.system<Input>().screenSize({1280, 720});
    }
    VirtualCamera& virtualCamera(const std::string& name, Vec2 at, int priority) {
        GameObject& o = engine.createObject(name);
        o.transform().position(Vec3(at));
        auto& v = o.addComponent<VirtualCamera>();
        v.priority(priority);
        return v;
    }
    Vec2 view() const { return eye.transform().position().xy(); }
};

TEST_F(CameraTest, ConvertsBetweenWorldViewportAndScreen) {
    eye.transform().position({2, 1, -10});
    camera.orthographicSize(5);
    EXPECT_NEAR(camera.aspect(), 16.f / 9.f, 1e-6f);
    // The view is 10 units high and 160 / 9 wide, centred on (2, 1).
    expectNear(camera.worldToViewportPoint({2, 1, 0}), {0.5f, 0.5f, 10});
    // The size is half the view's height, so y = 1 + 5 = 6 is the top edge and maps to screen y
    // 720.
    expectNear(camera.worldToScreenPoint({2, 6, 0}), {640, 720, 10});
    // Depth 0 lies on the camera's own plane, hence z -10. The left edge is half of 160 / 9 from
    // the centre, and the bottom is 1 - 5 = -4.
    expectNear(camera.screenToWorldPoint({0, 0, 0}), {2 - 80.f / 9.f, -4, -10});
    expectNear(camera.viewportToWorldPoint({1, 1, 10}), {2 + 80.f / 9.f, 6, 0});
    auto corners = camera.screenCornersWorld();
    EXPECT_NEAR(corners.lowerLeft.y, -4, 1e-4f);
    EXPECT_NEAR(corners.upperRight.x, 2 + 80.f / 9.f, 1e-4f);
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-3.5f, 7.25f, 2}, Vec3{100, -40, 0}})
        expectNear(camera.screenToWorldPoint(camera.worldToScreenPoint(p)), p, 1e-3f);
    // A turned camera turns the view; a taller screen narrows it.
    eye.transform().rotation(90);
    // After a quarter turn the view's up points along -x, so the middle of its top edge is 5 units
    // left of the centre, at (-3, 1).
    expectNear(camera.viewportToWorldPoint({0.5f, 1, 10}), {2 - 5, 1, 0});
    engine.system<Input>().screenSize({720, 720});
    eye.transform().rotation(0);
    // On a square screen the half width equals the half height, so the right edge is at 2 + 5 = 7.
    expectNear(camera.viewportToWorldPoint({1, 0.5f, 10}), {7, 1, 0});
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabled) {
    auto& other = engine.createObject("other").addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &camera);
    camera.enabled(false);
    EXPECT_EQ(Camera::main(), &other);
    other.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, HighestPriorityWinsTiesGoToTheLatestRaisedDisabledDropOut) {
    auto& low = virtualCamera("low", {1, 0}, 10);
    auto& high = virtualCamera("high", {2, 0}, 20);
    // No blend time makes each switch a cut, so the exact position can be checked after a single
    // step.
    rig.blendTime = 0;
    engine.step();
    EXPECT_EQ(rig.liveCamera(), &high);
    EXPECT_TRUE(high.isLive());
    EXPECT_EQ(view(), (Vec2{2, 0}));
    EXPECT_EQ(eye.transform().position().z, -10);  // the camera keeps its z

    low.priority(20);  // raised to a tie: the latest raised wins
    engine.step();
    EXPECT_EQ(rig.liveCamera(), &low);
    high.priority(19);
    // Going from 19 back to 20 is a real raise, which puts this camera after the other one in the
    // tie at 20.
    high.priority(20);  // raised again
    engine.step();
    EXPECT_EQ(rig.liveCamera(), &high);
    high.priority(20);  // setting the same value is no raise
    low.enabled(false);
    low.enabled(true);  // enabling counts as the latest
    engine.step();
    EXPECT_EQ(rig.liveCamera(), &low);

    low.gameObject().setActive(false);
    engine.step();
    EXPECT_EQ(rig.liveCamera(), &high);
    high.enabled(false);
    engine.step();
    EXPECT_EQ(rig.liveCamera(), nullptr);
    EXPECT_EQ(view(), (Vec2{2, 0}));  // left where it was
}

TEST_F(CameraTest, FollowsItsTargetWithItsSizeAndBlendsOnChange) {
    GameObject& player = engine.createObject("Player");
    auto& follow = virtualCamera("follow", {0, 0}, 10);
    follow.follow(&player);
    follow.orthographicSize(4);
    auto& boss = virtualCamera("boss", {10, 0}, 5);
    boss.orthographicSize(8);
    // This step makes the following camera live before the player moves, so the next one tests
    // following and not the first choice of a camera.
    engine.step();
    player.transform().position({3, 4, 0});
    engine.step();
    EXPECT_EQ(view(), (Vec2{3, 4}));
    EXPECT_EQ(camera.orthographicSize(), 4);

    boss.priority(12);
    engine.step();
    EXPECT_TRUE(rig.isBlending());
    // One step into the blend the view must lie strictly between the old x of 3 and the new x of
    // 10: neither a cut nor a view that has not begun to move.
    Vec2 midway = view();
    EXPECT_GT(midway.x, 3);
    EXPECT_LT(midway.x, 10);
    engine.runFor(0.3);
    engine.step();
    EXPECT_FALSE(rig.isBlending());
    EXPECT_EQ(view(), (Vec2{10, 0}));
    EXPECT_EQ(camera.orthographicSize(), 8);

    // The blend runs on unscaled time, so it also finishes while the game is paused.
    boss.priority(0);
    engine.time().timeScale(0);
    // Thirty frames with game time stopped must carry the view all the way back to the player at
    // (3, 4).
    engine.runFrames(30);
    EXPECT_EQ(view(), (Vec2{3, 4}));
}

TEST_F(CameraTest, AViewWithoutATargetTakesOverDirectMovesOfTheCamera) {
    auto& still = virtualCamera("still", {1, 1}, 10);
    engine.step();
    eye.transform().position({5, 5, -10});  // an editor scrolling the view
    engine.step();
    EXPECT_EQ(view(), (Vec2{5, 5}));
    // The move is written back into the virtual camera. If it kept (1, 1), the rig would pull the
    // view back there on a later step.
    EXPECT_EQ(still.transform().position().xy(), (Vec2{5, 5}));
}

TEST_F(CameraTest, ImpulsesShakeTheViewAndDecayToExactlyZero) {
    virtualCamera("view", {1, 2}, 10);
    GameObject& source = engine.createObject("CameraImpulseSource");
    auto& impulse = source.addComponent<ImpulseSource>();
    engine.step();
    EXPECT_EQ(view(), (Vec2{1, 2}));

    engine.find("CameraImpulseSource")->component<ImpulseSource>()->generateImpulse(2.f);
    impulse.generateImpulse(Vec2{1, 0});
    engine.step();
    EXPECT_NE(view(), (Vec2{1, 2}));
    EXPECT_EQ(rig.activeImpulses(), 2);
    // The largest offset over several frames is taken, since a single sample of a shake may happen
    // to fall close to zero.
    float biggest = 0;
    for (int i = 0; i < 5; ++i) {
        biggest = std::max(biggest, (view() - Vec2{1, 2}).length());
        engine.step();
    }
    EXPECT_GT(biggest, 0.01f);
    EXPECT_LE(biggest, 0.25f);
    // The steps above have used up part of the impulses' time, so running one full duration more
    // passes their end.
    engine.runFor(impulse.duration);
    EXPECT_EQ(rig.activeImpulses(), 0);
    // Compared exactly, not within a tolerance: any remainder left in the offset would shift the
    // view for good.
    EXPECT_EQ(rig.shakeOffset(), (Vec2{}));
    EXPECT_EQ(view(), (Vec2{1, 2}));

    // Without a rig-driven view the shake is still taken off again.
    rig.liveCamera()->enabled(false);
    eye.transform().position({7, 7, -10});
    impulse.generateImpulse(1.f);
    engine.runFor(0.5);
    // With no live camera to set the position anew, a shake that was added but not taken off would
    // leave the eye away from (7, 7).
    EXPECT_EQ(view(), (Vec2{7, 7}));
}

}  // namespace
