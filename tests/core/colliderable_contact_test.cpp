// The periodic contact check: per-target counts and intervals, the result buffer, the hooks, and
// the contact damage of a weapon's own collider.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Colliderable.h"
#include "core/Fighter.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"

using namespace minicade;

namespace {

struct Probe : Colliderable {
    using Colliderable::forgetTargets;
    bool wanted = true, acts = true;
    std::vector<std::string> acted;
    bool needCollide(Collider&) override { return wanted; }
    bool canDamage(Collider&) override { return acts; }
    void damage(Collider& coll) override { acted.push_back(coll.gameObject().name()); }
};

// Frames of 0.05 s: a check every second frame.
struct ContactTest : ::testing::Test {
    Engine engine{EngineOptions{.frameTime = 0.05f}};

    GameObject& box(const std::string& name, Vec3 at, Vec2 size = {1, 1}) {
        GameObject& o = engine.createObject(name);
        o.transform().position(at);
        o.addComponent<BoxCollider>(size);
        return o;
    }
    Probe& probe(int maxTimes = 1, float minInterval = 0.3f) {
        auto& p = box("probe", {}).addComponent<Probe>();
        p.maxCollideTimes = maxTimes;
        p.minCollideInterval = minInterval;
        return p;
    }
};

TEST_F(ContactTest, ATargetThatStaysIsActedOnOnceUntilTheCountsAreReset) {
    auto& p = probe();
    box("enemy", {0.5f, 0, 0});
    engine.runFor(2);
    EXPECT_EQ(p.acted.size(), 1u);

    // Reset right after a contact: still refused within minCollideInterval of that contact.
    engine.runFor(2);
    p.acted.clear();
    while (p.collideLastTime.begin()->second < engine.time().time()) engine.step();
    p.resetCollideTimes();
    engine.runFor(0.2);
    EXPECT_TRUE(p.acted.empty());
    engine.runFor(0.25);
    EXPECT_EQ(p.acted, std::vector<std::string>{"enemy"});
}

TEST_F(ContactTest, CountsAndHooksDecideWhatIsActedOn) {
    struct Case {
        const char* what;
        int maxTimes;
        float minInterval;
        bool wanted, acts;
        size_t actions;
        bool counted;
    };
    const Case cases[] = {
        {"three times, no interval", 3, 0, true, true, 3, true},
        {"not wanted: not even counted", 3, 0, false, true, 0, false},
        {"counted but refused by canDamage", 3, 0, true, false, 0, true},
        {"interval 0.55 over 1 s", 10, 0.55f, true, true, 2, true},
    };
    for (const Case& c : cases) {
        Engine fresh{EngineOptions{.frameTime = 0.05f}};
        GameObject& probeObject = fresh.createObject("probe");
        probeObject.addComponent<BoxCollider>(Vec2{1, 1});
        auto& p = probeObject.addComponent<Probe>();
        p.maxCollideTimes = c.maxTimes;
        p.minCollideInterval = c.minInterval;
        p.wanted = c.wanted;
        p.acts = c.acts;
        fresh.createObject("enemy").addComponent<BoxCollider>(Vec2{1, 1});
        fresh.runFor(1);
        EXPECT_EQ(p.acted.size(), c.actions) << c.what;
        EXPECT_EQ(p.collideTimes.size(), c.counted ? 1u : 0u) << c.what;
    }
}

TEST_F(ContactTest, OneCheckSeesAtMostTenColliders) {
    auto& p = probe();
    std::vector<GameObject*> enemies;
    for (int i = 0; i < 12; ++i) enemies.push_back(&box("enemy" + std::to_string(i), {0, 0, 0}, {0.5f, 0.5f}));
    engine.step();
    EXPECT_EQ(p.acted.size(), 10u);
    EXPECT_EQ(p.acted.front(), "enemy0");
    EXPECT_EQ(p.acted.back(), "enemy9");
    for (Collider* slot : p.hits) EXPECT_EQ(slot, nullptr);
    // The buffer fills in instance order, so the last two are seen once the first ten have gone.
    engine.runFor(0.5);
    EXPECT_EQ(p.acted.size(), 10u);
    for (int i = 0; i < 10; ++i) enemies[static_cast<size_t>(i)]->setActive(false);
    engine.runFor(0.2);
    EXPECT_EQ(p.acted.size(), 12u);
}

TEST_F(ContactTest, WithoutCheckingNothingIsQueried) {
    GameObject& o = box("probe", {});
    auto& p = o.addComponent<Probe>();
    p.enableCollisionChecking = false;
    box("enemy", {});
    engine.runFor(1);
    EXPECT_TRUE(p.acted.empty());
}

// A weapon's own collider hurts fighters: the player only when allowed.
TEST_F(ContactTest, WeaponCollidersHurtTaggedFightersItMayHurt) {
    struct Case {
        const char* name;
        const char* tag;
        bool canDamagePlayer, canDamageEnemy;
        bool hurt;
    };
    const Case cases[] = {
        {"Bat", "Fighter", false, true, true},      {"Bat", "Fighter", true, false, false},
        {"Player", "Fighter", false, true, false},  {"Player", "Fighter", true, false, true},
        {"Bat", "Untagged", true, true, false},
    };
    for (const Case& c : cases) {
        Engine fresh{EngineOptions{.frameTime = 0.05f}};
        fresh.runFor(1);
        GameObject& target = fresh.createObject(c.name);
        target.tag(c.tag);
        target.addComponent<BoxCollider>(Vec2{1, 1});
        auto& fighter = target.addComponent<Fighter>();
        fighter.enableHpRegen = false;
        fighter._maxHitPoint = 10;
        GameObject& w = fresh.createObject("weapon");
        w.addComponent<BoxCollider>(Vec2{1, 1});
        auto& weapon = w.addComponent<Weapon>();
        weapon._criticalProbability = -1;
        weapon.canDamagePlayer = c.canDamagePlayer;
        weapon.canDamageEnemy = c.canDamageEnemy;
        fresh.runFor(1);
        EXPECT_EQ(fighter.hitPoint(), c.hurt ? 9 : 10) << c.name << " " << c.tag;
    }
}

// A shot that forgets stale targets keeps, once its records have doubled, only the targets met
// within its re-hit interval, and still refuses a target met within that interval.
TEST_F(ContactTest, StaleTargetsAreForgottenOnceTheRecordsHaveDoubled) {
    std::vector<BoxCollider*> targets;
    for (int i = 0; i < 70; ++i) targets.push_back(box("t" + std::to_string(i), {5, 5}).component<BoxCollider>());
    auto meet = [&](Probe& p, int from, int to) {
        for (int i = from; i < to; ++i) p.OnCollide(*targets[static_cast<size_t>(i)]);
    };
    auto& p = probe(1'000'000, 0.5f);
    p.forgetsStaleTargets = true;
    p.enableCollisionChecking = false;
    auto& keeper = probe(1'000'000, 0.5f);
    keeper.enableCollisionChecking = false;
    engine.step();  // past the start step, which begins with fresh records
    meet(p, 0, 40);  // the first sweep, at 32 records, finds none stale and waits for 64
    meet(keeper, 0, 40);
    EXPECT_EQ(p.collideLastTime.size(), 40u);
    engine.runFor(0.6);
    meet(p, 40, 65);  // at 64 records the 40 stale ones go
    meet(keeper, 40, 65);
    EXPECT_EQ(p.collideLastTime.size(), 25u);
    EXPECT_EQ(p.collideTimes.size(), 25u);
    EXPECT_EQ(p.acted.size(), 65u);
    meet(p, 64, 65);  // within the interval: refused
    EXPECT_EQ(p.acted.size(), 65u);
    meet(p, 0, 1);  // forgotten, and its interval long past: acted on again
    EXPECT_EQ(p.acted.size(), 66u);
    // Without the switch every target stays on record.
    EXPECT_EQ(keeper.collideLastTime.size(), 65u);
}

// Forgetting empties the records; records that grew past their reserved room start over at it
// (their buckets go back for others), and the next flight counts from scratch.
TEST_F(ContactTest, ForgottenRecordsStartOverAtTheirReservedRoom) {
    std::vector<BoxCollider*> targets;
    for (int i = 0; i < 30; ++i) targets.push_back(box("t" + std::to_string(i), {5, 5}).component<BoxCollider>());
    auto& p = probe(1, 0.f);
    p.enableCollisionChecking = false;
    engine.step();
    const size_t reserved = p.collideTimes.bucket_count();
    for (int flight = 0; flight < 3; ++flight) {
        const int met = flight == 1 ? 2 : 30;  // a short flight keeps the room it has
        for (int i = 0; i < met; ++i) p.OnCollide(*targets[static_cast<size_t>(i)]);
        EXPECT_EQ(p.collideTimes.size(), static_cast<size_t>(met));
        EXPECT_EQ(p.acted.size(), static_cast<size_t>(met)) << "every target is new in each flight";
        if (met > 4) {
            EXPECT_GT(p.collideTimes.bucket_count(), reserved);
        }
        p.forgetTargets();
        EXPECT_TRUE(p.collideTimes.empty() && p.collideLastTime.empty());
        EXPECT_EQ(p.collideTimes.bucket_count(), reserved);
        EXPECT_EQ(p.collideLastTime.bucket_count(), reserved);
        p.acted.clear();
    }
}

}  // namespace
