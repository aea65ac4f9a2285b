/*
 * Checks that tweens follow engine time, land exactly on their targets and end together with the
 * object they drive. Tests start them through the Tweens system, run frames, then read the
 * transform, a counter raised by callbacks, or activeCount(), which must return to zero once
 * nothing is left to run.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/tween/Tweens.h"

using namespace minicade;

namespace {

TEST(PresentTweens, EndExactlyOnTargetAndCallOnComplete) {
    Engine engine;  // 1/60 s frames: 0.8 s is not a whole number of them
    auto& tile = engine.createObject("Tile");
    tile.transform().position({0.3f, -1, 2});
    int completed = 0;
    engine.system<Tweens>().moveTo(tile, {1.9f, -2.1f, 0}, 0.8f).onComplete([&] { ++completed; });
    engine.system<Tweens>().scaleTo(tile, {1.2f, 1.2f, 0}, 0.25f, 0.1f);
    engine.runFor(0.4);
    Vec3 midway = tile.transform().position();
    EXPECT_GT(midway.x, 0.3f);
    EXPECT_LT(midway.x, 1.9f);
    // 0.25 s and 0.1 s add up to 0.35 s, so at 0.4 s the scale is finished while the move is still
    // under way.
    EXPECT_EQ(tile.transform().localScale(), (Vec3{1.2f, 1.2f, 0}));
    EXPECT_EQ(completed, 0);
    engine.runFor(0.5);
    EXPECT_EQ(tile.transform().position(), (Vec3{1.9f, -2.1f, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine.system<Tweens>().activeCount(), 0u);
}

TEST(PresentTweens, StandStillAtTimeScaleZeroAndGoOnAfter) {
    Engine engine;
    auto& o = engine.createObject("Player");
    bool called = false;
    auto& tweens = engine.system<Tweens>();
    tweens.moveTo(o, {10, 0, 0}, 1);
    tweens.delayedCall(0.5f, [&] { called = true; });
    engine.runFor(0.25);
    float x = o.transform().position().x;
    engine.time().timeScale(0);
    // 120 frames are 2 s of unscaled time, longer than both the move and the delayed call, so only
    // the time scale can be holding them back.
    engine.runFrames(120);
    EXPECT_EQ(o.transform().position().x, x);
    EXPECT_FALSE(called);
    engine.time().timeScale(1);
    engine.runFor(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(o.transform().position().x, 10);
}

TEST(PresentTweens, DieWithTheirObjectAndCanBeKilled) {
    Engine engine;
    auto& tweens = engine.system<Tweens>();
    auto& doomed = engine.createObject("Enemy");
    auto& kept = engine.createObject("Player");
    int calls = 0;
    tweens.moveTo(doomed, {5, 5, 0}, 1).onComplete([&] { ++calls; });
    // The last argument ties the call to the object; without it the callback would still fire
    // after the object is gone.
    tweens.delayedCall(0.2f, [&] { ++calls; }, &doomed);
    TweenHandle h = tweens.moveTo(kept, {5, 0, 0}, 1);
    engine.step();
    engine.destroy(doomed);
    engine.runFor(0.1);
    h.kill();
    EXPECT_FALSE(h.active());
    engine.runFor(2);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(kept.transform().position().x, 5);
    EXPECT_EQ(tweens.activeCount(), 0u);

    TweenHandle j = tweens.moveTo(kept, {-3, 0, 0}, 1);
    // Works within the call: the position is checked with no frame in between.
    j.kill(true);  // jump to the end
    EXPECT_EQ(kept.transform().position().x, -3);
}

}  // namespace
