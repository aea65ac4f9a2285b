// Objects taken from a pool are switched off and on again many times; activation steps switch
// other objects in turn. Reused working lists must not leak state from one use into the next.
#include <gtest/gtest.h>

#include <string>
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

}  // namespace
