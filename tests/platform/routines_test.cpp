/*
 * Pins down when coroutines started on a component run, wait, resume and end. Runner's routines
 * write a tag and the frame number into trace, so "end@3" tells both what ran and when. A routine
 * runs inside startRoutine up to its first wait, and the engine's frames carry it on from there.
 * It ends by returning, by throwing, by its handle, or when its object is deactivated or
 * destroyed. Exact frame numbers can be expected because the clock is virtual.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"

using namespace minicade;

namespace {

// Records the frame on which each step of its routines ran.
struct Runner : Component {
    std::vector<std::string> trace;
    void mark(const std::string& what) {
        trace.push_back(what + "@" + std::to_string(engine().time().frameCount()));
    }
    Routine waitGame(double t) {
        mark("begin");
        co_await wait(t);
        mark("end");
    }
    Routine waitReal(double t) {
        co_await waitRealtime(t);
        mark("real");
    }
    // The tag is taken by value because the coroutine lives on after the call; a reference to a
    // temporary string would dangle at the first resume. The loop has no exit, so something
    // outside must end it.
    Routine loop(std::string tag) {
        for (;;) {
            mark(tag);
            co_await nextFrame();
        }
    }
    Routine child() {
        mark("child");
        co_await nextFrame();
        mark("child-end");
    }
    Routine parent() {
        co_await child();
        mark("parent");
    }
    // Deactivates its object while running, so the line after the wait must never be reached.
    Routine deactivateSelf() {
        gameObject().setActive(false);
        co_await nextFrame();
        mark("after-deactivate");
    }
    // Waits first, so the exception is thrown during an engine frame and not inside startRoutine.
    Routine fails() {
        co_await nextFrame();
        throw std::runtime_error("boom");
    }
};

struct RoutineTest : ::testing::Test {
    Engine engine;  // 60 frames per second on the virtual clock
    Runner& runner = engine.createObject("runner").addComponent<Runner>();
};

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
    runner.startRoutine(runner.waitGame(1));
    EXPECT_EQ(runner.trace, (std::vector<std::string>{"begin@0"}));
}

TEST_F(RoutineTest, GameTimeWaitResumesOnFirstFrameAtOrPastItsLength) {
    struct Case { double wait; std::string end; };
    // At 60 frames per second 0.05 s is 3 frames and 1 s is 60, which must not slip to 61 through
    // rounding in the sum. Zero and negative waits still give up one frame, and 0.001 s ends on
    // the first frame past it.
    for (auto c : {Case{0.05, "end@3"}, Case{1.0, "end@60"}, Case{0.0, "end@1"}, Case{-2.0, "end@1"},
                   Case{0.001, "end@1"}}) {
        // A new engine for each case starts the frame count at 0 again.
        Engine e;
        auto& r = e.createObject("r").addComponent<Runner>();
        r.startRoutine(r.waitGame(c.wait));
        e.runFrames(100);
        ASSERT_EQ(r.trace.size(), 2u) << c.wait;
        EXPECT_EQ(r.trace[1], c.end) << c.wait;
    }
}

TEST_F(RoutineTest, TimeScaleZeroStopsGameWaitsButNotRealTimeWaits) {
    runner.startRoutine(runner.waitGame(0.1));
    runner.startRoutine(runner.waitReal(0.1));
    engine.time().timeScale(0);
    engine.runFrames(30);
    // 0.1 s is 6 frames. The real-time wait ends on frame 6, while the game wait has used up none
    // of its time after 30.
    EXPECT_EQ(runner.trace, (std::vector<std::string>{"begin@0", "real@6"}));
    engine.time().timeScale(1);
    engine.runFrames(6);
    // The game wait still needs its full 6 frames once time runs again: 30 + 6 = 36.
    EXPECT_EQ(runner.trace.back(), "end@36");
}

TEST_F(RoutineTest, SlowMotionStretchesGameWaits) {
    engine.time().timeScale(0.5f);
    runner.startRoutine(runner.waitGame(0.1));
    engine.runFrames(20);
    // At half speed each frame brings 1/120 s of game time, so 0.1 s takes 12 frames instead of 6.
    EXPECT_EQ(runner.trace.back(), "end@12");
}

TEST_F(RoutineTest, DueRoutinesResumeInStartOrder) {
    runner.startRoutine(runner.loop("a"));
    auto& other = engine.createObject("other").addComponent<Runner>();
    other.startRoutine(other.loop("b"));
    runner.startRoutine(runner.loop("c"));
    engine.step();
    // a and c share a trace; b ran between them (its own trace), so a comes before c each frame.
    EXPECT_EQ(runner.trace, (std::vector<std::string>{"a@0", "c@0", "a@1", "c@1"}));
    EXPECT_EQ(other.trace, (std::vector<std::string>{"b@0", "b@1"}));
}

// Many routines whose waits of different lengths fall due together, frame after frame, still
// resume in the order they were started.
struct Ticker : Component {
    std::vector<std::pair<int, int>>* log = nullptr;
    Routine tick(int id, double every) {
        for (;;) {
            log->push_back({engine().time().frameCount(), id});
            co_await wait(every);
        }
    }
};

TEST_F(RoutineTest, CrowdsOfWaitsFallingDueTogetherResumeInStartOrder) {
    std::vector<std::pair<int, int>> log;
    auto& ticker = engine.createObject("ticker").addComponent<Ticker>();
    // Must be set before the first start, as tick() writes to the log inside startRoutine.
    ticker.log = &log;
    // In frames these come to 3, 6, 3, 1, 18 and 5, so routines with different waits keep falling
    // due together.
    const double periods[] = {0.04, 0.1, 0.05, 1.0 / 60, 0.3, 0.07};
    for (int id = 0; id < 600; ++id) ticker.startRoutine(ticker.tick(id, periods[id % 6]));
    engine.runFrames(30);
    // These join half way with higher ids, so id order remains start order. Their first entries
    // still carry frame 30 and come after those of the older routines.
    for (int id = 600; id < 700; ++id) ticker.startRoutine(ticker.tick(id, periods[id % 6]));
    engine.runFrames(60);
    size_t resumed = 0;
    for (size_t i = 1; i < log.size(); ++i) {
        // Only neighbours from the same frame are compared. The strict less-than also catches a
        // routine that resumes twice in one frame.
        if (log[i].first != log[i - 1].first) continue;
        ASSERT_LT(log[i - 1].second, log[i].second) << "frame " << log[i].first;
        ++resumed;
    }
    // Makes sure the loop compared a real crowd and did not pass for want of entries.
    EXPECT_GT(resumed, 10'000u);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItInsideAndResumesAfterIt) {
    runner.startRoutine(runner.parent());
    engine.runFrames(2);
    // The child starts at once, within the parent's own start, and the parent goes on in the very
    // frame the child ends, with no extra frame between.
    EXPECT_EQ(runner.trace, (std::vector<std::string>{"child@0", "child-end@1", "parent@1"}));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesForGoodEvenFromInside) {
    auto h = runner.startRoutine(runner.loop("x"));
    runner.gameObject().setActive(false);
    // The routine is over as soon as setActive(false) returns, with no frame needed.
    EXPECT_FALSE(h.running());
    engine.runFrames(3);
    runner.gameObject().setActive(true);
    engine.runFrames(3);
    EXPECT_EQ(runner.trace, (std::vector<std::string>{"x@0"}));

    auto self = runner.startRoutine(runner.deactivateSelf());
    // The object was switched off inside startRoutine, so the handle comes back already ended.
    EXPECT_FALSE(self.running());
    runner.gameObject().setActive(true);
    engine.runFrames(3);
    // Still the single "x@0": activating the object again revives neither routine.
    EXPECT_EQ(runner.trace.size(), 1u);
}

TEST_F(RoutineTest, ParentDeactivationAndDestroyEndRoutines) {
    auto& parent = engine.createObject("parent");
    auto& child = engine.createObject("child", &parent).addComponent<Runner>();
    auto h1 = child.startRoutine(child.loop("c"));
    parent.setActive(false);
    EXPECT_FALSE(h1.running());
    parent.setActive(true);
    // The first routine stays ended after the parent is active again, so the destroy check needs a
    // new one.
    auto h2 = child.startRoutine(child.loop("d"));
    engine.destroy(parent);
    EXPECT_TRUE(h2.running());  // destroy waits for the end of the frame
    engine.step();
    EXPECT_FALSE(h2.running());
}

TEST_F(RoutineTest, StoppingByHandleAndStartingOnInactiveObject) {
    auto h = runner.startRoutine(runner.loop("x"));
    h.stop();
    engine.runFrames(2);
    EXPECT_EQ(runner.trace.size(), 1u);
    runner.gameObject().setActive(false);
    LogCapture log;
    auto none = runner.startRoutine(runner.loop("y"));
    // The caller still gets a handle it can ask, one that is not running.
    EXPECT_FALSE(none.running());
    EXPECT_TRUE(log.contains("inactive"));
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithALogLine) {
    LogCapture log;
    auto h = runner.startRoutine(runner.fails());
    // The throw comes on frame 1; the second frame shows that the engine carries on after it.
    engine.runFrames(2);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(log.contains("routine failed: boom"));
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    bool ready = true;
    struct U : Component {
        // -1 means not resumed yet, since 0 would be a valid frame number.
        int resumed = -1;
        Routine r(bool& flag) {
            co_await waitUntil([&] { return flag; });
            resumed = static_cast<int>(engine().time().frameCount());
        }
    };
    auto& u = engine.createObject("u").addComponent<U>();
    u.startRoutine(u.r(ready));
    // The condition is true from the start, yet startRoutine does not go past the wait: the first
    // check belongs to frame 1.
    EXPECT_EQ(u.resumed, -1);
    engine.step();
    EXPECT_EQ(u.resumed, 1);
}

}  // namespace
