// What the arena's speed fixes must keep in the shots and pools: the cache of a weapon that never
// clears it stays bounded and keeps the newest projectiles, a script edited between shots takes
// effect at the next shot although lines are cut once, the enemy pools tell reuse apart, and a
// player projectile kept for reuse comes back as a new one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/HudArenaFixture.h"
#include "core/Fighter.h"
#include "enemies/EnemyPools.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "weapons/FlamingSword.h"
#include "weapons/RangedWeapon.h"

using namespace minicade;

namespace {

using Shot = std::vector<Ref<GameObject>>;

struct ShotCachePoolTest : testsupport::HudArenaFixture {
    ShotCachePoolTest() : HudArenaFixture(EngineOptions{.frameTime = 0.02f}) {}
    void SetUp() override {
        buildArena();
        player->enableHpRegen = false;
        engine.step();
    }
    RangedWeapon& weapon(const std::string& script, const char* name = "amulet") {
        GameObject& owner = engine.createObject("Hero");
        owner.addComponent<Fighter>().enableHpRegen = false;
        auto& w = engine.createObject("gun").addComponent<RangedWeapon>();
        w.name = name;
        w.owner = Ref<GameObject>(owner);
        w.fullModeText = script;
        w.autoTarget = false;
        w.bullet = {"bullet", [](GameObject& o) {
                        o.addComponent<BoxCollider>(Vec2{0.2f, 0.2f}).isTrigger(true);
                        o.addComponent<FlamingSword>().speed(0);
                    }};
        engine.step();
        return w;
    }
    Shot fire(RangedWeapon& w) {
        Shot shot;
        w.startRoutine(w.CreateBullet([&shot](const Shot& s) { shot = s; }));
        return shot;
    }
};

TEST_F(ShotCachePoolTest, TheCacheKeepsTheNewestProjectilesUpToItsLimit) {
    RangedWeapon& w = weapon("bc=600");
    Shot first = fire(w);
    ASSERT_EQ(first.size(), 600u);
    EXPECT_EQ(w.cacheBullets.size(), 600u);
    Shot second = fire(w);
    ASSERT_EQ(w.cacheBullets.size(), RangedWeapon::kMaxCachedBullets);
    // The oldest went: index 0 is now the first shot's 201st projectile, the last the newest.
    EXPECT_EQ(w.cacheBullets.front().get(), first[200].get());
    EXPECT_EQ(w.cacheBullets.back().get(), second.back().get());
    EXPECT_EQ(w.cachedProjectile(0), first[200]->component<FlamingSword>());
    // Full, it takes the next shots in its room: the oldest go before the newest come in.
    Shot third = fire(w);
    ASSERT_EQ(w.cacheBullets.size(), RangedWeapon::kMaxCachedBullets);
    EXPECT_LE(w.cacheBullets.capacity(), RangedWeapon::kMaxCachedBullets);
    EXPECT_EQ(w.cacheBullets.front().get(), second[200].get());
    EXPECT_EQ(w.cacheBullets[399].get(), second.back().get());
    EXPECT_EQ(w.cacheBullets.back().get(), third.back().get());
}

TEST_F(ShotCachePoolTest, AScriptEditedBetweenShotsTakesEffectAtTheNextShot) {
    struct Case {
        const char* script;
        std::vector<size_t> shots;  // projectiles of each of three shots
    };
    const Case cases[] = {
        {"bc=2", {2, 2, 2}},
        {"bc=1\nbc=3", {1, 3, 1}},
        {"  bc=4  ", {4, 4, 4}},
        {"# only a comment", {1, 1, 1}},  // no lines: the weapon's own count
    };
    RangedWeapon& w = weapon("bc=5");
    EXPECT_EQ(fire(w).size(), 5u);
    for (const Case& c : cases) {
        w.fullModeText = c.script;
        w.currentModeIndex = 0;
        std::vector<size_t> sizes;
        for (int i = 0; i < 3; ++i) sizes.push_back(fire(w).size());
        EXPECT_EQ(sizes, c.shots) << c.script;
    }
}

FlamingSword& projectile(const Ref<GameObject>& o) { return *o->component<FlamingSword>(); }

// Ended, a player projectile goes back to a pool; the weapon forgets it as a destroyed one, and the
// next shot takes it again, reset at the next frame's start as a new instance is at its start
// step, and for a sword wave in the template's own place under the owner.
TEST_F(ShotCachePoolTest, AnEndedPlayerProjectileIsReusedAsANewOne) {
    for (const char* name : {"amulet", "sword"}) {
        SCOPED_TRACE(name);
        RangedWeapon& w = weapon("bc=1", name);
        if (std::string(name) == "sword")
            w.bullet = {"wave", [](GameObject& o) {
                            o.transform().localPosition({0.5f, 0.25f, 0});
                            o.addComponent<BoxCollider>(Vec2{0.2f, 0.2f}).isTrigger(true);
                            o.addComponent<FlamingSword>().speed(0);
                        }};
        Shot first = fire(w);
        engine.step();
        const Vec3 placed = first[0]->transform().localPosition();
        const double born = projectile(first[0]).nowTime;
        projectile(first[0]).startDestroy();
        engine.runFor(0.6);
        ASSERT_TRUE(first[0]);
        EXPECT_FALSE(first[0]->activeSelf());
        ASSERT_EQ(w.cacheBullets.size(), 1u);
        EXPECT_FALSE(w.cacheBullets[0]);  // as a destroyed one reads

        Shot again = fire(w);
        Shot fresh = fire(w);
        ASSERT_EQ(again[0].get(), first[0].get());
        ASSERT_NE(fresh[0].get(), first[0].get());
        EXPECT_EQ(w.cacheBullets.size(), 2u);
        EXPECT_EQ(projectile(again[0]).nowTime, born);  // not yet reset
        engine.step();
        EXPECT_GT(projectile(again[0]).nowTime, born);
        EXPECT_EQ(projectile(again[0]).nowTime, projectile(fresh[0]).nowTime);
        EXPECT_EQ(again[0]->transform().localPosition(), placed);
        EXPECT_EQ(fresh[0]->transform().localPosition(), placed);
        EXPECT_EQ(w.cachedProjectile(0), &projectile(again[0]));
    }
}

TEST(EnemyPoolReuse, TakeTellsAReusedObjectFromANewOne) {
    Engine engine;
    EnemyPools pools(engine, {Template{"Enemy", [](GameObject&) {}}});
    bool reused = true;
    GameObject* a = pools.take(0, {}, reused);
    EXPECT_FALSE(reused);
    ASSERT_TRUE(pools.release(*a));
    GameObject* again = pools.take(0, {1, 0, 0}, reused);
    EXPECT_TRUE(reused);
    EXPECT_EQ(again, a);
    pools.take(0, {}, reused);
    EXPECT_FALSE(reused);  // the pool was empty again
    EXPECT_EQ(pools.take(3, {}, reused), nullptr);
    EXPECT_FALSE(reused);
}

}  // namespace
