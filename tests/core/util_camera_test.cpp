/*
 * Checks the screen, mouse and shake helpers of Util and the follow camera in a small scene
 * without an arena. Most tests share a fixture with one main camera of known size, so that world
 * positions, pixels and expected results can be worked out by hand. Input and physics take effect
 * as the engine is stepped, so a test feeds or places something, steps, and then reads the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/CameraFollow.h"
#include "services/Util.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/input/Input.h"

using namespace minicade;

namespace {

struct ShakeCaller : Component {};

// A frame need not contain a physics step, so the follow test watches this count to know when one
// has run.
struct PhysicsStepCounter : Component {
    int count = 0;
    void onPhysicsStep() override { ++count; }
};

// A main camera at the origin, 5 units from the centre to the top, on a 1280 x 720 screen.
struct CameraScene : ::testing::Test {
    Engine engine;
    Camera* camera = nullptr;

    void SetUp() override {
        GameObject& o = engine.createObject("Main Camera");
        o.tag("MainCamera");
        o.transform().position({0, 0, -10});
        camera = &o.addComponent<Camera>();
        // The width follows from the screen's shape: 5 * 1280 / 720 gives about 8.89 units from
        // the centre to either side.
        engine.system<Input>().screenSize({1280, 720});
    }
};

TEST_F(CameraScene, OffScreenStartsJustBeyondTheThreshold) {
    auto [lowerLeft, upperRight] = camera->screenCornersWorld();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Vec3 p;
        float threshold;
        bool out;
    };
    const float t = 0.5f;
    // The limit itself still counts as on screen, so the rows use the neighbouring float on either
    // side of it. A negative threshold draws the limit inwards: the right edge at 8.89 becomes
    // 8.39, and a point at 8.69 is already out.
    const Case cases[] = {
        {"centre", {0, 0, 0}, t, false},
        {"exactly threshold right", {upperRight.x + t, 0, 0}, t, false},
        {"a hair further right", {std::nextafter(upperRight.x + t, inf), 0, 0}, t, true},
        {"exactly threshold left", {lowerLeft.x - t, 0, 0}, t, false},
        {"a hair further left", {std::nextafter(lowerLeft.x - t, -inf), 0, 0}, t, true},
        {"a hair above", {0, std::nextafter(upperRight.y + t, inf), 0}, t, true},
        {"a hair below", {0, std::nextafter(lowerLeft.y - t, -inf), 0}, t, true},
        {"inside the band, negative threshold", {upperRight.x - 0.2f, 0, 0}, -0.5f, true},
        {"z is ignored", {0, 0, 50}, t, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::isOutOfScreen(c.p, c.threshold), c.out) << c.what;
    EXPECT_NEAR(upperRight.y, 5, 1e-5f);
}

// Both helpers fall back to a plain result, false and 0, and log no error when the scene has no
// camera.
TEST(UtilScreen, WithoutAMainCameraNothingIsOffScreen) {
    Engine engine;
    LogCapture log;
    EXPECT_FALSE(Util::isOutOfScreen({1e6f, 0, 0}, 0));
    EXPECT_EQ(Util::AngleBetweenObjectAndMouse({1, 0, 0}), 0);
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(CameraScene, MouseAngleUsesThePointerInWorldSpace) {
    engine.system<Input>().feed(InputEvent::mouseMove({640, 360}));  // the screen centre: world (0, 0)
    engine.step();
    EXPECT_NEAR(Util::AngleBetweenObjectAndMouse({2, 0, 0}), 0, 1e-3f);
    // The angle is that of the line from the mouse to the object: from (0, 0) to (0, -2) it points
    // straight down, -90 degrees.
    EXPECT_NEAR(Util::AngleBetweenObjectAndMouse({0, -2, 0}), -90, 1e-3f);
}

TEST_F(CameraScene, CameraShakeFiresOneImpulseAndEndsAfterAFewHundredthsOfASecond) {
    auto& source = engine.createObject("CameraImpulseSource").addComponent<ImpulseSource>();
    (void)source;
    auto& caller = engine.createObject("caller").addComponent<ShakeCaller>();
    RoutineHandle shake = caller.startRoutine(Util::cameraShake("CameraImpulseSource"));
    // No frame has been stepped yet, so the impulse is fired as the routine starts.
    EXPECT_EQ(engine.system<CameraRig>().activeImpulses(), 1);
    EXPECT_TRUE(shake.running());
    engine.runFor(0.05);
    EXPECT_FALSE(shake.running());

    LogCapture log;
    // A name that matches no source logs no error at the start, and the routine still comes to its
    // end.
    RoutineHandle missing = caller.startRoutine(Util::cameraShake("NoSuchSource"));
    EXPECT_EQ(log.errors(), 0);
    engine.runFor(0.05);
    EXPECT_FALSE(missing.running());
}

TEST_F(CameraScene, FollowCameraMovesOnlyOutsideTheDeadZone) {
    GameObject& player = engine.createObject("Player");
    auto& steps = engine.createObject("step counter").addComponent<PhysicsStepCounter>();
    auto& follow = engine.createObject("follower").addComponent<CameraFollow>();
    struct Case {
        Vec3 target;
        Vec3 expected;  // after one physics step from the origin
    };
    // The dead zone reaches 0.3 sideways and 0.15 up and down. A target at x = 1.3 is 1.0 beyond
    // it and moves the camera by 0.2 in one step; each axis is treated on its own.
    const Case cases[] = {
        {{0.2f, 0.1f, 0}, {0, 0, -1}},
        {{0.3f, -0.15f, 0}, {0, 0, -1}},  // on the edge of the dead zone
        {{1.3f, 0, 0}, {0.2f, 0, -1}},
        {{-1.3f, 1.15f, 0}, {-0.2f, 0.2f, -1}},
    };
    for (const auto& c : cases) {
        // Every row starts from the same place, or the shift left by the row before would change
        // the distance to the target.
        camera->transform().position({0, 0, -10});
        player.transform().position(c.target);
        int before = steps.count;
        while (steps.count == before) engine.step();
        // Two physics steps in one frame would move the camera twice and spoil the expected
        // values.
        ASSERT_EQ(steps.count, before + 1);
        // The test never assigns lookAt, so the follower has to find the player by itself.
        EXPECT_EQ(follow.lookAt.get(), &player);
        Vec3 at = camera->transform().position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-6f);
        EXPECT_EQ(at.z, -1.f);
        EXPECT_NEAR(follow.destination.x, c.expected.x, 1e-6f);
    }
}

}  // namespace
