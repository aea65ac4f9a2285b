// component<T>() remembers its last answers; they must follow every change of the components.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"

using namespace minicade;

namespace {

struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};

// Asks for components from inside onDestroy, while its object is being destroyed.
struct AsksOnDestroy : Component {
    std::function<void()> ask;
    void onDestroy() override {
        if (ask) ask();
    }
};

TEST(ComponentLookup, AnswersFollowAddsDestroysAndDestroyFlags) {
    Engine engine;
    GameObject& o = engine.createObject("o");
    EXPECT_EQ(o.component<Base>(), nullptr);
    auto& derived = o.addComponent<Derived>();
    EXPECT_EQ(o.component<Base>(), &derived);  // a miss remembered before the add is not kept
    EXPECT_EQ(o.component<Other>(), nullptr);
    auto& base = o.addComponent<Base>();
    EXPECT_EQ(o.component<Base>(), &derived);  // the first one still

    engine.destroy(derived);  // pending: lookups no longer see it
    EXPECT_EQ(o.component<Base>(), &base);
    EXPECT_EQ(o.component<Derived>(), nullptr);
    engine.step();
    EXPECT_EQ(o.component<Base>(), &base);
    auto& other = o.addComponent<Other>();
    EXPECT_EQ(o.component<Other>(), &other);
    // More types asked than answers are kept: each is still right.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(o.component<Base>(), &base);
        EXPECT_EQ(o.component<Derived>(), nullptr);
        EXPECT_EQ(o.component<Other>(), &other);
        EXPECT_EQ(o.component<AsksOnDestroy>(), nullptr);
        EXPECT_EQ(o.component<Component>(), &base);
    }
}

// While an object is destroyed, its components are flagged one by one and each flagged one
// disappears from the lookups at once, also for code that asked before.
TEST(ComponentLookup, ComponentsBeingDestroyedDisappearOneByOne) {
    Engine engine;
    GameObject& o = engine.createObject("o");
    auto& first = o.addComponent<AsksOnDestroy>();
    o.addComponent<Other>();
    auto& last = o.addComponent<AsksOnDestroy>();
    std::vector<std::string> seen;
    first.ask = [&] { seen.push_back(o.component<Other>() ? "other" : "none"); };
    last.ask = [&] { seen.push_back(o.component<Other>() ? "other" : "none"); };
    engine.destroy(o);
    engine.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"other", "none"}));
}

}  // namespace
