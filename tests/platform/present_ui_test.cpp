/*
 * Drives the widgets as a player would: events go into Input, the engine steps, and the test then
 * reads widget state or what a callback recorded. The PresentUi fixture supplies an engine,
 * stocked sprites and one canvas, plus click(), which most pointer tests build on. Layout tests
 * compare screen rectangles in pixels, with the origin at the bottom left. The last test needs no
 * engine and covers the listener list that widget events rest on.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TouchPad.h"
#include "platform/ui/Widgets.h"

using namespace minicade;

namespace {

// A 1280 × 720 screen and a canvas of the same units (scale 1).
// The widget makers draw the library's "ui_" pieces, which a game's art supplies: these tests
// bring plain ones of their own, and a "white" square of 1 × 1 unit.
bool stockPlainPieces(Engine& engine) {
    auto& sprites = engine.system<SpriteLibrary>();
    for (const char* name : {"ui_panel", "ui_button", "ui_bar_bg", "ui_bar_fill", "ui_knob", "ui_joystick", "white"})
        sprites.registerSprite(Sprite::fromTexture(Texture::create(name, 16, 16, Color::white()), 16), "UI");
    return true;
}

struct PresentUi : ::testing::Test {
    Engine engine;
    // Members are initialised in the order they are declared, so the sprites are in the library
    // before a canvas or widget can ask for them. The bool is there only to let the call run at
    // this point.
    bool stocked = stockPlainPieces(engine);
    GameObject& canvas = createCanvas(engine, "Canvas");

    // Presses and releases at one point, in two separate frames, after moving the pointer there.
    // Each call therefore takes two frames, which keeps two clicks in a row close enough for a
    // double tap.
    void click(Vec2 at) {
        Input& input = engine.system<Input>();
        input.feed(InputEvent::mouseMove(at));
        input.feed(InputEvent::mouseDown(0, at));
        engine.step();
        input.feed(InputEvent::mouseUp(0, at));
        engine.step();
    }
    // Centre-anchored positions are offsets from the screen centre.
    static Vec2 screen(Vec2 offset) { return Vec2{640, 360} + offset; }
};

TEST_F(PresentUi, RectTransformRectsFollowAnchorsPivotAndScale) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    // With both anchors on one point, sizeDelta is the size itself. In the top-right case the
    // pivot corner lies at 1280 - 10, 720 - 10, so the lower left is 1270 - 100 = 1170 and 710 -
    // 50 = 660. With anchors apart, sizeDelta is added to the distance between them: 1280 - 40 =
    // 1240 and 720 - 20 = 700.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 40}, {10, 20, 50, 40}},            // bottom-left corner
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 660, 100, 50}},      // top-right corner
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},    // stretched with margins
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 60}, {0, 655, 1280, 60}},          // a top bar
    };
    for (const Case& c : cases) {
        RectTransform& rt = createRect(canvas, "Box", {}, {});
        rt.anchors(c.anchorMin, c.anchorMax);
        rt.pivot(c.pivot);
        rt.anchoredPosition(c.position);
        rt.sizeDelta(c.sizeDelta);
        EXPECT_EQ(rt.screenRect(), c.expected) << c.expected.x << "," << c.expected.y;
    }
    // A child of a parent scaled by 0.5 about its pivot shrinks and moves with it.
    RectTransform& parent = createRect(canvas, "Bar", {0, 0}, {400, 40});
    parent.transform().localScale({0.5f, 1, 1});
    RectTransform& child = createRect(parent.gameObject(), "Fill", {100, 0}, {100, 40});
    // The parent keeps its centre at 640 and is 400 × 0.5 = 200 wide, so it starts at 540. The
    // child's offset of 100 shrinks to 50, which puts its centre at 690, and its width to 50, so
    // it starts at 665. Heights stay, as only x is scaled.
    EXPECT_EQ(parent.screenRect(), (Rect{540, 340, 200, 40}));
    EXPECT_EQ(child.screenRect(), (Rect{665, 340, 50, 40}));
}

TEST_F(PresentUi, CanvasScalerKeepsTheLayoutOnAnotherScreenSize) {
    // The size changes after the canvas was made, so the scale must follow it. Half of 1280 × 720
    // gives a scale of 0.5: the offset 100 becomes 50 and the box 100 × 50.
    engine.system<Input>().screenSize({640, 360});
    RectTransform& rt = createRect(canvas, "Box", {100, 0}, {200, 100});
    EXPECT_EQ(rt.screenRect(), (Rect{320 + 50 - 50, 180 - 25, 100, 50}));
}

TEST_F(PresentUi, ClickGoesToTheTopmostWidgetAndWorksWhilePaused) {
    std::vector<std::string> clicks;
    // The inner lambda copies who, which is gone once record returns, and refers to clicks, which
    // outlives the buttons' use of it.
    auto record = [&](const char* who) { return [&clicks, who] { clicks.push_back(who); }; };
    createButton(canvas, "Under", "A", {0, 0}, {200, 80}, record("under"));
    createButton(canvas, "Over", "B", {50, 0}, {200, 80}, record("over"));  // a later sibling draws on top
    GameObject& front = createCanvas(engine, "Dialog", 5);
    createButton(front, "Dialog", "C", {-150, 0}, {100, 80}, record("dialog"));
    createCanvas(engine, "Behind", -1);

    engine.time().timeScale(0);
    click(screen({100, 0}));   // only Over there
    click(screen({0, 0}));     // Under and Over overlap: Over wins
    click(screen({-90, 0}));   // Under alone
    click(screen({-150, 0}));  // the dialog's canvas sorts above: it covers Under
    click(screen({400, 300})); // nothing
    // Five clicks leave four entries: a click reaches one widget at most and is not passed on to
    // those underneath.
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "over", "under", "dialog"}));
}

TEST_F(PresentUi, NonInteractableButtonsIgnoreClicksAndStillCoverWhatIsBehind) {
    int behind = 0, disabled = 0;
    createButton(canvas, "Behind", "A", {0, 0}, {300, 100}, [&] { ++behind; });
    Button& b = createButton(canvas, "Locked", "B", {0, 0}, {100, 100}, [&] { ++disabled; });
    b.interactable(false);
    // The disabled button is still hit and swallows the click, so neither counter moves.
    click(screen({0, 0}));
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(b.state(), Selectable::State::Disabled);
    b.interactable(true);
    click(screen({0, 0}));
    EXPECT_EQ(disabled, 1);
    // Hiding differs from disabling: an inactive button is no longer hit, and the click goes
    // through to the one behind.
    b.gameObject().setActive(false);
    click(screen({0, 0}));
    EXPECT_EQ(behind, 1);
}

TEST_F(PresentUi, PressAndReleaseOnDifferentWidgetsIsNoClick) {
    int a = 0, b = 0;
    createButton(canvas, "A", "A", {-200, 0}, {100, 100}, [&] { ++a; });
    createButton(canvas, "B", "B", {200, 0}, {100, 100}, [&] { ++b; });
    Input& input = engine.system<Input>();
    // The event carries its own position, so no move has to come first.
    input.feed(InputEvent::mouseDown(0, screen({-200, 0})));
    engine.step();
    input.feed(InputEvent::mouseUp(0, screen({200, 0})));
    engine.step();
    // A was pressed but not released on, B released on but not pressed, so neither may fire.
    EXPECT_EQ(a + b, 0);
}

TEST_F(PresentUi, SliderClampsRoundsAndReportsChanges) {
    Slider& s = createSlider(canvas, "Volume", {0, 0}, {400, 20}, 0, 10, 5);
    std::vector<float> seen;
    s.onValueChanged.addListener([&](float v) { seen.push_back(v); });
    // The range is 0 to 10, so 12 is stored as 10 and the second 12 changes nothing. -3 becomes 0,
    // and 2.6 becomes 3 once whole numbers are on. The silent 7 raises no event, which leaves 10,
    // 0, 3.
    s.value(12);
    s.value(12);  // no change, no event
    s.value(-3);
    s.wholeNumbers(true);
    s.value(2.6f);
    s.setValueWithoutNotify(7);
    EXPECT_EQ(seen, (std::vector<float>{10, 0, 3}));
    EXPECT_EQ(s.value(), 7);
    // The handle follows even a silent change: 7 out of 10 puts its anchor at 0.7.
    EXPECT_FLOAT_EQ(s.handleRect->anchorMin().x, 0.7f);

    // The bar reaches from -200 to 200 around the centre, so 100 is 300 / 400 = 0.75 of the way,
    // or 7.5.
    click(screen({100, 0}));  // three quarters across the bar
    EXPECT_EQ(s.value(), 8);  // 7.5 rounds to 8
    EXPECT_EQ(seen.back(), 8);
}

TEST_F(PresentUi, DraggingTheJoystickGivesADirectionAndHidingThePadResetsIt) {
    TouchPad& pad = createTouchPad(canvas, {"Dodge"});
    OnScreenJoystick& stick = *pad.joystick();
    Input& input = engine.system<Input>();
    input.feed(InputEvent::mouseDown(0, {200, 200}));  // the joystick's centre
    engine.step();
    input.feed(InputEvent::mouseMove({320, 140}));     // right by its half width, half way down
    engine.step();
    // The pointer moved by 120 and -60 from the centre. Divided by the half width of 120 that is 1
    // and -0.5.
    EXPECT_FLOAT_EQ(stick.horizontal(), 1);
    EXPECT_FLOAT_EQ(stick.vertical(), -0.5f);
    // No step follows, so hiding has to clear the direction at once; otherwise a stick held at
    // that moment would keep steering.
    pad.show(false);
    EXPECT_EQ(stick.direction(), Vec2{});
    EXPECT_FALSE(pad.shown());
    pad.show(true);
    ASSERT_NE(pad.button("Dodge"), nullptr);
}

TEST_F(PresentUi, InputFieldTakesTypedTextUntilReturn) {
    InputField& field = createInputField(canvas, "Name", "名字", {0, 0}, {300, 50});
    // The limit counts characters, not bytes: three Chinese characters and an "a" are 4 characters
    // but 10 bytes in UTF-8, and the "b" is dropped.
    field.characterLimit(4);
    std::string ended;
    field.onEndEdit.addListener([&](const std::string& t) { ended = t; });
    Input& input = engine.system<Input>();
    // The field has no focus yet, so this text must not turn up in it later.
    input.feedText("ignored");
    engine.step();
    click(screen({0, 0}));
    EXPECT_TRUE(field.focused());
    input.feedText("小游戏ab");
    engine.step();
    EXPECT_EQ(field.text(), "小游戏a");
    input.feed(InputEvent::keyDown(Key::Backspace));
    engine.step();
    input.feed(InputEvent::keyUp(Key::Backspace));
    // Return ends the edit: the field gives up focus and passes its final text to onEndEdit,
    // without adding a line break.
    input.feed(InputEvent::keyDown(Key::Return));
    engine.step();
    EXPECT_EQ(field.text(), "小游戏");
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(ended, "小游戏");
}

// World sprites with a handler take pointer events through the main camera, topmost first.
TEST_F(PresentUi, SpritesUnderThePointerGetClicksDoubleTapsAndDrags) {
    auto& cam = engine.createObject("Main Camera").addComponent<Camera>();
    cam.transform().position({0, 0, -10});
    auto sprite = engine.system<SpriteLibrary>().get("white");  // 1 × 1 unit
    std::vector<std::string> events;
    // Makes a sprite that records its clicks and double taps in one shared list, so their order
    // shows too. The listeners keep a reference to events, which therefore has to outlive the
    // steps that fire them.
    auto tile = [&](const char* name, Vec3 at, int order) -> PointerEvents& {
        auto& o = engine.createObject(name);
        o.transform().position(at);
        o.addComponent<SpriteRenderer>(sprite).sortingOrder(order);
        auto& p = o.addComponent<PointerEvents>();
        p.clicked.addListener([&events, name](const PointerEvent&) { events.push_back(std::string(name) + ":click"); });
        p.doubleTapped.addListener([&events, name](const PointerEvent&) { events.push_back(std::string(name) + ":double"); });
        return p;
    };
    tile("low", {0, 0, 0}, 0);
    PointerEvents& high = tile("high", {0.4f, 0, 0}, 1);
    Vec2 drag{};
    high.dragged.addListener([&](const PointerEvent& e) { drag += e.delta; });

    // The sprites are 1 unit wide: low covers -0.5 to 0.5 and high -0.1 to 0.9. So 0.2 lies in
    // both and -0.3 in low alone.
    Vec2 overlap = cam.worldToScreenPoint({0.2f, 0, 0}).xy();
    Vec2 lowOnly = cam.worldToScreenPoint({-0.3f, 0, 0}).xy();
    click(overlap);
    click(overlap);  // within the double-tap time
    click(lowOnly);
    // The second tap reports a click and then the double. The tap on low follows just as quickly
    // but hits another object, so it does not count as a double.
    EXPECT_EQ(events, (std::vector<std::string>{"high:click", "high:click", "high:double", "low:click"}));

    Input& input = engine.system<Input>();
    input.feed(InputEvent::mouseDown(0, overlap));
    engine.step();
    input.feed(InputEvent::mouseMove(overlap + Vec2{30, 0}));
    engine.step();
    input.feed(InputEvent::mouseMove(overlap + Vec2{50, 10}));
    engine.step();
    // Each event reports the movement since the one before: 30, 0 and then 20, 10. Their sum shows
    // that no part of the drag is lost at its start.
    EXPECT_EQ(drag, (Vec2{50, 10}));

    // UI in front of the sprite takes the pointer first.
    createImage(canvas, "Panel", "ui_panel", {0, 0}, {1280, 720});
    EXPECT_EQ(engine.system<EventRouter>().raycast(overlap)->name(), "Panel");
}

}  // namespace

namespace {

TEST(PresentUiEvents, ListenersKeepTheirStateAndMayRemoveThemselves) {
    EventList<> list;
    int counted = 0;
    // The count lives inside the listener. If invoke() ran a fresh copy each time, n would start
    // from 0 again and counted would stay at 1.
    list.addListener([&counted, n = 0]() mutable { counted = ++n; });
    int self = 0;
    // self is captured by reference because its id is known only after addListener returns. The
    // removal happens while invoke() is going through the list, which must survive it and still
    // call the others.
    self = list.addListener([&] { list.removeListener(self); });
    list.invoke();
    list.invoke();
    list.invoke();
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(list.listenerCount(), 1u);
}

}  // namespace
