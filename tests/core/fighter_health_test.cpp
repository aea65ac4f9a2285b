// The bounded counter behind stamina.
#include <gtest/gtest.h>

#include "core/Health.h"
#include "core/Stamina.h"
#include "platform/Engine.h"

using namespace minicade;

namespace {

TEST(HealthTest, StartsFullAndClampsEverySetThenTellsBothListeners) {
    Engine engine;
    auto& stamina = engine.createObject("Player").addComponent<Stamina>();
    int ui = 0, changed = 0;
    stamina.OnUIChange.addListener([&] { ++ui; });
    stamina.HealthChanged.addListener([&] { ++changed; });
    // The listeners are attached before this first step, so the notice sent while the counter
    // fills to 100 is counted too.
    engine.step();
    EXPECT_EQ(stamina.value(), 100);
    struct Case {
        int set, stored;
    };
    for (Case c : {Case{-5, 0}, Case{150, 100}, Case{42, 42}, Case{100, 100}, Case{0, 0}}) {
        stamina.value(c.set);
        EXPECT_EQ(stamina.value(), c.stored) << c.set;
    }
    // One notice from the first step plus one for each of the five sets; a clamped set such as -5,
    // stored as 0, still counts once.
    EXPECT_EQ(ui, 6);
    EXPECT_EQ(changed, 6);
    stamina.maxValue = -3;  // a broken maximum holds the counter at 0
    stamina.value(10);
    EXPECT_EQ(stamina.value(), 0);
    EXPECT_EQ(engine.createObject("other").component<Health>(), nullptr);
    // A lookup by the base type finds the derived component.
    EXPECT_EQ(stamina.gameObject().component<Health>(), &stamina);
}

}  // namespace
