/*
 * Checks how an animator moves between states through triggers, bools and finished clips, and how
 * the current clip sets the sprite on a renderer. Setting a trigger or bool changes no state by
 * itself; the transition happens in a later engine step. A trigger stays set until a transition
 * uses it up, it is reset, or the object is switched off and on.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

using namespace minicade;

namespace {

// Hidden --Show--> Shown --Hide--> Hidden, as the game's screens are built.
Animator& screenAnimator(GameObject& o) {
    auto& a = o.addComponent<Animator>();
    // The first state added is the one the animator starts in, so Hidden must come first.
    a.addState("Hidden");
    a.addState("Shown", AnimationClip{"show", {}, 12, false, 0.5f});
    a.addTriggerTransition("Hidden", "Shown", "Show");
    a.addTriggerTransition("Shown", "Hidden", "Hide");
    return a;
}

TEST(PresentAnimator, TriggerStaysLatchedUntilAStateConsumesIt) {
    Engine engine;
    auto& o = engine.createObject("DeathMenu");
    Animator& a = screenAnimator(o);

    a.setTrigger("Hide");  // no transition from Hidden tests Hide: it waits
    engine.runFrames(3);
    EXPECT_TRUE(a.isTriggerSet("Hide"));
    EXPECT_EQ(a.currentState(), "Hidden");

    a.setTrigger("Show");
    // One step makes one transition: Show leads to Shown, and the waiting Hide is left for the
    // next step.
    engine.step();
    EXPECT_EQ(a.currentState(), "Shown");
    EXPECT_FALSE(a.isTriggerSet("Show"));
    // The old latched Hide fires as soon as a state tests it.
    engine.step();
    EXPECT_EQ(a.currentState(), "Hidden");
    EXPECT_FALSE(a.isTriggerSet("Hide"));
}

TEST(PresentAnimator, ResetTriggerClearsALatchedTrigger) {
    Engine engine;
    auto& o = engine.createObject("Menu");
    Animator& a = screenAnimator(o);
    a.setTrigger("Show");
    a.resetTrigger("Show");
    engine.runFrames(2);
    EXPECT_EQ(a.currentState(), "Hidden");
}

TEST(PresentAnimator, ReactivationReturnsToTheDefaultStateWithNoTriggerLatched) {
    Engine engine;
    auto& o = engine.createObject("Screen");
    Animator& a = screenAnimator(o);
    a.setTrigger("Show");
    engine.step();
    ASSERT_EQ(a.currentState(), "Shown");
    // No step follows, so Hide is still latched when the object goes off and only the switching
    // can clear it.
    a.setTrigger("Hide");
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(a.currentState(), "Hidden");
    EXPECT_FALSE(a.isTriggerSet("Hide"));
}

TEST(PresentAnimator, BoolsExitTimesAndFramesDriveTheSpriteRenderer) {
    Engine engine;
    auto& o = engine.createObject("Follower");
    auto& renderer = o.addComponent<SpriteRenderer>();
    auto frame = [](const char* n) {
        auto s = std::make_shared<Sprite>();
        s->name = n;
        return SpritePtr(s);
    };
    SpritePtr idle = frame("idle"), run0 = frame("run0"), run1 = frame("run1"), land = frame("land");
    auto& a = o.addComponent<Animator>();
    a.addState("Idle", {"idle", {idle}});
    a.addState("Run", {"run", {run0, run1}, 10, true});
    a.addState("Land", {"land", {land}, 10, false, 0.2f});
    a.addBoolTransition("Idle", "Run", "isFollowing", true);
    a.addBoolTransition("Run", "Land", "isFollowing", false);
    a.addExitTransition("Land", "Idle");
    // The start state's sprite is on the renderer before any step has run.
    EXPECT_EQ(renderer.sprite(), idle);

    a.setBool("isFollowing", true);
    engine.step();
    EXPECT_EQ(a.currentState(), "Run");
    // The clip loops over two frames, so run1 shows from 0.1 s up to 0.2 s into it, and these
    // steps must end inside that span.
    engine.runFrames(6);  // 0.1 s per frame of the run clip
    EXPECT_EQ(renderer.sprite(), run1);

    a.setBool("isFollowing", false);
    engine.step();
    EXPECT_EQ(a.currentState(), "Land");
    EXPECT_EQ(renderer.sprite(), land);
    // Longer than Land's 0.2 s, so the clip ends and the exit transition leads back to Idle with
    // no parameter involved.
    engine.runFor(0.25);
    EXPECT_EQ(a.currentState(), "Idle");
}

TEST(PresentAnimator, StandsStillAtTimeScaleZeroUnlessOnUnscaledTime) {
    Engine engine;
    auto& paused = engine.createObject("World").addComponent<Animator>();
    auto& menu = engine.createObject("Menu").addComponent<Animator>();
    for (Animator* a : {&paused, &menu}) {
        a->addState("Intro", {"intro", {}, 12, false, 0.1f});
        a->addState("Idle");
        a->addExitTransition("Intro", "Idle");
    }
    menu.updateMode(Animator::UpdateMode::UnscaledTime);
    engine.time().timeScale(0);
    // Both animators have the same states; only the menu's clock runs on, and it must pass the
    // clip's 0.1 s in these steps.
    engine.runFrames(20);
    EXPECT_EQ(paused.currentState(), "Intro");
    EXPECT_EQ(menu.currentState(), "Idle");
}

}  // namespace
