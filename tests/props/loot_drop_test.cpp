// What a loot container drops: the rates of coins, gems and blood bags over many seeded deaths,
// the gem's worth, extra items, and coins cut short when the container goes away.
#include <gtest/gtest.h>

#include "tests/ui/HudArenaFixture.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "services/SaveManager.h"
#include "enemies/CollectableKinds.h"
#include "enemies/LootContainer.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/Settings.h"
#include "props/Chest.h"
#include "props/Crate.h"
#include "ui/UIManager.h"

using namespace minicade;

namespace {

// Each object made from the template gets a small trigger box and one component of type T, so a
// test can tell drops apart and count them by type.
template <class T>
Template pickupTemplate(const char* name) {
    return {name, [](GameObject& o) {
                o.addComponent<BoxCollider>(Vec2{0.1f, 0.1f}).isTrigger(true);
                o.addComponent<T>();
            }};
}

// The player starts at (50, 50), far from the origin where most containers stand, so drops are not
// picked up before they are counted.
struct LootTest : testsupport::HudArenaFixture {
    void SetUp() override {
        buildArena({50, 50, 0}, true);
        // The fixed seed makes the random draws repeat from run to run, so the rate checks cannot
        // pass once and fail the next time.
        engine.random().seed(7);
        game->scene().coin = pickupTemplate<Coin>("coin");
        game->scene().expItem = pickupTemplate<ExpItem>("gem");
        game->scene().bloodBag = pickupTemplate<BloodBag>("blood");
        engine.runFrames(2);
    }

    LootContainer& container(Vec3 at = {}) {
        GameObject& o = engine.createObject("enemy");
        o.transform().position(at);
        return o.addComponent<LootContainer>();
    }
    template <class T>
    size_t count() {
        return engine.findObjectsOfType<T>().size();
    }
};

TEST_F(LootTest, DefaultRatesOverManyDeaths) {
    constexpr int kDeaths = 2000;
    // Counted before any physics step: thousands of triggers on one spot would make every one of
    // their pairs a contact, which says nothing about the drop rates.
    for (int i = 0; i < kDeaths; ++i) container().DropLoot();
    // No frame has run yet, so these counts hold what DropLoot creates during the call itself. A
    // container's later coins are not in them, which is why the coin count measures the
    // probability and not the amount.
    EXPECT_EQ(count<ExpItem>(), size_t{kDeaths});
    EXPECT_NEAR(count<Coin>() / double(kDeaths), 0.5, 0.04);
    EXPECT_NEAR(count<BloodBag>() / double(kDeaths), 0.1, 0.02);
    for (ExpItem* gem : engine.findObjectsOfType<ExpItem>()) {
        EXPECT_EQ(gem->amount, 1);
        // The containers all stand at the origin, so an item's position is also its scatter, at
        // most 0.1 on either axis.
        Vec3 p = gem->transform().position();
        EXPECT_LE(std::abs(p.x), 0.1f);
        EXPECT_LE(std::abs(p.y), 0.1f);
    }
}

TEST_F(LootTest, GemWorthCoinScaleAndExtraItemsFollowTheContainer) {
    auto& loot = container({3, 4, 0});
    loot.dropExpAmount = 7;
    // Probabilities of 1 and 0 take chance out of the test, so the counts below can be exact.
    loot.dropCoinProbability = 1;
    loot.dropCoinAmount = 3;
    loot.dropCoinSizeRatio = 0.5f;
    loot.dropBloodProbability = 0;
    Template hidden{"key", [](GameObject& o) {
                        o.addComponent<Chest>();
                        // The template switches its own object off, so the activeSelf check at the
                        // end shows that dropping an item switches it on.
                        o.setActive(false);
                    }};
    // The third item has no probability and is never dropped.
    loot.lootItems = {hidden, pickupTemplate<Chest>("never"), pickupTemplate<Chest>("unlisted")};
    // Probabilities pair with items by position: "key" gets 1 and "never" gets 0.
    loot.lootItemProbabilities = {1, 0};
    loot.DropLoot();
    // Coins come out one after another, so time has to pass before all three exist.
    engine.runFor(1);
    ASSERT_EQ(count<ExpItem>(), 1u);
    EXPECT_EQ(engine.findObjectOfType<ExpItem>()->amount, 7);
    auto coins = engine.findObjectsOfType<Coin>();
    ASSERT_EQ(coins.size(), 3u);
    for (Coin* c : coins) {
        EXPECT_FLOAT_EQ(c->transform().localScale().x, 0.5f);
        EXPECT_NEAR(c->transform().position().x, 3, 0.1f);
    }
    EXPECT_EQ(count<BloodBag>(), 0u);
    auto items = engine.findObjectsOfType<Chest>();
    ASSERT_EQ(items.size(), 1u);
    // All three templates carry a Chest, so only the name tells which one was dropped.
    EXPECT_EQ(items[0]->gameObject().name(), "key");
    EXPECT_TRUE(items[0]->gameObject().activeSelf());
}

TEST_F(LootTest, CoinsStopWhenTheContainerGoesAway) {
    auto& loot = container();
    loot.dropCoinProbability = 1;
    loot.dropCoinAmount = 100;
    loot.DropLoot();
    // The container lives for 2 of the 3 seconds that follow; a coin made in the last second would
    // push the count over the limit.
    engine.destroy(loot.gameObject(), 2);
    engine.runFor(3);
    size_t coins = count<Coin>();
    // The first coin falls at once and the others about 0.2 s apart: 0, 0.2 and so on to 1.8 s
    // makes 10, and an eleventh may fall right at 2 s.
    EXPECT_GE(coins, 10u);
    EXPECT_LE(coins, 11u);
}

TEST_F(LootTest, WithoutAnArenaOnlyExtraItemsDrop) {
    engine.destroy(game->gameObject());
    // The destroyed manager is gone only after a step, and the container must be created and
    // emptied without one.
    engine.step();
    ASSERT_EQ(GameManager::instance, nullptr);
    auto& loot = container();
    loot.lootItems = {pickupTemplate<Chest>("item")};
    loot.lootItemProbabilities = {1};
    loot.DropLoot();
    engine.step();
    EXPECT_EQ(count<Chest>(), 1u);
    EXPECT_EQ(count<ExpItem>(), 0u);
}

TEST_F(LootTest, AnOpenedChestDropsItsFirstCoinAndIsGone) {
    GameObject& o = engine.createObject("chest");
    o.addComponent<BoxCollider>(Vec2{0.5f, 0.5f}).isTrigger(true);
    o.addComponent<Chest>();
    auto& loot = o.addComponent<LootContainer>();
    loot.dropCoinProbability = 1;
    // Five coins are asked for, but the chest is gone after the first. One coin is worth 5 pesos,
    // so all five would have added 25.
    loot.dropCoinAmount = 5;
    Ref<GameObject> chest = o;
    engine.step();
    int before = game->pesos();
    player->transform().position({0, 0, 0});
    engine.runFor(1);
    EXPECT_FALSE(chest);
    // The one coin lands under the player, who picks it up as well.
    EXPECT_EQ(game->pesos() - before, 5);
    EXPECT_EQ(count<Coin>(), 0u);
}

TEST_F(LootTest, ACrateKeepsItsHitPointsIsImmuneForHalfASecondAndDropsWhenBroken) {
    GameObject& o = engine.createObject("crate");
    auto& crate = o.addComponent<Crate>();
    crate.hitPoint(3);
    auto& loot = o.addComponent<LootContainer>();
    loot.dropCoinProbability = 0;
    Ref<GameObject> object = o;
    // A second of running shows that start-up leaves the assigned 3 hit points alone.
    engine.runFor(1);
    EXPECT_EQ(crate.hitPoint(), 3);
    EXPECT_FLOAT_EQ(crate.ImmuneTime, 0.5f);
    Damag hit;
    hit.damageAmount = 2;
    o.send("ReceiveDamage", hit);
    // The first hit leaves 3 - 2 = 1. The second comes 0.3 s later, inside the 0.5 s of immunity,
    // and the third at 0.6 s, when damage counts again and breaks the crate.
    engine.runFor(0.3);
    o.send("ReceiveDamage", hit);  // still immune
    EXPECT_EQ(crate.hitPoint(), 1);
    engine.runFor(0.3);
    o.send("ReceiveDamage", hit);
    engine.step();
    EXPECT_FALSE(object);
    EXPECT_EQ(count<ExpItem>(), 1u);
}

}  // namespace
