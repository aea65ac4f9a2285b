// Trigger enter / stay / exit notifications after the physics steps.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsBody.h"

using namespace minicade;

namespace {

// Shared by every listener, so the order of entries is the order of notifications across objects.
// SetUp() empties it because it outlives a single test.
std::vector<std::string> g_log;

// Logs "<object>.<listener> <event> <other object>".
struct Listener : Component {
    // Tells apart several listeners on the same object.
    std::string id;
    explicit Listener(std::string i = "l") : id(std::move(i)) {}
    void note(const char* what, Collider& other) {
        g_log.push_back(gameObject().name() + "." + id + " " + what + " " + other.gameObject().name());
    }
    void onContactEnter(Collider& other) override { note("enter", other); }
    void onContactStay(Collider& other) override { note("stay", other); }
    void onContactExit(Collider& other) override { note("exit", other); }
};

// Fixture with a 2 x 2 trigger covering -1 to 1 on both axes and a solid 1 x 1 walker that starts
// clear of it at x = 5. Tests move or switch these two, call physicsStep() and compare what take()
// returns. Both objects carry a listener, so one change of contact normally gives two entries, the
// zone's first.
struct TriggerTest : ::testing::Test {
    Engine engine;
    PhysicsWorld& physics = engine.system<PhysicsWorld>();
    BoxCollider* zone = nullptr;
    BoxCollider* walker = nullptr;

    void SetUp() override {
        g_log.clear();
        GameObject& z = engine.createObject("zone");
        zone = &z.addComponent<BoxCollider>(Vec2{2, 2});
        zone->isTrigger(true);
        z.addComponent<Listener>();
        GameObject& w = engine.createObject("walker");
        w.transform().position({5, 0, 0});
        walker = &w.addComponent<BoxCollider>(Vec2{1, 1});
        w.addComponent<Listener>();
    }
    // Runs exactly one physics step (0.02 s at 60 frames per second needs one or two frames).
    void physicsStep() {
        // With the fixed step equal to the frame time, one frame makes one step due. At 0.02 s
        // against a frame of about 0.0167 s, a frame could pass without a step and the expected
        // logs would shift.
        engine.time().fixedDeltaTime(engine.options().frameTime);
        engine.step();
    }
    // Hands over the entries and leaves the log empty, so the next call returns just what happened
    // since this one.
    std::vector<std::string> take() { return std::exchange(g_log, {}); }
};

// One contact from start to end: a single enter, a stay for each further step in contact, a single
// exit, then silence.
TEST_F(TriggerTest, EnterStayExitOnMovingInAndOut) {
    physicsStep();
    EXPECT_TRUE(take().empty());
    walker->transform().position({1, 0, 0});  // overlaps the zone's right half
    physicsStep();
    EXPECT_EQ(take(), (std::vector<std::string>{"zone.l enter walker", "walker.l enter zone"}));
    physicsStep();
    EXPECT_EQ(take(), (std::vector<std::string>{"zone.l stay walker", "walker.l stay zone"}));
    // The walker's left edge is at 1.5 - 0.5 = 1, exactly the zone's right edge. Touching counts
    // as overlap, so this is a stay and not an exit.
    walker->transform().position({1.5f, 0, 0});  // edges touch: still in contact
    physicsStep();
    EXPECT_EQ(take(), (std::vector<std::string>{"zone.l stay walker", "walker.l stay zone"}));
    walker->transform().position({3, 0, 0});
    physicsStep();
    EXPECT_EQ(take(), (std::vector<std::string>{"zone.l exit walker", "walker.l exit zone"}));
    physicsStep();
    EXPECT_TRUE(take().empty());
}

TEST_F(TriggerTest, EveryComponentOfBothObjectsHears) {
    // A second listener on the zone hears the same contact, after the one added earlier and before
    // the walker's.
    zone->gameObject().addComponent<Listener>("second");
    walker->transform().position({0, 0, 0});
    physicsStep();
    EXPECT_EQ(take(), (std::vector<std::string>{"zone.l enter walker", "zone.second enter walker",
                                                 "walker.l enter zone"}));
}

// A contact that ends because one side leaves the world is reported within the call that removes
// it. The log is therefore read before the next step, which must then add nothing.
TEST_F(TriggerTest, LeavingTheWorldEndsContactsAtOnce) {
    struct Case {
        const char* how;
        std::function<void(TriggerTest&)> leave;
    };
    std::vector<Case> cases = {
        {"disable collider", [](TriggerTest& t) { t.walker->enabled(false); }},
        {"deactivate object", [](TriggerTest& t) { t.walker->gameObject().setActive(false); }},
        {"deactivate parent", [](TriggerTest& t) {
             // The walker itself stays switched on here; it leaves the world because an object
             // above it in the hierarchy is inactive.
             GameObject& parent = t.engine.createObject("parent");
             t.walker->transform().setParent(&parent.transform());
             parent.setActive(false);
         }},
        {"disable trigger", [](TriggerTest& t) { t.zone->enabled(false); }},
    };
    for (auto& c : cases) {
        TearDown();
        g_log.clear();
        // The cases share one fixture, so whatever an earlier case changed is undone here: the
        // parent, the active flag and both enabled flags.
        walker->transform().setParent(nullptr);
        walker->gameObject().setActive(true);
        walker->enabled(true);
        zone->enabled(true);
        walker->transform().position({0, 0, 0});
        // Builds the contact afresh and throws its notifications away, so that the exits are all
        // that remains to compare.
        physicsStep();
        take();
        c.leave(*this);
        EXPECT_EQ(take(), (std::vector<std::string>{"zone.l exit walker", "walker.l exit zone"})) << c.how;
        physicsStep();
        // A further step must neither repeat the exit nor enter again.
        EXPECT_TRUE(take().empty()) << c.how;
        EXPECT_EQ(physics.triggerContactCount(), 0) << c.how;
    }
}

TEST_F(TriggerTest, DestroyedObjectExitsAtTheEndOfTheFrame) {
    walker->transform().position({0, 0, 0});
    physicsStep();
    take();
    // Unlike disabling, destroying is deferred, so the contact outlasts this call and its exits
    // come during the next frame.
    engine.destroy(walker->gameObject());
    EXPECT_TRUE(take().empty());  // destruction waits for the end of the frame
    physicsStep();
    auto log = take();
    // The physics step of that last frame may log stays before the exits, so just the final two
    // entries are compared. The size check keeps the index below from wrapping.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "zone.l exit walker");
    EXPECT_EQ(log.back(), "walker.l exit zone");
    physicsStep();
    EXPECT_TRUE(take().empty());
}

TEST_F(TriggerTest, EnablingWhileOverlappingEnters) {
    // Disabled before the first step, so the walker is put on top of the zone without a contact
    // starting.
    walker->enabled(false);
    walker->transform().position({0, 0, 0});
    physicsStep();
    EXPECT_TRUE(take().empty());
    walker->enabled(true);
    physicsStep();
    EXPECT_EQ(take(), (std::vector<std::string>{"zone.l enter walker", "walker.l enter zone"}));
    // Activating an object that was created inactive on top of the trigger, too.
    GameObject& late = engine.createObject("late");
    // Made inactive before the collider is added, so the collider first joins the world through
    // setActive(true).
    late.setActive(false);
    late.addComponent<CircleCollider>(0.3f);
    late.setActive(true);
    physicsStep();
    // The zone and the walker are still touching and log their own entries in this step, so the
    // new one is searched for instead of comparing the whole log.
    auto log = take();
    EXPECT_NE(std::find(log.begin(), log.end(), "zone.l enter late"), log.end());
}

TEST_F(TriggerTest, SolidPairsAndOwnCollidersStaySilent) {
    // With the trigger flag off both colliders are solid, and an overlap of two solids gives no
    // notifications.
    zone->isTrigger(false);
    walker->transform().position({0, 0, 0});
    physicsStep();
    EXPECT_TRUE(take().empty());
    // A trigger and a solid collider on one object, and a trigger child of a body, do not pair.
    GameObject& hero = engine.createObject("hero");
    // Far from the zone and the walker, so that only the hero's own colliders could pair.
    hero.transform().position({20, 0, 0});
    hero.addComponent<BoxCollider>(Vec2{1, 1});
    hero.addComponent<CircleCollider>(1.f).isTrigger(true);
    hero.addComponent<PhysicsBody>();
    GameObject& sword = engine.createObject("sword", &hero);
    sword.addComponent<BoxCollider>(Vec2{1, 1}).isTrigger(true);
    sword.addComponent<Listener>();
    physicsStep();
    EXPECT_TRUE(take().empty());
    // The hero has no listener, so a pair between its own two colliders would leave the log empty.
    // The contact count would still show it.
    EXPECT_EQ(physics.triggerContactCount(), 0);
}

TEST_F(TriggerTest, ABodyMovedByTheStepEntersATrigger) {
    // At 10 units per second the walker's left edge needs 0.35 s to get from 4.5 to the zone's
    // edge at 1, well within the half second that is run. No position is set by hand, so the
    // contact must come from the body's movement.
    walker->gameObject().addComponent<PhysicsBody>().velocity({-10, 0});
    engine.runFor(0.5);
    auto log = take();
    ASSERT_FALSE(log.empty());
    // Just the first entry is compared, because the number of stays after it depends on how many
    // steps fit in the run.
    EXPECT_EQ(log[0], "zone.l enter walker");
}

TEST_F(TriggerTest, AListenerThatDisablesDuringNotificationsIsSafe) {
    // Ends the contact from inside its own enter notification, so the exits are sent while the
    // enters are still being handed out.
    struct Disabler : Component {
        Collider* target = nullptr;
        void onContactEnter(Collider&) override { target->enabled(false); }
    };
    // Added after the zone's listener, which therefore logs the enter before the walker is
    // disabled.
    auto& d = zone->gameObject().addComponent<Disabler>();
    // The callback uses the target without a null check, so it has to be set before the step.
    d.target = walker;
    walker->transform().position({0, 0, 0});
    physicsStep();
    auto log = take();
    // The zone heard the enter and then, as the walker left the world, the exit; the walker's
    // own enter was dropped because its contact had already ended.
    EXPECT_EQ(log, (std::vector<std::string>{"zone.l enter walker", "zone.l exit walker", "walker.l exit zone"}));
    EXPECT_EQ(physics.triggerContactCount(), 0);
}

}  // namespace
