// Contact damage of hit boxes and traps, and the small tap-to-damage
// set: life, damage causes, defeat reactions, the walker's push-back and the ability cooldown.
#include <gtest/gtest.h>

#include "core/Fighter.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyHitBox.h"
#include "enemies/TapToDamageActors.h"
#include "enemies/TapToDamageCause.h"
#include "enemies/TapToDamageLife.h"
#include "enemies/TapToDamageMovement.h"
#include "enemies/TapToDamageSensor.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "props/Trap.h"
#include "props/TrapTrigger.h"

using namespace minicade;

namespace {

// Frames of 0.02 s, one physics step each.
struct TrapTest : ::testing::Test {
    Engine engine{EngineOptions{.frameTime = 0.02f}};

    Fighter& target(const char* name, const char* tag, Vec3 at = {}) {
        GameObject& o = engine.createObject(name);
        o.tag(tag);
        o.transform().position(at);
        o.addComponent<BoxCollider>(Vec2{0.2f, 0.2f});
        auto& f = o.addComponent<Fighter>();
        f._maxHitPoint = 1000;
        f.enableHpRegen = false;
        return f;
    }
    template <class T>
    T& zone(const char* name, Vec3 at = {}) {
        GameObject& o = engine.createObject(name);
        o.transform().position(at);
        o.addComponent<BoxCollider>(Vec2{1, 1}).isTrigger(true);
        return o.addComponent<T>();
    }
};

TEST_F(TrapTest, APlayerInAHitBoxIsHitAtEveryCheckOutsideItsImmunity) {
    Fighter& player = target("Player", "Fighter");
    Fighter& untagged = target("Player", "Untagged", {0.1f, 0, 0});
    Fighter& other = target("Crate", "Fighter", {-0.1f, 0, 0});
    auto& box = zone<EnemyHitBox>("hitbox");
    box.damage = 3;
    player.ImmuneTime = 0;
    engine.runFor(0.51);
    // Checks every 0.1 s from the start, none limited per target: without immunity each lands.
    int checks = (player.maxHitPoint() - player.hitPoint()) / 3;
    EXPECT_EQ(checks, 6);
    EXPECT_EQ(untagged.hitPoint(), untagged.maxHitPoint());
    EXPECT_EQ(other.hitPoint(), other.maxHitPoint());

    // An immunity of 0.25 s lets every third check land.
    player.ImmuneTime = 0.25f;
    int before = player.hitPoint();
    engine.runFor(1.2);
    EXPECT_EQ(before - player.hitPoint(), 3 * 4);
}

TEST_F(TrapTest, ATrapStartsItsAnimationLateAndHurtsLikeAHitBox) {
    Fighter& player = target("Player", "Fighter");
    GameObject& o = engine.createObject("spikes");
    o.addComponent<BoxCollider>(Vec2{1, 1}).isTrigger(true);
    auto& animator = o.addComponent<Animator>();
    auto& trap = o.addComponent<Trap>();
    trap.lateToStart = 0.5f;
    trap.damage = 2;
    engine.runFor(0.45);
    EXPECT_FALSE(animator.isTriggerSet("start"));
    EXPECT_LT(player.hitPoint(), player.maxHitPoint());
    engine.runFor(0.1);
    EXPECT_TRUE(animator.isTriggerSet("start"));
}

TEST_F(TrapTest, ALifeIsDefeatedEveryTimeItEndsAtOrBelowZero) {
    GameObject& o = engine.createObject("walker");
    auto& life = o.addComponent<Life>();
    int defeats = 0;
    life.Defeated.addListener([&](Life& sender) {
        EXPECT_EQ(&sender, &life);
        ++defeats;
    });
    life.DealDamage(0.5f);
    EXPECT_EQ(defeats, 0);
    life.DealDamage(0.5f);
    EXPECT_EQ(defeats, 1);
    life.DealDamage(1);
    EXPECT_EQ(defeats, 2);
    life.Defeat();
    life.life(-3);
    EXPECT_EQ(defeats, 4);
}

TEST_F(TrapTest, DamageAreasHurtTheLifeOfWhatEntersAndDefeatDropsLootAndRemovesTheEnemy) {
    auto& area = zone<DamageArea>("lava", {5, 0, 0});
    area.damage = 1;
    GameObject& walker = engine.createObject("walker");
    walker.addComponent<BoxCollider>(Vec2{0.2f, 0.2f});
    Ref<Life> life = walker.addComponent<Life>();
    walker.addComponent<DamageEffect>();
    walker.addComponent<Assets::Features::Enemies::Scripts::Enemy>();
    GameObject& pouch = engine.createObject("pouch", &walker);
    auto& loot = pouch.addComponent<Loot>();
    loot.loot = {Template{"gold", [](GameObject&) {}}, Template{"gem", [](GameObject&) {}}};
    Ref<GameObject> alive = walker;
    walker.transform().position({2, 3, 0});
    engine.runFor(0.1);
    EXPECT_TRUE(alive);
    walker.transform().position({5, 0, 0});
    engine.runFor(0.1);
    EXPECT_FALSE(alive);  // defeated and removed, its life with it
    EXPECT_FALSE(life);
    GameObject* gold = engine.find("gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->transform().position(), (Vec3{5, 0, 0}));
    EXPECT_NE(engine.find("gem"), nullptr);
}

TEST_F(TrapTest, ADisabledLootStopsListening) {
    GameObject& o = engine.createObject("box");
    auto& life = o.addComponent<Life>();
    auto& loot = o.addComponent<Loot>();
    loot.loot = {Template{"coin", [](GameObject&) {}}};
    engine.step();
    loot.enabled(false);
    life.Defeat();
    EXPECT_EQ(engine.find("coin"), nullptr);
    loot.enabled(true);
    life.Defeat();
    EXPECT_NE(engine.find("coin"), nullptr);
}

TEST_F(TrapTest, TheWalkerWalksToItsTargetAndASecondPushBackLeavesNoLastingSlowdown) {
    GameObject& goal = engine.createObject("hero");
    goal.transform().position({-10, 0, 0});
    GameObject& o = engine.createObject("walker");
    auto& move = o.addComponent<EnemyMovement>();
    move.speed = 1;
    move.target = goal;
    engine.runFor(1);
    EXPECT_NEAR(o.transform().position().x, -1, 0.03);

    move.PushBack(0.5f, 1, [](float) { return 1.f; });
    engine.runFor(0.2);
    EXPECT_FLOAT_EQ(move.speed, -1);  // backwards at the normal speed
    move.PushBack(0.5f, 0.25f, [](float) { return 1.f; });
    EXPECT_FLOAT_EQ(move.speed, 0.5f);
    engine.runFor(1);
    EXPECT_FALSE(move.pushing());
    EXPECT_FLOAT_EQ(move.speed, 1);
}

TEST_F(TrapTest, TheAbilityIsReadyOnlyAfterItsCooldown) {
    GameObject& o = engine.createObject("ability");
    auto& collider = o.addComponent<BoxCollider>(Vec2{1, 1});
    o.addComponent<PushBackHeroAbility>();
    engine.runFor(3.9);
    EXPECT_FALSE(collider.enabled());
    engine.runFor(0.2);
    EXPECT_TRUE(collider.enabled());
}

TEST_F(TrapTest, ATapHurtsItsTargetAndAnEffectWithoutALifeIsRefusedQuietly) {
    GameObject& foe = engine.createObject("foe");
    auto& life = foe.addComponent<Life>();
    life._life = 3;
    auto& effect = foe.addComponent<DamageEffect>();
    GameObject& hero = engine.createObject("hero");
    hero.addComponent<PointerDownSensor>();
    auto& tap = hero.addComponent<PlayerTap>();
    tap.damage = 2;
    tap.damageEffect = effect;
    engine.step();
    // No camera: the pointer's effect is skipped, the damage still lands.
    tap.DamageCauseSignalDetected(SensorSignal{Vec2{10, 10}});
    EXPECT_FLOAT_EQ(life.life(), 1);

    GameObject& rock = engine.createObject("rock");
    auto& lifeless = rock.addComponent<DamageEffect>();
    engine.step();
    LogCapture log;
    lifeless.Trigger(tap);
    EXPECT_TRUE(log.contains("rock has no life"));
}

// A trigger zone wakes its trap's enemy when the player walks in, and nothing else wakes it.
TEST_F(TrapTest, ATriggerZoneSetsItsTrapsEnemyChasingWhenThePlayerWalksIn) {
    GameObject& trapObject = engine.createObject("trap enemy");
    trapObject.transform().position({10, 10, 0});
    auto& enemy = trapObject.addComponent<main::Enemy>();
    enemy.enableChasing = false;
    auto& trigger = zone<TrapTrigger>("trigger");
    trigger.trap = &trapObject;
    GameObject& crate = engine.createObject("Crate");
    crate.transform().position({4, 0, 0});
    crate.addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    GameObject& player = engine.createObject("Player");
    player.transform().position({-4, 0, 0});
    player.addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    engine.runFor(0.1);
    crate.transform().position({0.2f, 0, 0});
    engine.runFor(0.1);
    EXPECT_FALSE(enemy.enableChasing);
    player.transform().position({-0.2f, 0, 0});
    engine.runFor(0.1);
    EXPECT_TRUE(enemy.enableChasing);
}

}  // namespace
