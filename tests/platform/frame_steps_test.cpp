// The per-frame passes (physics steps, frame steps, late frame steps): who is stepped, in which
// order, and what a change made by one component during a pass does to the others.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"

using namespace minicade;

namespace {

// One line per pass of a frame, "physics | frame | late", each listing the stepped ids in order.
struct FrameTrace {
    std::string physics, frame, late;
    void clear() { physics = frame = late = ""; }
    std::string text() const { return physics + "| " + frame + "| " + late; }
};

FrameTrace g_trace;

enum class ActIn { Physics, Frame };

struct Stepper : Component {
    std::string id;
    ActIn actIn = ActIn::Frame;
    std::function<void()> action;  // runs once, in the pass named by actIn, after recording

    explicit Stepper(std::string i) : id(std::move(i)) {}
    void act(ActIn pass) {
        if (pass != actIn || !action) return;
        auto run = std::move(action);
        action = nullptr;
        run();
    }
    void onPhysicsStep() override {
        g_trace.physics += id + " ";
        act(ActIn::Physics);
    }
    void onFrame() override {
        g_trace.frame += id + " ";
        act(ActIn::Frame);
    }
    void onLateFrame() override { g_trace.late += id + " "; }
};

// One fixed step per frame, so every frame shows all three passes.
EngineOptions oneStepPerFrame() {
    EngineOptions o;
    o.frameTime = 0.02f;
    return o;
}

std::string runFrame(Engine& engine) {
    g_trace.clear();
    engine.step();
    return g_trace.text();
}

// Early, actor and late objects in that order; the late one is the child of a holder.
struct World {
    Engine engine{oneStepPerFrame()};
    Stepper& early = engine.createObject("early").addComponent<Stepper>("e");
    Stepper& actor = engine.createObject("actor").addComponent<Stepper>("a");
    GameObject& holder = engine.createObject("holder");
    Stepper& late = engine.createObject("late", &holder).addComponent<Stepper>("l");
    GameObject* spare = nullptr;
};

struct InPassCase {
    const char* name;
    std::function<void(World&)> before;  // a frame ahead of the one watched
    ActIn actIn;
    std::function<void(World&)> during;  // run by the actor inside the watched frame
    std::string watched, next;
};

TEST(FrameStepsTest, ChangesMadeDuringAPassShowWhenTheChangedOnesTurnComes) {
    auto none = [](World&) {};
    const std::vector<InPassCase> cases = {
        {"deactivate a later object", none, ActIn::Frame, [](World& w) { w.late.gameObject().setActive(false); },
         "e a l | e a | e a ", "e a | e a | e a "},
        {"deactivate an earlier object", none, ActIn::Frame,
         [](World& w) { w.early.gameObject().setActive(false); }, "e a l | e a l | a l ", "a l | a l | a l "},
        {"deactivate a later object in a physics step", none, ActIn::Physics,
         [](World& w) { w.late.gameObject().setActive(false); }, "e a | e a | e a ", "e a | e a | e a "},
        {"the actor deactivates itself", none, ActIn::Frame, [](World& w) { w.actor.gameObject().setActive(false); },
         "e a l | e a l | e l ", "e l | e l | e l "},
        {"disable a later component", none, ActIn::Frame, [](World& w) { w.late.enabled(false); },
         "e a l | e a | e a ", "e a | e a | e a "},
        {"destroy a later component", none, ActIn::Frame, [](World& w) { w.engine.destroy(w.late); },
         "e a l | e a | e a ", "e a | e a | e a "},
        {"destroy a later object's parent", none, ActIn::Frame, [](World& w) { w.engine.destroy(w.holder); },
         "e a l | e a | e a ", "e a | e a | e a "},
        {"reactivate a later object that had started", [](World& w) { w.late.gameObject().setActive(false); },
         ActIn::Frame, [](World& w) { w.late.gameObject().setActive(true); }, "e a | e a l | e a l ",
         "e a l | e a l | e a l "},
        {"reactivate an earlier object that had started", [](World& w) { w.early.gameObject().setActive(false); },
         ActIn::Frame, [](World& w) { w.early.gameObject().setActive(true); }, "a l | a l | e a l ",
         "e a l | e a l | e a l "},
        {"re-enable a later component", [](World& w) { w.late.enabled(false); }, ActIn::Frame,
         [](World& w) { w.late.enabled(true); }, "e a | e a l | e a l ", "e a l | e a l | e a l "},
        {"activate a later object that never started",
         [](World& w) {
             w.spare = &w.engine.createObject("new");
             w.spare->setActive(false);
             w.spare->addComponent<Stepper>("n");
         },
         ActIn::Frame, [](World& w) { w.spare->setActive(true); },
         "e a l | e a l | e a l ", "e a l n | e a l n | e a l n "},
        {"attach a component during the pass", none, ActIn::Frame,
         [](World& w) { w.late.gameObject().addComponent<Stepper>("n"); }, "e a l | e a l | e a l ",
         "e a l n | e a l n | e a l n "},
        {"deactivate a later one after an earlier one was compacted away",
         [](World& w) { w.engine.destroy(w.early.gameObject()); }, ActIn::Frame,
         [](World& w) { w.late.gameObject().setActive(false); }, "a l | a | a ", "a | a | a "},
    };
    for (const InPassCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.engine.step();
        c.before(w);
        w.engine.step();
        w.actor.actIn = c.actIn;
        w.actor.action = [&] { c.during(w); };
        EXPECT_EQ(runFrame(w.engine), c.watched);
        EXPECT_EQ(runFrame(w.engine), c.next);
    }
}

// Enough components to span several words of the passes' scan, some inactive, some destroyed, one
// added late to an early object: each pass steps the running ones in the order they were created.
TEST(FrameStepsTest, PassesFollowCreationOrderThroughReuseDestroysAndLateAdditions) {
    Engine engine(oneStepPerFrame());
    std::vector<GameObject*> objects;
    for (int i = 0; i < 21; ++i)
        objects.push_back(&engine.createObject("o" + std::to_string(i)));
    for (int i = 0; i < 21; ++i) objects[static_cast<size_t>(i)]->addComponent<Stepper>(std::to_string(i));
    engine.step();
    for (int i : {3, 9, 15}) objects[static_cast<size_t>(i)]->setActive(false);  // back to a pool
    engine.destroy(*objects[5]);
    engine.destroy(*objects[13]);
    objects[2]->addComponent<Stepper>("2b");
    engine.step();
    const std::string running = "0 1 2 4 6 7 8 10 11 12 14 16 17 18 19 20 2b ";
    EXPECT_EQ(runFrame(engine), running + "| " + running + "| " + running);

    for (int i : {15, 3, 9}) objects[static_cast<size_t>(i)]->setActive(true);  // reused in another order
    const std::string all = "0 1 2 3 4 6 7 8 9 10 11 12 14 15 16 17 18 19 20 2b ";
    EXPECT_EQ(runFrame(engine), all + "| " + all + "| " + all);
}

// A class with some of the steps, and classes that call their base class's step where no class
// in between defines one.
struct FrameOnly : Component {
    std::string id;
    explicit FrameOnly(std::string i) : id(std::move(i)) {}
    void onFrame() override { g_trace.frame += id + " "; }
};
struct LateOnly : Component {
    void onLateFrame() override { g_trace.late += "late "; }
};
struct NoSteps : Component {};
struct CallsEmptyBase : NoSteps {
    void onFrame() override {
        NoSteps::onFrame();
        g_trace.frame += "inherits ";
    }
    void onPhysicsStep() override {
        Component::onPhysicsStep();
        g_trace.physics += "inherits ";
    }
};

TEST(FrameStepsTest, EachStepAClassHasKeepsRunningThroughReuse) {
    Engine engine(oneStepPerFrame());
    auto& object = engine.createObject("o");
    object.addComponent<FrameOnly>("f");
    object.addComponent<NoSteps>();
    object.addComponent<LateOnly>();
    object.addComponent<CallsEmptyBase>();
    const std::string expected = "inherits | f inherits | late ";
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(runFrame(engine), expected) << "frame " << frame;
    object.setActive(false);
    EXPECT_EQ(runFrame(engine), "| | ");
    object.setActive(true);
    for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(runFrame(engine), expected) << "after reuse, frame " << frame;
}

}  // namespace
