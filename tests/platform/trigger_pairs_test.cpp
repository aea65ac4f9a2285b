// What the arena's speed fixes must keep: which colliders pair as trigger contacts (still triggers
// lying on each other do not; silent colliders never do), objects found by type as the registry
// has them, routine frames that are reused without mixing their state, and moves seen by queries.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

using namespace minicade;

namespace {

std::vector<std::string> g_heard;

struct Ear : Component {
    void onContactEnter(Collider& other) override { g_heard.push_back(gameObject().name() + " enter " + other.gameObject().name()); }
    void onContactExit(Collider& other) override { g_heard.push_back(gameObject().name() + " exit " + other.gameObject().name()); }
};

BoxCollider& box(Engine& engine, const char* name, bool trigger, bool body) {
    GameObject& o = engine.createObject(name);
    auto& c = o.addComponent<BoxCollider>(Vec2{1, 1});
    c.isTrigger(trigger);
    if (body) o.addComponent<PhysicsBody>().bodyType(BodyType::Kinematic);
    o.addComponent<Ear>();
    return c;
}

// Exactly one physics step per frame.
void physicsStep(Engine& engine) {
    engine.time().fixedDeltaTime(engine.options().frameTime);
    engine.step();
}

struct ContactsTest : ::testing::Test {
    Engine engine;
    PhysicsWorld& physics = engine.system<PhysicsWorld>();

    void SetUp() override { g_heard.clear(); }
    BoxCollider& box(const char* name, bool trigger, bool body) { return ::box(engine, name, trigger, body); }
    void physicsStep() { ::physicsStep(engine); }
    std::vector<std::string> heard() { return std::exchange(g_heard, {}); }
};

TEST(TriggerPairs, TwoTriggersPairOnlyWhenOneMovesWithABody) {
    struct Case {
        bool triggerA, bodyA, triggerB, bodyB;
        int pairs;
    };
    const Case cases[] = {
        {true, false, true, false, 0},    // two still triggers (a pile of pickups)
        {true, true, true, false, 1},     // one of them on a body
        {true, false, true, true, 1},
        {true, false, false, false, 1},   // a trigger and a solid collider, no body at all
        {false, false, false, false, 0},  // two solids never report
    };
    for (const Case& c : cases) {
        Engine engine;
        box(engine, "a", c.triggerA, c.bodyA);
        box(engine, "b", c.triggerB, c.bodyB).transform().position({0.5f, 0, 0});
        physicsStep(engine);
        physicsStep(engine);
        EXPECT_EQ(engine.system<PhysicsWorld>().triggerContactCount(), c.pairs)
            << c.triggerA << c.bodyA << " / " << c.triggerB << c.bodyB;
    }
}

TEST_F(ContactsTest, ASilentColliderPairsWithNothingYetQueriesFindIt) {
    BoxCollider& zone = box("zone", true, false);
    BoxCollider& walker = box("walker", false, false);
    walker.transform().position({0.5f, 0, 0});
    physicsStep();
    EXPECT_EQ(heard(), (std::vector<std::string>{"zone enter walker", "walker enter zone"}));

    walker.reportsContacts(false);  // the contact ends at once
    EXPECT_EQ(heard(), (std::vector<std::string>{"zone exit walker", "walker exit zone"}));
    walker.transform().position({0.4f, 0, 0});
    physicsStep();
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(physics.triggerContactCount(), 0);
    std::array<Collider*, 4> found{};
    EXPECT_EQ(physics.overlapCollider(zone, ContactFilter{}, found), 1);
    EXPECT_EQ(found[0], &walker);

    walker.reportsContacts(true);  // overlapping again: enters at the next step
    physicsStep();
    EXPECT_EQ(heard(), (std::vector<std::string>{"zone enter walker", "walker enter zone"}));
}

TEST_F(ContactsTest, ASilentTriggerIsNotFoundByMovingSolids) {
    BoxCollider& shot = box("shot", true, false);
    shot.reportsContacts(false);
    BoxCollider& runner = box("runner", false, true);
    runner.transform().position({3, 0, 0});
    runner.gameObject().component<PhysicsBody>()->velocity({-20, 0});
    engine.runFor(0.3);
    EXPECT_TRUE(heard().empty());
}

// ---------------------------------------------------------------- finding by type

struct Marker {
    virtual ~Marker() = default;
    int mark = 7;
};
struct Tagged : Component, Marker {};
struct Plain : Component {};

TEST(FindByType, CreationOrderActiveOnlyAndCrossCasts) {
    Engine engine;
    std::vector<Tagged*> made;
    for (int i = 0; i < 4; ++i) {
        engine.createObject("filler").addComponent<Plain>();
        made.push_back(&engine.createObject("t").addComponent<Tagged>());
    }
    EXPECT_EQ(engine.findObjectsOfType<Tagged>(), made);
    // Later arrivals, deactivation, disabling and destruction after the first request.
    made[1]->gameObject().setActive(false);
    made[2]->enabled(false);
    engine.destroy(made[0]->gameObject());
    engine.step();
    Tagged& late = engine.createObject("late").addComponent<Tagged>();
    EXPECT_EQ(engine.findObjectsOfType<Tagged>(), (std::vector<Tagged*>{made[3], &late}));
    // A list kept by the caller is emptied first: what it held before is not part of the answer.
    std::vector<Tagged*> kept = made;
    engine.findObjectsOfType(kept);
    EXPECT_EQ(kept, (std::vector<Tagged*>{made[3], &late}));
    EXPECT_EQ(engine.findObjectOfType<Tagged>(), made[3]);
    // An interface that is not a component: found through the component it is part of.
    std::vector<Marker*> markers = engine.findObjectsOfType<Marker>();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0], static_cast<Marker*>(made[3]));
    EXPECT_EQ(markers[1]->mark, 7);
    made[1]->gameObject().setActive(true);
    EXPECT_EQ(engine.findObjectsOfType<Tagged>().size(), 3u);
}

// ---------------------------------------------------------------- routine frames

struct Counter : Component {
    std::vector<int> seen;
    Routine count(int from, int steps) {
        std::array<int, 32> scratch{};  // a frame of a size of its own
        for (int i = 0; i < steps; ++i) {
            scratch[static_cast<size_t>(i % 32)] = from + i;
            co_await nextFrame();
            seen.push_back(scratch[static_cast<size_t>(i % 32)]);
        }
    }
};

TEST(RoutineFrames, FramesOfEndedRoutinesServeNewOnesWithTheirOwnState) {
    Engine engine;
    auto& c = engine.createObject("c").addComponent<Counter>();
    for (int round = 0; round < 3; ++round) {
        c.seen.clear();
        RoutineHandle stopped = c.startRoutine(c.count(1000, 50));
        c.startRoutine(c.count(100 * round, 3));
        stopped.stop();
        c.startRoutine(c.count(100 * round + 50, 2));
        engine.runFrames(4);
        std::vector<int> expected = {100 * round, 100 * round + 50, 100 * round + 1, 100 * round + 51, 100 * round + 2};
        EXPECT_EQ(c.seen, expected) << "round " << round;
    }
}

// ---------------------------------------------------------------- moves seen by queries

TEST(MovedTransforms, EveryMoveBetweenQueriesIsSeen) {
    Engine engine;
    PhysicsWorld& physics = engine.system<PhysicsWorld>();
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 3; ++i) boxes.push_back(&engine.createObject("b").addComponent<BoxCollider>(Vec2{1, 1}));
    engine.runFrames(120);  // long still: no longer checked before every query
    for (int i = 0; i < 3; ++i) {
        boxes[static_cast<size_t>(i)]->transform().position({10.f * static_cast<float>(i + 1), 0, 0});
        EXPECT_EQ(physics.overlapPoint({10.f * static_cast<float>(i + 1), 0}), boxes[static_cast<size_t>(i)]) << i;
    }
}

}  // namespace
