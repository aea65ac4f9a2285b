// Objects taken from a pool are switched off and on again many times; activation steps switch
// other objects in turn. Reused working lists must not leak state from one use into the next.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"

using namespace minicade;

namespace {

// Starts one ticking routine each time it is switched on.
struct Ticker : Component {
    int ticks = 0;
    void onActivate() override { startRoutine(tick()); }
    Routine tick() {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    }
};

// Switches `other` to `to` from its own activation or deactivation step.
struct Switcher : Component {
    std::vector<std::string>* trace = nullptr;  // set after attaching: the first activation is not traced
    GameObject* other = nullptr;
    bool onActivation = true;
    bool to = true;
    void onActivate() override {
        if (trace) trace->push_back("on " + name());
        if (other && onActivation) other->setActive(to);
    }
    void onDeactivate() override {
        if (trace) trace->push_back("off " + name());
        if (other && !onActivation) other->setActive(to);
    }
};

TEST(PooledReuse, EachActivationRunsExactlyTheRoutinesItStarted) {
    Engine engine;
    GameObject& o = engine.createObject("pooled");
    auto& t = o.addComponent<Ticker>();
    engine.step();
    for (int cycle = 0; cycle < 5; ++cycle) {
        o.setActive(false);
        t.ticks = 0;
        engine.runFrames(3);
        EXPECT_EQ(t.ticks, 0) << "cycle " << cycle;
        o.setActive(true);
        engine.runFrames(3);
        EXPECT_EQ(t.ticks, 4) << "cycle " << cycle;  // the first tick at activation, then one a frame
    }
}

TEST(PooledReuse, ActivationStepsThatSwitchOtherTreesSettleEveryFlag) {
    std::vector<std::string> trace;  // first, so it outlives the engine's closing deactivations
    Engine engine;
    GameObject& root = engine.createObject("root");
    GameObject& leaf = engine.createObject("leaf", &root);
    GameObject& far = engine.createObject("far");
    GameObject& farChild = engine.createObject("farChild", &far);
    GameObject& last = engine.createObject("last");
    auto add = [&](GameObject& o, GameObject* other, bool onActivation, bool to) {
        auto& s = o.addComponent<Switcher>();
        s.trace = &trace;
        s.other = other;
        s.onActivation = onActivation;
        s.to = to;
    };
    add(root, nullptr, true, true);
    add(leaf, &far, false, false);       // leaf going off switches far (and its child) off
    add(far, nullptr, true, true);
    add(farChild, &last, false, false);  // which switches last off, one level deeper
    add(last, nullptr, true, true);
    engine.step();
    trace.clear();

    root.setActive(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"off root", "off leaf", "off far", "off farChild", "off last"}));
    for (GameObject* o : {&root, &leaf, &far, &farChild, &last}) EXPECT_FALSE(o->activeInHierarchy()) << o->name();

    trace.clear();
    far.setActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"on far", "on farChild"}));
    EXPECT_TRUE(farChild.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());
}

// A routine whose end, when it is stopped, starts another routine on the same component.
struct Restarter : Component {
    int ticks = 0;
    bool restartWhenStopped = true;
    struct StartsTickOnEnd {
        Restarter* self;
        ~StartsTickOnEnd() {
            if (!std::exchange(self->restartWhenStopped, false)) return;
            self->startRoutine(self->tick());
        }
    };
    Routine guarded() {
        StartsTickOnEnd guard{this};
        for (;;) co_await nextFrame();
    }
    Routine tick() {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    }
};

TEST(PooledReuse, ARoutineStartedWhileStoppingAllSurvivesAndStopsWithTheNextStop) {
    Engine engine;
    auto& r = engine.createObject("restarter").addComponent<Restarter>();
    engine.step();
    for (int round = 0; round < 2; ++round) {  // the second round runs on the lists the first one kept
        r.restartWhenStopped = true;
        r.ticks = 0;
        r.startRoutine(r.guarded());
        r.stopAllRoutines();
        EXPECT_EQ(r.ticks, 1) << "round " << round;  // started by the stop, ran to its first wait
        engine.runFrames(2);
        EXPECT_EQ(r.ticks, 3) << "round " << round;
        r.stopAllRoutines();
        engine.runFrames(2);
        EXPECT_EQ(r.ticks, 3) << "round " << round;
    }
}

// Counts the creation steps of its objects.
struct CountsCreation : Component {
    int* created = nullptr;
    void onCreate() override { ++*created; }
};

// When destroyed, builds a new object (with children) and destroys another.
struct BuildsOnDestroy : Component {
    Template build;
    GameObject* alsoDestroy = nullptr;
    Ref<GameObject>* built = nullptr;
    void onDestroy() override {
        *built = Ref<GameObject>(engine().instantiate(build));
        if (alsoDestroy) engine().destroy(*alsoDestroy);
    }
};

TEST(PooledReuse, DestroyStepsThatBuildAndDestroyMoreSettleEveryObject) {
    int created = 0;
    Engine engine;
    Template built{"built", [&created](GameObject& o) {
                       o.addComponent<CountsCreation>().created = &created;
                       for (const char* child : {"built child a", "built child b"})
                           o.engine().createObject(child, &o).addComponent<CountsCreation>().created = &created;
                   }};
    GameObject& doomed = engine.createObject("doomed");
    GameObject& doomedChild = engine.createObject("doomed child", &doomed);
    GameObject& other = engine.createObject("other");
    GameObject& otherChild = engine.createObject("other child", &other);
    Ref<GameObject> made;
    auto& b = doomedChild.addComponent<BuildsOnDestroy>();  // on the child: its parent's list is mid-walk
    b.build = built;
    b.alsoDestroy = &other;
    b.built = &made;
    engine.step();
    std::vector<Ref<GameObject>> gone{Ref<GameObject>(doomed), Ref<GameObject>(doomedChild), Ref<GameObject>(other),
                                      Ref<GameObject>(otherChild)};

    engine.destroy(doomed);
    engine.step();
    for (size_t i = 0; i < gone.size(); ++i) EXPECT_FALSE(gone[i]) << "object " << i;
    ASSERT_TRUE(made);
    EXPECT_EQ(created, 3);
    for (const char* name : {"built", "built child a", "built child b"}) {
        GameObject* o = engine.find(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_TRUE(o->activeInHierarchy()) << name;
    }
    EXPECT_EQ(engine.objectCount(), 3u);

    engine.destroy(*made);
    engine.step();
    EXPECT_EQ(engine.objectCount(), 0u);
    EXPECT_EQ(engine.find("built child b"), nullptr);
}

}  // namespace
