// The experience the spawner counts for an enemy template: the dropExpAmount of the template's
// loot container, read without bringing a copy to life, unless a hook overrides it.
#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemySpawner.h"
#include "enemies/LootContainer.h"
#include "platform/Engine.h"

using namespace minicade;

namespace {

struct WakeCounter : Component {
    static inline int woken = 0, alive = 0;
    WakeCounter() { ++alive; }
    ~WakeCounter() override { --alive; }
    void onCreate() override { ++woken; }
};

Template lootTemplate(int expAmount) {
    return {"enemy", [expAmount](GameObject& o) {
                o.addComponent<WakeCounter>();
                if (expAmount >= 0) o.addComponent<LootContainer>().dropExpAmount = expAmount;
            }};
}

struct ExpCase {
    int idx;
    int total;
};

TEST(EnemyLootExp, TheSpawnerReadsEachTemplatesLootOnceAndWakesNoCopy) {
    Engine engine;
    auto& s = engine.createObject("EnemySpawner").addComponent<main::EnemySpawner>();
    s.usePool = false;  // no pre-created copies
    s.enemies = {lootTemplate(4), lootTemplate(-1), lootTemplate(2)};  // the middle one has no loot
    s.waves = {"2,1-0-0,1", "2,0-1-0,1", "1,0-0-1,1", "2,1-0-1,1"};
    WakeCounter::woken = 0;
    // Two of 4, two of 0, one of 2, then two at the mean of 4 and 2.
    for (ExpCase c : {ExpCase{0, 0}, ExpCase{1, 8}, ExpCase{2, 8}, ExpCase{3, 10}, ExpCase{4, 16}})
        EXPECT_EQ(s.getTotalExpUntilWave(c.idx), c.total) << c.idx;
    EXPECT_EQ(WakeCounter::woken, 0);
    engine.step();
    EXPECT_EQ(WakeCounter::alive, 0);  // the copies are gone

    s.templateExp = [](int k) { return static_cast<float>(k + 1); };
    EXPECT_EQ(s.getTotalExpUntilWave(4), 2 * 1 + 2 * 2 + 1 * 3 + 2 * 2);
}

}  // namespace
