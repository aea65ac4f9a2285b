// Input state from fed events and from input scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"

using namespace minicade;

namespace {

// The input is a reference taken from the engine, so the engine has to be declared before it.
struct InputTest : ::testing::Test {
    Engine engine;
    Input& input = engine.system<Input>();
};

// Events fed between frames wait for the next step, which is why each check below follows a feed
// and a step. The down and up flags last one frame, while the held state stays until the release.
TEST_F(InputTest, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    input.feed(InputEvent::keyDown(Key::Space));
    EXPECT_FALSE(input.key(Key::Space));  // nothing changes until the next frame starts
    engine.step();
    EXPECT_TRUE(input.keyDown(Key::Space));
    EXPECT_TRUE(input.key(Key::Space));
    EXPECT_TRUE(input.anyKeyDown());
    engine.step();
    EXPECT_FALSE(input.keyDown(Key::Space));
    EXPECT_TRUE(input.key(Key::Space));
    input.feed(InputEvent::keyDown(Key::Space));  // a repeat while held is not a new press
    engine.step();
    EXPECT_FALSE(input.keyDown(Key::Space));
    input.feed(InputEvent::keyUp(Key::Space));
    engine.step();
    EXPECT_TRUE(input.keyUp(Key::Space));
    EXPECT_FALSE(input.key(Key::Space));
    engine.step();
    EXPECT_FALSE(input.keyUp(Key::Space));
    // Pressed and released between two frames: both show in the next frame, not held after.
    input.feed(InputEvent::keyDown(Key::R));
    input.feed(InputEvent::keyUp(Key::R));
    engine.step();
    EXPECT_TRUE(input.keyDown(Key::R));
    EXPECT_TRUE(input.keyUp(Key::R));
    EXPECT_FALSE(input.key(Key::R));
}

TEST_F(InputTest, RawAxesFromArrowsAndLetters) {
    // Two keys for the same direction count once: Left with A gives -1, not -2.
    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    } cases[] = {
        {{}, 0, 0},
        {{Key::Right}, 1, 0},
        {{Key::A}, -1, 0},
        {{Key::Left, Key::D}, 0, 0},  // both ways cancel
        {{Key::Left, Key::A}, -1, 0},
        {{Key::W, Key::Right}, 1, 1},
        {{Key::Down}, 0, -1},
        {{Key::S, Key::Up}, 0, 0},
    };
    // The releases and the extra step at the end of each pass leave no key held, so that one case
    // cannot add to the axes of the next.
    for (auto& c : cases) {
        for (Key k : c.held) input.feed(InputEvent::keyDown(k));
        engine.step();
        EXPECT_EQ(input.axisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(input.axisRaw("Vertical"), c.vertical);
        for (Key k : c.held) input.feed(InputEvent::keyUp(k));
        engine.step();
    }
    LogCapture log;
    EXPECT_EQ(input.axisRaw("Jump"), 0);
    // An unknown axis reads 0 and is logged once, however often it is asked for; the second call
    // is here to show that no second message comes.
    EXPECT_EQ(input.axisRaw("Jump"), 0);
    EXPECT_EQ(log.count("'Jump'"), 1);
}

TEST_F(InputTest, WheelMouseAndTouchFromTheMouse) {
    input.feed(InputEvent::scroll(0.1f));
    input.feed(InputEvent::scroll(0.1f));
    input.feed(InputEvent::mouseDown(0, {100, 200}));
    engine.step();
    // Scrolls fed before the same frame add up, 0.1 + 0.1 = 0.2, and the sum is gone in the next
    // frame.
    EXPECT_FLOAT_EQ(input.axis("Mouse ScrollWheel"), 0.2f);
    EXPECT_TRUE(input.mouseButtonDown(0));
    EXPECT_TRUE(input.mouseButton(0));
    EXPECT_EQ(input.mousePosition(), (Vec2{100, 200}));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);

    input.feed(InputEvent::mouseMove({110, 190}));
    engine.step();
    EXPECT_EQ(input.axis("Mouse ScrollWheel"), 0);
    EXPECT_FALSE(input.mouseButtonDown(0));
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    // The delta is measured from the last frame's position: 110 - 100 = 10 and 190 - 200 = -10.
    EXPECT_EQ(input.touch(0).deltaPosition, (Vec2{10, -10}));
    engine.step();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    input.feed(InputEvent::mouseUp(0, {110, 190}));
    engine.step();
    EXPECT_TRUE(input.mouseButtonUp(0));
    // A released touch is still listed for one frame with the phase Ended, so the count drops to 0
    // a step later.
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    engine.step();
    EXPECT_EQ(input.touchCount(), 0);

    // A key field can name a mouse button.
    input.feed(InputEvent::mouseDown(1, {0, 0}));
    engine.step();
    EXPECT_TRUE(input.keyDown(Key::Mouse1));
    EXPECT_TRUE(input.key(Key::Mouse1));
    input.feed(InputEvent::mouseUp(1, {0, 0}));
    engine.step();
    EXPECT_TRUE(input.keyUp(Key::Mouse1));

    // With the simulation off, the mouse press below makes no touch, and the real finger 3 is the
    // single one counted.
    input.simulateTouchWithMouse(false);
    input.feed(InputEvent::mouseDown(0, {1, 1}));
    input.feed(InputEvent::touchDown(3, {5, 5}));
    engine.step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 3);
    // An index past the last touch gives a touch with finger -1, and an unknown mouse button reads
    // as not pressed.
    EXPECT_EQ(input.touch(7).fingerId, -1);
    EXPECT_FALSE(input.mouseButton(9));
}

TEST_F(InputTest, ScriptsRoundTripAndReportEveryBadLine) {
    auto parsed = InputScript::parse(
        "# a comment\n"
        "12 keydown Space   # trailing comment\r\n"
        "\n"
        "30 KEYUP a\n"
        "40 mousemove 100 200.5\n"
        "41 mousedown 0 100 200\n"
        "50 wheel -0.1\n"
        "60 touchdown 2 50 60\n");
    ASSERT_TRUE(parsed) << parsed.error;
    const auto& entries = parsed.script->entries();
    // Six entries come from eight lines, since the comment and the blank line make none. Trailing
    // comments, a carriage return and event or key names in another case are accepted.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0], (InputScript::Entry{12, InputEvent::keyDown(Key::Space)}));
    EXPECT_EQ(entries[1], (InputScript::Entry{30, InputEvent::keyUp(Key::A)}));
    EXPECT_EQ(entries[2].event.position, (Vec2{100, 200.5f}));
    EXPECT_EQ(entries[5], (InputScript::Entry{60, InputEvent::touchDown(2, {50, 60})}));
    // Writing and parsing again must give equal entries, and writing those must give the same
    // text, so the written form is stable.
    auto again = InputScript::parse(parsed.script->toText());
    ASSERT_TRUE(again);
    EXPECT_EQ(*again.script, *parsed.script);
    EXPECT_EQ(again.script->toText(), parsed.script->toText());

    // Each key from 1 up must have a name that leads back to it; two keys sharing a name would
    // fail here. Value 0 is left out.
    for (int i = 1; i < kKeyCount; ++i) EXPECT_EQ(keyFromName(keyName(Key(i))), Key(i)) << keyName(Key(i));
    EXPECT_EQ(keyName(Key::LeftControl), "LeftControl");

    // Parsing goes on after a bad line, so one attempt lists all eight faults by line number. The
    // good first line does not save the script: the result as a whole is a failure.
    auto bad = InputScript::parse(
        "1 keydown Space\n"
        "x keydown A\n"
        "3 keydwn A\n"
        "4 keydown Spcae\n"
        "5 mousemove 1\n"
        "6 mousedown 9 1 1\n"
        "7 wheel nan\n"
        "-1 keyup A\n"
        "8\n");
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.error,
              "line 2: bad frame number 'x'\n"
              "line 3: unknown event 'keydwn'\n"
              "line 4: unknown key 'Spcae'\n"
              "line 5: 'mousemove' takes <x> <y>\n"
              "line 6: bad mouse button '9'\n"
              "line 7: bad wheel amount 'nan'\n"
              "line 8: bad frame number '-1'\n"
              "line 9: an event name is missing");
}

TEST_F(InputTest, ScriptsRefuseUnreachableFramesAndSortEventsOutOfOrder) {
    // The first number is the largest a signed 64-bit integer holds, the second is one past the
    // largest 32-bit one. Both must be refused with their own value in the message, not wrapped
    // round to a small frame.
    auto far = InputScript::parse("9223372036854775807 keydown W\n2147483648 keyup W\n");
    EXPECT_FALSE(far);
    EXPECT_EQ(far.error,
              "line 1: frame 9223372036854775807 is beyond the last, 2147483647\n"
              "line 2: frame 2147483648 is beyond the last, 2147483647");
    ASSERT_TRUE(InputScript::parse("2147483647 keydown W\n"));

    // Descending frames (the slow case once) come out ascending; one frame keeps the file's order.
    std::string text;
    // Frames count down from 50000 to 1, so each new entry belongs before all those already read.
    for (int frame = 50000; frame > 0; --frame) text += std::to_string(frame) + " keydown A\n";
    text += "7 keyup B\n7 keydown C\n";
    auto parsed = InputScript::parse(text);
    ASSERT_TRUE(parsed) << parsed.error;
    const auto& entries = parsed.script->entries();
    ASSERT_EQ(entries.size(), 50002u);
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.frame < b.frame; }));
    // Frames start at 1, so frame 7 first appears at index 6. Its A came from the loop, ahead of
    // the B and C added at the end, and a sort that is not stable could swap them.
    EXPECT_EQ(entries[6], (InputScript::Entry{7, InputEvent::keyDown(Key::A)}));
    EXPECT_EQ(entries[7], (InputScript::Entry{7, InputEvent::keyUp(Key::B)}));
    EXPECT_EQ(entries[8], (InputScript::Entry{7, InputEvent::keyDown(Key::C)}));
}

TEST_F(InputTest, PlayerFeedsEachEventIntoTheFrameItNames) {
    auto& player = engine.system<InputScriptPlayer>();
    // Playing starts before the first step, so that frame 1 is still ahead when its event is due.
    ASSERT_TRUE(player.play("1 keydown Left\n3 keydown Space\n3 keyup Left\n5 keyup Space\n"));
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        engine.step();
        // Each entry reads as the frame, then D, H and U for Space going down, held and going up,
        // then the horizontal axis. In frame 3 Space goes down as Left is released, which gives
        // "3:DH/0".
        seen.push_back(std::to_string(engine.time().frameCount()) + ":" + (input.keyDown(Key::Space) ? "D" : "") +
                       (input.key(Key::Space) ? "H" : "") + (input.keyUp(Key::Space) ? "U" : "") + "/" +
                       std::to_string(int(input.axisRaw("Horizontal"))));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1:/-1", "2:/-1", "3:DH/0", "4:H/0", "5:U/0", "6:/0"}));
    EXPECT_TRUE(player.finished());

    LogCapture log;
    EXPECT_FALSE(player.play("1 keydown\n2 wobble\n"));
    // Each bad line is logged as an error of its own, and the script is refused as a whole.
    EXPECT_EQ(log.errors(), 2);
    EXPECT_TRUE(log.contains("line 2: unknown event 'wobble'"));
}

TEST_F(InputTest, RecorderWritesWhatWasFedWithTheFrameItTookEffect) {
    auto& recorder = engine.system<InputRecorder>();
    engine.step();
    input.feed(InputEvent::keyDown(Key::F1));  // between frames 1 and 2: takes effect in frame 2
    engine.runFrames(2);
    // Frame 3 has just run, so this press takes effect in frame 4, the number it is recorded with.
    input.feed(InputEvent::mouseDown(1, {3, 4}));
    engine.step();
    EXPECT_EQ(recorder.toText(), "2 keydown F1\n4 mousedown 1 3 4\n");

    // Played back into a fresh engine, the same frames see the same input.
    Engine replay;
    auto& replayInput = replay.system<Input>();
    replay.system<InputScriptPlayer>().play(recorder.script());
    // The frame counts match the recorded 2 and 4 exactly. The down flags last a single frame, so
    // an event replayed one frame early or late would fail the checks.
    replay.runFrames(2);
    EXPECT_TRUE(replayInput.keyDown(Key::F1));
    replay.runFrames(2);
    EXPECT_TRUE(replayInput.mouseButtonDown(1));
}

}  // namespace
