/*
 * Checks small scene components: shadows, bobbing, clouds, draw order, dragging, polygon hit areas
 * and a few controls with a single task. The usual pattern is to attach a component, set its
 * fields, let the engine run some frames and compare the transform with numbers worked out by
 * hand. Fields are set before the first step because several components read them when they start.
 * Screen-dependent tests share a fixed camera and screen size, which makes pixels convert to known
 * world positions. Sixty frames at the default frame time make one second.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tests/ui/HudArenaFixture.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/Application.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widgets.h"
#include "ui/CharacterAnimationController.h"
#include "ui/Cloud.h"
#include "ui/DragDeltaMove.h"
#include "ui/DropShadow.h"
#include "ui/Floating.h"
#include "ui/ImagePlus.h"
#include "ui/MouseTail.h"
#include "ui/Move.h"
#include "ui/PositionBasedSpriteOrder.h"
#include "ui/PositionBasedTransformOrder.h"
#include "ui/Quit.h"
#include "ui/RoadDisplayControl.h"
#include "ui/RotateAnimation.h"
#include "ui/SceneHandler.h"
#include "ui/SetUiScaleFactor.h"

using namespace minicade;

namespace {

// Tolerance for positions that pass through float camera and drag arithmetic.
constexpr float kEps = 1e-4f;

// A sprite `heightPx` texture pixels tall at 100 pixels per unit.
SpritePtr spriteOfHeight(int heightPx) {
    // The width stays at 100 pixels because the tests here depend on the height alone.
    return Sprite::fromTexture(Texture::create("block", 100, heightPx, Color::white()));
}

// A main camera at the origin, 5 units from the centre to the top, on a 1280 x 720 screen: the
// view spans x ±8.89 and y ±5.
struct DecorScene : ::testing::Test {
    Engine engine;
    Camera* camera = nullptr;

    void SetUp() override {
        GameObject& eye = engine.createObject("Main Camera");
        eye.tag("MainCamera");
        eye.transform().position({0, 0, -10});
        camera = &eye.addComponent<Camera>();
        engine.system<Input>().screenSize({1280, 720});
    }
    Input& input() { return engine.system<Input>(); }
};

// --- drop shadow

struct DropShadowTest : testsupport::HudArenaFixture {
    // The template names its object differently, so the test can see that the component renames
    // the copy to "Shadow".
    Template shadowTemplate{"shadow", [](GameObject& o) { o.name("shadow-from-template"); }};
};

// The shadow's local y is the offset minus half the sprite's height in units. For 200 pixels that
// is 0.1 - 2 / 2 = -0.9.
TEST_F(DropShadowTest, SitsUnderTheSpriteAtItsOffsets) {
    struct Case {
        int spriteHeightPx;
        float xOffset, yOffset;
        Vec3 expected;
    };
    const Case cases[] = {
        {100, 0, 0, {0, -0.5f, 0}},        // a sprite 1 unit tall
        {200, 0.2f, 0.1f, {0.2f, -0.9f, 0}},
        {0, 0, 0.3f, {0, 0.3f, 0}},         // no height: only the offset
    };
    buildArena();
    // The component takes its template from the scene, so this has to be set before the step in
    // which the shadow is made.
    game->scene().dropShadow = shadowTemplate;
    for (const Case& c : cases) {
        GameObject& figure = engine.createObject("figure");
        // Away from the origin, so that a world position mistaken for a local one would show.
        figure.transform().position({3, 4, 0});
        if (c.spriteHeightPx > 0) figure.addComponent<SpriteRenderer>(spriteOfHeight(c.spriteHeightPx));
        auto& drop = figure.addComponent<DropShadow>();
        drop.x_offset = c.xOffset;
        drop.y_offset = c.yOffset;
        engine.step();
        ASSERT_TRUE(drop.shadow) << c.spriteHeightPx;
        EXPECT_EQ(drop.shadow->name(), "Shadow");
        EXPECT_EQ(drop.shadow->parent(), &figure);
        Vec3 local = drop.shadow->transform().localPosition();
        EXPECT_NEAR(local.x, c.expected.x, kEps) << c.spriteHeightPx;
        EXPECT_NEAR(local.y, c.expected.y, kEps) << c.spriteHeightPx;
    }
}

TEST_F(DropShadowTest, CallingAgainReplacesTheShadowAndAnEmptyTemplateMakesNone) {
    buildArena();
    game->scene().dropShadow = shadowTemplate;
    GameObject& figure = engine.createObject("figure");
    auto& drop = figure.addComponent<DropShadow>();
    engine.step();
    drop.CreateDropShadow();
    // Gives the replaced shadow a step to disappear before the children are counted.
    engine.step();
    EXPECT_EQ(figure.transform().childCount(), 1u);

    game->scene().dropShadow = {};
    LogCapture log;
    GameObject& bare = engine.createObject("bare");
    auto& none = bare.addComponent<DropShadow>();
    engine.step();
    EXPECT_FALSE(none.shadow);
    EXPECT_EQ(bare.transform().childCount(), 0u);
    EXPECT_TRUE(log.contains("no shadow made"));
}

TEST(DropShadowAlone, WithoutAGameManagerNothingIsMade) {
    Engine engine;
    // The instance is static, so one left over from another test would make this test check the
    // wrong case.
    ASSERT_EQ(GameManager::instance, nullptr);
    LogCapture log;
    auto& drop = engine.createObject("figure").addComponent<DropShadow>();
    engine.step();
    EXPECT_FALSE(drop.shadow);
    EXPECT_TRUE(log.contains("no shadow made"));
}

// The missing template is said once for the crowd; the others leave only a debug trace.
TEST(DropShadowAlone, ACrowdWithoutTheTemplateSaysItOnceOutsideTheDebugTraces) {
    Engine engine;
    LogCapture log;
    for (int i = 0; i < 3; ++i) engine.createObject("figure").addComponent<DropShadow>();
    engine.step();
    int shown = 0;
    for (const auto& line : log.lines())
        if (line.text.find("no shadow made") != std::string::npos && line.level != LogLevel::Debug) ++shown;
    EXPECT_EQ(log.count("no shadow made"), 3);
    // An upper bound and not an exact 1: the visible message may already have been spent by an
    // earlier test in the same process.
    EXPECT_LE(shown, 1);
}

// --- floating

TEST(FloatingTest, RisesOverHalfACycleAndSinksBackOverTheOther) {
    // The height changes on odd frames alone, by half of `unit`: up in the first half of the
    // cycle, down in the second. After 192 of 256 frames, 64 odd frames have added 0.032 and 32
    // have taken away 0.016, which leaves 0.016.
    struct Case {
        int floatCycle;
        float unit;
        int frames;
        float expectedY;
    };
    const Case cases[] = {
        {256, 0.001f, 128, 0.032f},  // the defaults: 64 odd frames of +0.0005
        {256, 0.001f, 256, 0.f},     // back where it began after a full cycle
        {256, 0.001f, 192, 0.016f},  // half way down
        {4, 1.f, 3, 0.f},            // frames 1 and 3 of a 4-frame cycle: +0.5, then -0.5
        {0, 1.f, 10, 0.f},           // no cycle: stays put (logged)
    };
    for (const Case& c : cases) {
        // A new engine for each row, so that the cycle starts from its first frame at height 0.
        Engine engine;
        LogCapture log;
        GameObject& o = engine.createObject("bob");
        auto& f = o.addComponent<Floating>();
        f.floatCycle = c.floatCycle;
        f.unit = c.unit;
        engine.runFrames(c.frames);
        EXPECT_NEAR(o.transform().position().y, c.expectedY, 1e-5f) << c.floatCycle << " " << c.frames;
        // Checked in both directions: a cycle of 0 must be reported, and a valid one must not be.
        EXPECT_EQ(log.contains("not positive"), c.floatCycle <= 0);
    }
}

// --- cloud

TEST_F(DecorScene, CloudDriftsSlowerTheBiggerItIs) {
    struct Case {
        float sizeRatio;
        float expectedXPerSecond;
    };
    // The horizontal speed is _x_speed / sizeRatio: 3 / 1.5 = 2 and 3 / 0.5 = 6. A ratio of 0
    // gives a speed of 0 instead of a division by zero. The vertical speed does not depend on the
    // size.
    const Case cases[] = {{1.5f, 2.f}, {1.f, 3.f}, {0.5f, 6.f}, {0.f, 0.f}};
    for (const Case& c : cases) {
        GameObject& o = engine.createObject("cloud");
        auto& cloud = o.addComponent<Cloud>();
        cloud._x_speed = 3;
        cloud.y_speed = -1;
        cloud.sizeRatio = c.sizeRatio;
        EXPECT_FLOAT_EQ(cloud.x_speed(), c.expectedXPerSecond);
        engine.runFrames(60);
        EXPECT_NEAR(o.transform().position().x, c.expectedXPerSecond, 1e-3f) << c.sizeRatio;
        EXPECT_NEAR(o.transform().position().y, -1.f, 1e-3f);
        engine.destroy(o);
        engine.step();
    }
}

TEST_F(DecorScene, CloudOutOfScreenComesBackOnTheLeftEdgeAtANewSize) {
    // With this camera the right edge lies at 5 * 1280 / 720 = 8.89. The first cloud stands 0.2
    // beyond it, past the margin of 0.1.
    auto [lowerLeft, upperRight] = camera->screenCornersWorld();
    GameObject& gone = engine.createObject("gone");
    gone.transform().position({upperRight.x + 0.2f, 1, 2});
    gone.addComponent<Cloud>();
    GameObject& edge = engine.createObject("edge");  // within the 0.1 margin: still on screen
    edge.transform().position({upperRight.x + 0.05f, 1, 2});
    edge.addComponent<Cloud>();

    engine.runFor(4.9);
    EXPECT_GT(gone.transform().position().x, upperRight.x);  // not checked before 5 s
    // Brings the time to 5.1 s, just past the check at 5 s.
    engine.runFor(0.2);

    Vec3 p = gone.transform().position();
    EXPECT_NEAR(p.x, lowerLeft.x, kEps);
    // Row 120 of 720 lies at -5 + 10 * 120 / 720 = -3.33, and row 600, the first one excluded, at
    // 3.33. New clouds thus stay in the middle two thirds of the screen.
    EXPECT_GE(p.y, -5 + 10.f / 6 - kEps);  // rows 120 .. 599 of 720
    EXPECT_LT(p.y, -5 + 10.f * 5 / 6);
    // The depth is kept from before.
    EXPECT_FLOAT_EQ(p.z, 2);
    auto& cloud = *gone.component<Cloud>();
    EXPECT_GE(cloud.sizeRatio, 0.5f);
    EXPECT_LE(cloud.sizeRatio, 1.5f);
    // The drawn scale and the ratio that divides the speed are the same number, so a bigger cloud
    // is also a slower one.
    EXPECT_EQ(gone.transform().localScale(), (Vec3{cloud.sizeRatio, cloud.sizeRatio, cloud.sizeRatio}));

    // No speed was set, and after 5.1 s the x is unchanged. A different position here would
    // therefore mean that the cloud was sent back.
    EXPECT_NEAR(edge.transform().position().x, upperRight.x + 0.05f, kEps);
    EXPECT_EQ(edge.transform().localScale(), (Vec3{1, 1, 1}));
}

// --- draw order by height

TEST(PositionBasedSpriteOrderTest, OrderIsMinusTheNearestHundredthOfY) {
    struct Case {
        float y;
        int expected;
    };
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties that show rounding to
    // even. A huge y is held at the int limit, since converting an out-of-range float to int is
    // undefined. The minus sign gives lower figures a higher order, which draws them in front.
    const Case cases[] = {
        {1.234f, -123}, {0.125f, -12},  // 12.5: the half goes to the even 12
        {0.375f, -38},                  // 37.5 goes to 38
        {-0.5f, 50},    {0.f, 0},       {1e30f, -INT_MAX},
    };
    Engine engine;
    GameObject& o = engine.createObject("figure");
    auto& renderer = o.addComponent<SpriteRenderer>(spriteOfHeight(100));
    o.addComponent<PositionBasedSpriteOrder>();
    for (const Case& c : cases) {
        o.transform().position({7, c.y, 0});
        engine.step();
        EXPECT_EQ(renderer.sortingOrder(), c.expected) << c.y;
    }
}

TEST_F(DecorScene, TransformDepthRunsFromMinusFiveAtTheBottomToZeroAtTheTop) {
    struct Case {
        float y;
        float expectedZ;
    };
    // Depth is linear across the view: z = -5 * (top - y) / height, so y 2.5 gives -5 * 2.5 / 10 =
    // -1.25. The camera looks along +z from -10, which puts figures at the bottom nearest to it.
    const Case cases[] = {{-5, -5}, {0, -2.5f}, {5, 0}, {2.5f, -1.25f}};
    GameObject& o = engine.createObject("figure");
    o.addComponent<PositionBasedTransformOrder>();
    for (const Case& c : cases) {
        o.transform().position({1, c.y, 0});
        engine.step();
        EXPECT_NEAR(o.transform().position().z, c.expectedZ, kEps) << c.y;
        // Writing the depth must not disturb the height it was computed from.
        EXPECT_NEAR(o.transform().position().y, c.y, kEps);
    }
}

// --- dragging

struct DragTest : DecorScene {
    // Built with the fixture, before SetUp creates the camera and sets the screen size. `engine`
    // belongs to the base class and therefore exists by then.
    GameObject& canvas = createCanvas(engine, "Canvas");

    // Press and movement go into separate frames, so the component records where the drag begins
    // before the pointer travels. The button stays down at the end; a release has to follow before
    // the next drag.
    void drag(Vec2 from, Vec2 to) {
        input().feed(InputEvent::mouseMove(from));
        input().feed(InputEvent::mouseDown(0, from));
        engine.step();
        input().feed(InputEvent::mouseMove(to));
        engine.step();
    }
    void release(Vec2 at) {
        input().feed(InputEvent::mouseUp(0, at));
        engine.step();
    }
};

TEST_F(DragTest, ImageMovesInWholeStepsHalvesToEven) {
    struct Case {
        Vec2 movement;
        Vec2 expectedOffset;
    };
    // The two axes are rounded independently, and the ratio applies after the rounding. For 26 px
    // that makes 3 * 10 * 0.1 = 3, where unrounded movement would give 2.6.
    const Case cases[] = {
        {{26, 0}, {3, 0}},     // 2.6 steps of 10 px: 3 steps of 10 × 0.1
        {{25, 0}, {2, 0}},     // 2.5: the half goes to the even 2
        {{15, -35}, {2, -4}},  // 1.5 up to 2, -3.5 down to -4
        {{4, 4}, {0, 0}},      // under half a step
    };
    RectTransform& picture = createRect(canvas, "Map", {50, 60}, {400, 400});
    auto& mover = engine.createObject("dragger").addComponent<DragDeltaMove>();
    mover.minDragUnit = 10;
    mover.dragScaleRatio = 0.1f;
    mover.viewportObject = picture.gameObject();
    for (const Case& c : cases) {
        // Puts the picture back, so that a row measures its own drag and not the sum of the
        // earlier ones.
        picture.anchoredPosition({50, 60});
        drag({300, 300}, Vec2{300, 300} + c.movement);
        Vec2 moved = picture.anchoredPosition() - Vec2{50, 60};
        EXPECT_NEAR(moved.x, c.expectedOffset.x, kEps) << c.movement.x << "," << c.movement.y;
        EXPECT_NEAR(moved.y, c.expectedOffset.y, kEps) << c.movement.x << "," << c.movement.y;
        release(Vec2{300, 300} + c.movement);
        EXPECT_FALSE(mover.startDragging);
    }
    // Once released, moving the mouse moves nothing.
    Vec2 before = picture.anchoredPosition();
    input().feed(InputEvent::mouseMove({900, 100}));
    engine.step();
    EXPECT_EQ(picture.anchoredPosition(), before);
}

TEST_F(DragTest, CameraMovesAgainstTheDragScaledByItsSize) {
    struct Case {
        bool adaptive;
        Vec2 expected;
    };
    // 26 px right, 10 px down: 3 and -1 steps of 10 × 0.1; the view goes the other way.
    const Case cases[] = {{false, {-3, 1}}, {true, {-15, 5}}};
    for (const Case& c : cases) {
        GameObject& view = engine.createObject("View");
        view.transform().position({0, 0, -10});
        view.addComponent<Camera>().orthographicSize(5);
        auto& mover = view.addComponent<DragDeltaMove>();
        mover.minDragUnit = 10;
        mover.dragScaleRatio = 0.1f;
        mover.viewportType = DragDeltaMove::ViewportType::Camera;
        mover.adaptiveViewportSizeScale = c.adaptive;
        // The component sits on the object it moves.
        mover.viewportObject = view;
        drag({300, 300}, {326, 290});
        Vec3 p = view.transform().position();
        EXPECT_NEAR(p.x, c.expected.x, kEps) << c.adaptive;
        EXPECT_NEAR(p.y, c.expected.y, kEps) << c.adaptive;
        // Dragging works in x and y; a changed z would move the camera toward or away from the
        // scene.
        EXPECT_FLOAT_EQ(p.z, -10);
        release({326, 290});
        engine.destroy(view);
        engine.step();
    }
}

// --- picture with a polygon

// A U: a base 3 wide and 1 high with two arms up to 3; the notch between x 1 and 2 is empty.
const std::vector<Vec2> kU = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

TEST(ImagePlusTest, InsideTheConcavePolygonPlacedAtTheObject) {
    struct Case {
        Vec2 p;  // relative to the object at (10, 5)
        bool inside;
    };
    // The rows fit a count of edges crossed to the right, in which an edge owns its lower end but
    // not its upper. From (1.5, 1) the ray meets the sides at x 2 and 3, an even count, so the
    // point is outside. From (0.5, 1) it meets the side at x 1 as well, so the point is inside.
    const Case cases[] = {
        {{0.5f, 0.5f}, true},   {{1.5f, 0.5f}, true},   // the base
        {{0.5f, 2.5f}, true},   {{2.5f, 2.5f}, true},   // both arms
        {{1.5f, 2}, false},                              // the notch
        {{1.5f, 1}, false},                              // on the notch's floor: the half-open edge rule
        {{0.5f, 1}, true},                               // level with the notch's corners, in an arm
        {{0.5f, 0}, true},      {{0.5f, 3}, false},     // bottom edge in, top edge out (half-open)
        {{-0.1f, 1}, false},    {{3.1f, 0.5f}, false},  {{1, -0.5f}, false},
    };
    Engine engine;
    GameObject& o = engine.createObject("button");
    o.transform().position({10, 5, 0});
    // Added before ImagePlus, which already has its collider when it is asserted below, without a
    // step in between.
    o.addComponent<PolygonCollider>(kU);
    auto& image = o.addComponent<ImagePlus>();
    ASSERT_TRUE(image.collider);
    for (const Case& c : cases)
        EXPECT_EQ(image.ContainsPoint(Vec2{10, 5} + c.p), c.inside) << c.p.x << "," << c.p.y;
    // A polygon without points contains nothing.
    EXPECT_FALSE(ImagePlus::ContainsPoint(std::vector<Vec2>{}, {}, {0, 0}));
}

TEST_F(DecorScene, ImagePlusTakesThePointerOnlyInsideItsPolygon) {
    GameObject& canvas = createCanvas(engine, "Canvas");
    RectTransform& rect = createRect(canvas, "Button", {0, 0}, {300, 300});
    std::vector<Vec2> u;
    // Moving the U by -1.5 centres it on the pivot, and 100 pixels per unit make its 3 x 3 box
    // match the 300 x 300 rectangle.
    for (Vec2 p : kU) u.push_back((p - Vec2{1.5f, 1.5f}) * 100);  // the U filling the rectangle
    rect.gameObject().addComponent<PolygonCollider>(u);
    rect.gameObject().addComponent<ImagePlus>();
    EventRouter& router = engine.system<EventRouter>();
    const Vec2 centre{640, 360};
    // Offsets from the centre convert back to the U as offset / 100 + 1.5. (0, -100) is (1.5, 0.5)
    // in the base, (-100, 100) is (0.5, 2.5) in the left arm, and (0, 50) is (1.5, 2) in the
    // notch, where the rectangle alone would still take the pointer.
    EXPECT_EQ(router.raycast(centre + Vec2{0, -100}), &rect.gameObject());  // the base
    EXPECT_EQ(router.raycast(centre + Vec2{-100, 100}), &rect.gameObject());  // an arm
    EXPECT_EQ(router.raycast(centre + Vec2{0, 50}), nullptr);  // the notch, inside the rectangle
}

// --- road, scale slider, walk flag, quit

TEST(RoadDisplayControlTest, RoadShowsOnceTheEnemiesAreGone) {
    Engine engine;
    GameObject& group = engine.createObject("enemies");
    GameObject& a = engine.createObject("enemy a", &group);
    GameObject& b = engine.createObject("enemy b", &group);
    GameObject& road = engine.createObject("road");
    // The component lives on an object of its own, apart from the road that it switches off.
    auto& control = engine.createObject("control").addComponent<RoadDisplayControl>();
    control.enemys = group;
    control.trans = road;
    engine.step();
    EXPECT_FALSE(road.activeSelf());
    EXPECT_EQ(control.num, 2);

    engine.destroy(a);
    // Two frames leave time for the destroyed child to go and for the count to be taken again.
    engine.runFrames(2);
    EXPECT_EQ(control.num, 1);
    EXPECT_FALSE(road.activeSelf());

    engine.destroy(b);
    engine.runFrames(2);
    EXPECT_EQ(control.num, 0);
    EXPECT_TRUE(road.activeSelf());
}

TEST(SetUiScaleFactorTest, SliderValueBecomesTheScaleFactor) {
    Engine engine;
    GameObject& canvas = createCanvas(engine, "Canvas");
    auto& scaler = canvas.addComponent<CanvasScaler>();
    Slider& slider = createSlider(canvas, "Scale", {0, 0}, {200, 20}, 0.5f, 2, 1);
    auto& setter = engine.createObject("setter").addComponent<SetUiScaleFactor>();
    setter.scaler = scaler;
    setter.slider = slider;
    // The setter connects to the slider when it starts, so this step has to come before the first
    // change. After that a change reaches the scaler at once, with no frame between.
    engine.step();
    slider.value(1.5f);
    EXPECT_FLOAT_EQ(scaler.scaleFactor(), 1.5f);
    slider.value(0.75f);
    EXPECT_FLOAT_EQ(scaler.scaleFactor(), 0.75f);

    // Destroys the component and leaves its object. The slider lives on, so the connection must go
    // with the component; the factor stays at the last value it passed on, 0.75.
    engine.destroy(setter);
    engine.step();
    slider.value(1.25f);  // no call into the destroyed component
    EXPECT_FLOAT_EQ(scaler.scaleFactor(), 0.75f);
}

// The flag compares the position with that of the previous frame. One move sets it for one step
// and a step without movement clears it, unless alwaysRunning holds it on.
TEST(CharacterAnimationControllerTest, FollowingFlagTracksMovement) {
    Engine engine;
    GameObject& o = engine.createObject("follower");
    auto& animator = o.addComponent<Animator>();
    auto& controller = o.addComponent<CharacterAnimationController>();
    engine.step();
    EXPECT_FALSE(animator.getBool("isFollowing"));
    o.transform().position({0.5f, 0, 0});
    engine.step();
    EXPECT_TRUE(animator.getBool("isFollowing"));
    engine.step();
    EXPECT_FALSE(animator.getBool("isFollowing"));  // stood still since
    controller.alwaysRunning = true;
    engine.step();
    EXPECT_TRUE(animator.getBool("isFollowing"));
}

TEST(QuitTest, EscapeAsksTheApplicationToQuit) {
    Engine engine;
    engine.createObject("quit").addComponent<Quit>();
    Input& input = engine.system<Input>();
    // A different key comes first, to show that not just any key press quits.
    input.feed(InputEvent::keyDown(Key::Space));
    engine.step();
    EXPECT_FALSE(engine.quitRequested());
    input.feed(InputEvent::keyDown(Key::Escape));
    engine.step();
    // The request is a flag on the engine, so the test process itself goes on.
    EXPECT_TRUE(engine.quitRequested());
}

// The privacy panel closes through its animator and opens each address with the system's opener.
TEST(SceneHandlerTest, OkClosesThePanelAndTheLinksOpenTheirAddresses) {
    Engine engine;
    // The handler is not given this animator and has to find it in the scene.
    auto& animator = engine.createObject("Panel").addComponent<Animator>();
    auto& handler = engine.createObject("handler").addComponent<SceneHandler>();
    handler.PRIVACY_POLICY_URL = "https://example.org/privacy";
    handler.TERMS_AND_CONDITIONS_URL = "https://example.org/terms";
    std::vector<std::string> opened;
    // Replaces the system's opener, so nothing is really opened. The lambda holds a reference to
    // the local `opened`, so the previous opener has to be put back before this test returns.
    UrlOpener previous = setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    handler.OnOKButtonClicked();
    handler.OnPrivacyPolicyClicked();
    handler.OnTermsAndConditionsClicked();
    setUrlOpener(previous);
    EXPECT_TRUE(animator.isTriggerSet("Close"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", "https://example.org/terms"}));
}

// --- mouse trail, drift and spin

TEST_F(DecorScene, MouseTailFollowsThePointerClampedToTheScreen) {
    struct Case {
        Vec2 mouse;
        Vec3 expected;
    };
    // The second pointer position is clamped to pixel (1280, 0). Pixel rows count from the bottom,
    // so that is the lower-right corner: x = 5 * 1280 / 720 = 80 / 9 and y = -5.
    const Case cases[] = {
        {{640, 360}, {0, 0, 10}},         // the centre, 20 in front of the camera at z -10
        {{2000, -50}, {80.f / 9, -5, 10}},  // off the screen: held at its lower-right corner
    };
    Template sparkle{"sparkle", [](GameObject&) {}};
    GameObject& o = engine.createObject("tail");
    auto& tail = o.addComponent<MouseTail>();
    tail.particle = sparkle;
    // The static instance is set as soon as the component is added, before a frame runs.
    EXPECT_EQ(MouseTail::Instance, &tail);
    for (const Case& c : cases) {
        input().feed(InputEvent::mouseMove(c.mouse));
        engine.step();
        ASSERT_TRUE(tail.particleIns);
        EXPECT_TRUE(tail.particleIns->activeSelf());
        Vec3 p = tail.particleIns->transform().position();
        EXPECT_NEAR(p.x, c.expected.x, kEps) << c.mouse.x;
        EXPECT_NEAR(p.y, c.expected.y, kEps) << c.mouse.x;
        EXPECT_NEAR(p.z, c.expected.z, kEps) << c.mouse.x;
    }
    // Switching the trail off hides the particle object and keeps it, so the reference below is
    // still valid.
    tail.isOn = false;
    engine.step();
    EXPECT_FALSE(tail.particleIns->activeSelf());

    LogCapture log;
    // Without a template the step makes no particle object and logs a message.
    auto& bare = engine.createObject("bare tail").addComponent<MouseTail>();
    engine.step();
    EXPECT_FALSE(bare.particleIns);
    EXPECT_TRUE(log.contains("ParticlePrefabs Non't Exists!"));
}

// Speeds are per second, so one second gives exactly their values: 2 to the right, 0.5 down and 90
// degrees. Both components share one object, and the straight result shows that the drift ignores
// the spin; movement along the object's own axes would curve.
TEST(DriftAndSpinTest, MoveAndRotateAnimationFollowFrameTime) {
    Engine engine;
    GameObject& o = engine.createObject("spinner");
    auto& move = o.addComponent<Move>();
    move.x_speed = 2;
    move.y_speed = -0.5f;
    auto& spin = o.addComponent<RotateAnimation>();
    spin.angleSpeed = 90;
    engine.runFrames(60);  // one second
    EXPECT_NEAR(o.transform().position().x, 2, 1e-3f);
    EXPECT_NEAR(o.transform().position().y, -0.5f, 1e-3f);
    EXPECT_NEAR(o.transform().localRotation(), 90, 1e-2f);
}

}  // namespace
