/*
 * Checks how a message sent to an object finds its handlers by name, and when a scene change takes
 * effect. Components register handlers in their constructors, and send() reaches them in the order
 * the components were attached. A scene request is only noted when made, and step() carries out
 * the swap. The scene tests therefore load the first scene and step once before they try anything
 * else.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"

using namespace minicade;

namespace {

struct Hit {
    int amount;
};

struct Receiver : Component {
    std::vector<std::string>* log;
    std::string id;
    Receiver(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {
        handle("ReceiveDamage", &Receiver::receive);
        handle("Ping", &Receiver::ping);
    }
    void receive(Hit h) { log->push_back(id + std::to_string(h.amount)); }
    void ping() { log->push_back(id + ":ping"); }
};

TEST(MessageTest, ReachesEveryReceiverInComponentOrder) {
    Engine engine;
    std::vector<std::string> log;
    auto& o = engine.createObject("o");
    o.addComponent<Receiver>(&log, "a");
    // A component with no handlers in between must be passed over without breaking the order.
    o.addComponent<Component>();
    o.addComponent<Receiver>(&log, "b");
    o.send("ReceiveDamage", Hit{5});
    o.send("Ping");
    EXPECT_EQ(log, (std::vector<std::string>{"a5", "b5", "a:ping", "b:ping"}));
}

TEST(MessageTest, MissingRequiredReceiverIsAnError) {
    Engine engine;
    auto& o = engine.createObject("o");
    LogCapture log;
    // Without Require::Yes a message nobody handles is dropped quietly; with it, the same send
    // logs one error naming the message.
    o.send("Nobody", Hit{1});
    EXPECT_EQ(log.errors(), 0);
    o.send("Nobody", Hit{1}, Require::Yes);
    EXPECT_EQ(log.errors(), 1);
    EXPECT_TRUE(log.contains("Nobody"));
}

TEST(MessageTest, ReceiverExceptionReachesTheSender) {
    struct Thrower : Component {
        Thrower() { handle("Boom", &Thrower::boom); }
        void boom() { throw std::runtime_error("x"); }
    };
    Engine engine;
    auto& o = engine.createObject("o");
    o.addComponent<Thrower>();
    EXPECT_THROW(o.send("Boom"), std::runtime_error);
}

struct SceneTest : ::testing::Test {
    Engine engine;
    void SetUp() override {
        // Scenes get their build index in the order they are added: Menu is 0 and Level is 1.
        engine.addScene("Menu", [](Engine& e) { e.createObject("menuThing"); });
        engine.addScene("Level", [](Engine& e) { e.createObject("levelThing"); });
    }
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
    engine.loadScene(0);
    engine.step();
    ASSERT_NE(engine.find("menuThing"), nullptr);
    int loaded = 0;
    engine.onSceneLoaded([&](Scene& s) { loaded += s.buildIndex(); });

    struct Loader : Component {
        bool sawOld = false;
        void onFrame() override {
            // The loader survives into Level, so without this test it would ask for Level again on
            // later frames.
            if (engine().activeScene().name() != "Menu") return;
            engine().loadScene("Level");
            sawOld = engine().find("menuThing") != nullptr;
        }
    };
    auto& loader = engine.createObject("loader").addComponent<Loader>();
    engine.keepAcrossLoads(loader.gameObject());
    engine.step();
    EXPECT_TRUE(loader.sawOld);
    EXPECT_EQ(engine.activeScene().name(), "Level");
    EXPECT_EQ(engine.find("menuThing"), nullptr);
    EXPECT_NE(engine.find("levelThing"), nullptr);
    EXPECT_NE(engine.find("loader"), nullptr);
    // The sum of build indexes: one load of Level gives 1, a second would make it 2.
    EXPECT_EQ(loaded, 1);

    // Ends the protection given by keepAcrossLoads, so the next load removes the loader along with
    // Level.
    engine.moveToActiveScene(loader.gameObject());
    engine.loadScene(0);
    engine.step();
    EXPECT_EQ(engine.find("loader"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndNothingChanges) {
    engine.loadScene(0);
    engine.step();
    LogCapture log;
    EXPECT_FALSE(engine.loadScene("Nowhere"));
    EXPECT_FALSE(engine.loadScene(7));
    EXPECT_EQ(engine.loadSceneAsync("Nowhere"), nullptr);
    engine.step();
    EXPECT_EQ(engine.activeScene().name(), "Menu");
    // One error for each refused call: the unknown name, index 7 and the async request.
    EXPECT_EQ(log.errors(), 3);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    engine.loadScene(0);
    engine.step();
    auto p = engine.loadSceneAsync("Level");
    p->allowSceneActivation = false;
    engine.runFrames(5);
    EXPECT_FLOAT_EQ(p->progress, 0.9f);
    EXPECT_FALSE(p->done);
    EXPECT_EQ(engine.activeScene().name(), "Menu");
    p->allowSceneActivation = true;
    engine.step();
    EXPECT_TRUE(p->done);
    EXPECT_FLOAT_EQ(p->progress, 1.f);
    EXPECT_EQ(engine.activeScene().name(), "Level");
}

}  // namespace

namespace {

struct Starter : Component {
    // Static so that the count can still be read after the load has destroyed the component.
    static inline int starts = 0;
    void onStart() override { ++starts; }
};

TEST_F(SceneTest, ALoadForgetsWhatWaitedToStartOrToBeDestroyed) {
    engine.loadScene(0);
    engine.step();
    Starter::starts = 0;
    auto& doomed = engine.createObject("doomed");
    // Destruction is only queued here, so the object is still waiting when the load is requested.
    engine.destroy(doomed);
    auto& sleeper = engine.createObject("sleeper");
    sleeper.setActive(false);
    sleeper.addComponent<Starter>();
    sleeper.setActive(true);  // waits for its start step
    engine.loadScene(1);      // both go with the old scene before anything else runs
    engine.step();
    engine.step();
    EXPECT_EQ(engine.activeScene().name(), "Level");
    EXPECT_EQ(Starter::starts, 0);
    EXPECT_EQ(engine.find("doomed"), nullptr);
}

}  // namespace
