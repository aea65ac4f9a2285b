/*
 * Checks the order in which an engine creates, activates, starts, runs and destroys components,
 * and how lookup, references, transforms and instance ids behave along the way. Probe components
 * append "id:step" entries to one shared log, and the lifecycle tests compare it with the exact
 * sequence expected. Creating and attaching act at once, while starts, frames and pending
 * destruction wait for the engine to step, so where a test places its steps matters as much as
 * what it calls.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"

using namespace minicade;

namespace {

// Being global, the log outlives each test's engine, so components can still write to it while
// that engine closes. It also carries over between tests, hence the clear in SetUp.
std::vector<std::string> g_steps;

struct Probe : Component {
    std::string id;
    int field = 0;
    // -1 differs from the default of `field`, so a start that never ran can't pass for one that
    // saw 0.
    int seenAtStart = -1;
    explicit Probe(std::string i = "p") : id(std::move(i)) {}
    void onCreate() override { g_steps.push_back(id + ":create"); }
    void onActivate() override { g_steps.push_back(id + ":activate"); }
    void onStart() override {
        seenAtStart = field;
        g_steps.push_back(id + ":start");
    }
    void onFrame() override { g_steps.push_back(id + ":frame"); }
    void onDeactivate() override { g_steps.push_back(id + ":deactivate"); }
    void onDestroy() override { g_steps.push_back(id + ":destroy"); }
};

// Requests its object's destruction from inside its own creation step, while the component is
// still being attached.
struct SelfDestroying : Probe {
    using Probe::Probe;
    void onCreate() override {
        Probe::onCreate();
        engine().destroy(gameObject());
    }
};

struct LifecycleTest : ::testing::Test {
    Engine engine;
    void SetUp() override { g_steps.clear(); }
};

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstFrameAfterCreatorSetFields) {
    auto& p = engine.createObject("o").addComponent<Probe>();
    // addComponent has already run create and activate here; start waits for the first frame and
    // so sees 42, not 0.
    p.field = 42;
    engine.runFrames(2);
    EXPECT_EQ(p.seenAtStart, 42);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"p:create", "p:activate", "p:start", "p:frame", "p:frame"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedAtFirstActivation) {
    auto& o = engine.createObject("o");
    o.setActive(false);
    o.addComponent<Probe>();
    engine.step();
    EXPECT_TRUE(g_steps.empty());
    o.setActive(true);
    // Switching off and on again with no engine step between logs a second activate but no second
    // create, and start still comes just once.
    o.setActive(false);
    o.setActive(true);
    engine.step();
    EXPECT_EQ(g_steps, (std::vector<std::string>{"p:create", "p:activate", "p:deactivate", "p:activate",
                                                 "p:start", "p:frame"}));
}

TEST_F(LifecycleTest, TemplateIsBuiltBeforeItsCreationSteps) {
    Template t{"thing", [](GameObject& root) {
                   root.addComponent<Probe>("root").field = 7;
                   // The child is made while the template is still building, so its creation steps
                   // must wait too: "built" comes before both probes' creates.
                   auto& child = root.engine().createObject("child", &root);
                   child.addComponent<Probe>("child");
                   g_steps.push_back("built");
               }};
    auto& o = engine.instantiate(t, {3, 4, 0});
    EXPECT_EQ(o.name(), "thing");
    EXPECT_EQ(o.transform().position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(g_steps, (std::vector<std::string>{"built", "root:create", "root:activate", "child:create",
                                                 "child:activate"}));
    Template inactive{"off", [](GameObject& root) {
                          root.addComponent<Probe>("off");
                          root.setActive(false);
                      }};
    // Drops the first template's entries, which would fail the emptiness check below.
    g_steps.clear();
    auto& off = engine.instantiate(inactive);
    EXPECT_FALSE(off.activeInHierarchy());
    EXPECT_TRUE(g_steps.empty());
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsEmptyAfterIt) {
    auto& o = engine.createObject("o");
    auto& p = o.addComponent<Probe>();
    Ref<GameObject> ro(o);
    Ref<Probe> rp(p);
    // A copied reference must empty along with the one it was copied from.
    std::vector<Ref<GameObject>> list{ro};
    engine.step();
    engine.destroy(o);
    EXPECT_TRUE(ro);
    EXPECT_EQ(engine.find("o"), nullptr);  // pending destruction: no longer found
    engine.step();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(list[0]);
    EXPECT_EQ(g_steps.back(), "p:destroy");
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
    auto& o = engine.createObject("o");
    Ref<GameObject> r(o);
    engine.destroy(o, 0.5f);
    // The 0.5 s delay outlasts 29 frames. The 100 frames at time scale 0 add nothing to it, and
    // two more at normal speed, 31 counted in all, use it up.
    engine.runFrames(29);
    EXPECT_TRUE(r);
    engine.time().timeScale(0);
    engine.runFrames(100);
    EXPECT_TRUE(r);
    engine.time().timeScale(1);
    engine.runFrames(2);
    EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, ObjectDestroyedInItsCreationStepNeverStarts) {
    Ref<GameObject> r(engine.createObject("o"));
    r->addComponent<SelfDestroying>("s");
    engine.runFrames(2);
    EXPECT_FALSE(r);
    // Activation still follows the destroy request, so deactivate is paired with it; start and
    // frame never appear.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"s:create", "s:activate", "s:deactivate", "s:destroy"}));
}

TEST_F(LifecycleTest, ComponentDestroyRemovesOnlyIt) {
    auto& o = engine.createObject("o");
    auto& a = o.addComponent<Probe>("a");
    o.addComponent<Probe>("b");
    engine.destroy(a);
    engine.step();
    EXPECT_EQ(o.componentsOfType<Probe>().size(), 1u);
    EXPECT_EQ(o.component<Probe>()->id, "b");
}

TEST_F(LifecycleTest, FindSeesActiveObjectsOnlyAndHierarchyFlags) {
    auto& parent = engine.createObject("parent");
    auto& child = engine.createObject("child", &parent);
    EXPECT_EQ(engine.find("child"), &child);
    parent.setActive(false);
    // The parent's switch leaves the child's own flag alone and changes only its effective state,
    // which is what find goes by.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(engine.find("child"), nullptr);
}

TEST_F(LifecycleTest, FindByNameTakesTheFirstCreatedActiveOneAndFollowsRenames) {
    auto& first = engine.createObject("twin");
    auto& second = engine.createObject("twin");
    EXPECT_EQ(engine.find("twin"), &first);
    first.setActive(false);
    EXPECT_EQ(engine.find("twin"), &second);
    first.setActive(true);
    second.name("other");
    first.name("renamed");
    EXPECT_EQ(engine.find("twin"), nullptr);
    EXPECT_EQ(engine.find("other"), &second);
    second.name("renamed");  // keeps creation order under the new name
    EXPECT_EQ(engine.find("renamed"), &first);
    engine.destroy(first);
    engine.step();
    EXPECT_EQ(engine.find("renamed"), &second);
}

TEST_F(LifecycleTest, ObjectsStartInCreationOrder) {
    engine.createObject("1").addComponent<Probe>("first");
    engine.createObject("2").addComponent<Probe>("second");
    // Removes the create and activate entries already logged while attaching, leaving only what
    // the step adds.
    g_steps.clear();
    engine.step();
    // Every start comes before any frame, rather than each object starting and running in turn.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"first:start", "second:start", "first:frame", "second:frame"}));
}

TEST(TransformTest, ChildFollowsParentRotationAndScale) {
    Engine engine;
    auto& parent = engine.createObject("p");
    auto& child = engine.createObject("c", &parent);
    child.transform().localPosition({1, 0, 0});
    parent.transform().position({10, 0, 0});
    parent.transform().rotation(90);
    parent.transform().localScale({2, 2, 1});
    // Scale, then rotation, then translation: (1,0) becomes (2,0), then (0,2), then (10,2).
    Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    child.transform().position({0, 0, 0});
    // The inverse path: the world origin lies at (-10,0) from the parent, turning back by 90
    // degrees gives (0,10), and halving gives (0,5).
    EXPECT_NEAR(child.transform().localPosition().y, 5, 1e-5);
    child.transform().setParent(nullptr);
    EXPECT_NEAR(child.transform().position().x, 0, 1e-5);
}

}  // namespace

// Game code staggers its timers by object id, so a run must get the same ids whatever engines
// the process ran before it (a bot run after another one in the same process).
TEST(ObjectIds, CountFromOneInEveryEngine) {
    std::vector<uint64_t> first;
    {
        // Scoped so this engine is gone before the next one is built.
        Engine earlier;
        for (const char* name : {"a", "b", "c"}) first.push_back(earlier.createObject(name).instanceId());
    }
    Engine later;
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(later.createObject("o").instanceId(), first[i]);
    // Matching ids alone would also pass if both engines counted from some other number.
    EXPECT_EQ(first.front(), 1u);
}
