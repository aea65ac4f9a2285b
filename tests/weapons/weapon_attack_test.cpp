// The weapon's attack clock, swing, rage, rage projectile, stamina cost, and what deactivation
// does to a weapon mid-swing or mid-rage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ArmedEnemy.h"
#include "core/Health.h"
#include "core/Fighter.h"
#include "core/Mover.h"
#include "core/Stamina.h"
#include "core/Trail.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "tests/inventory/inventory_fixture.h"
#include "weapons/FlamingSword.h"

using namespace minicade;

namespace {

// Runs the base weapon through simulated time and records the clock at each normal attack, so
// tests can check both how many attacks came and when. The fixture hangs such a weapon under an
// owner with a Fighter, and a test then adjusts its fields before letting frames pass. Automatic
// attacks, key presses, rage and contact checks need the engine to run, while deactivation and
// repair are checked right after the call. The owner is shared through ownerObject, which is null
// until weapon() or the test itself sets it.
struct CountingWeapon : Weapon {
    std::vector<double> attacks;
    void NormalAttack() override {
        Weapon::NormalAttack();
        attacks.push_back(time().time());
    }
};

// An owner whose answer to weaponsMayAttack() can be flipped between frames. The guns list is a
// member because createGuns() returns a reference, which must outlive the call.
struct SwitchableEnemy : Mover, ArmedEnemy {
    bool weaponsOn = true;
    std::vector<Template> guns;
    bool weaponsMayAttack() const override { return weaponsOn; }
    int currentStageIdx() const override { return 0; }
    const std::vector<Template>& createGuns() const override { return guns; }
    bool enableAttackTargetPosition() const override { return false; }
};

// Frames of 0.05 s.
struct AttackTest : ::testing::Test {
    Engine engine{EngineOptions{.frameTime = 0.05f}};
    GameObject* ownerObject = nullptr;

    // Returns before any frame has run, so the caller can still change the delay, key or costs
    // before the weapon's first update. A second call would point ownerObject at the new owner.
    CountingWeapon& weapon(const char* ownerName = "Player") {
        ownerObject = &engine.createObject(ownerName);
        ownerObject->addComponent<Fighter>().enableHpRegen = false;
        GameObject& w = engine.createObject("weapon", ownerObject);
        auto& weapon = w.addComponent<CountingWeapon>();
        weapon.owner = Ref<GameObject>(*ownerObject);
        weapon.autoAttack = true;
        weapon.m_swingCoolDown = 0.5f;
        return weapon;
    }
    // Feeds only the key-down event, so the key stays held until a test feeds the key-up itself.
    void press(Key k) { engine.system<Input>().feed(InputEvent::keyDown(k)); }
};

TEST_F(AttackTest, AnAutoWeaponAttacksOncePerCooldownAndNotDuringAPause) {
    auto& w = weapon();
    w.startAttackDelay = 1;
    engine.runFor(3);
    // First once the clock passes delay + cooldown = 1.5 s, then once per cooldown (a frame late
    // at most, as the clock must pass it strictly).
    ASSERT_GE(w.attacks.size(), 2u);
    EXPECT_GT(w.attacks[0], 1.5);
    EXPECT_LT(w.attacks[0], 1.56);
    EXPECT_GT(w.attacks[1] - w.attacks[0], 0.5);
    EXPECT_LT(w.attacks[1] - w.attacks[0], 0.56);
    size_t before = w.attacks.size();
    // Frames go on but the game clock stands still, so a cooldown measured on that clock never
    // runs out.
    engine.time().timeScale(0);
    engine.runFrames(100);
    EXPECT_EQ(w.attacks.size(), before);
}

TEST_F(AttackTest, WithoutAutoAttackTheKeyFires) {
    auto& w = weapon();
    w.autoAttack = false;
    w.attackKey = Key::Space;
    // One second outlasts the 0.5 s cooldown, so the weapon is ready and only the missing key
    // holds it back. The 0.2 s after the press is too short for a second attack.
    engine.runFor(1);
    EXPECT_TRUE(w.attacks.empty());
    press(Key::Space);
    engine.runFor(0.2);
    EXPECT_EQ(w.attacks.size(), 1u);
}

TEST_F(AttackTest, AnAttackTheStaminaCannotPayIsSkipped) {
    auto& w = weapon();
    w.attackDecreaseStamina = 3;
    auto& stamina = ownerObject->addComponent<Stamina>();
    engine.step();
    stamina.value(2);
    engine.runFor(2);
    EXPECT_TRUE(w.attacks.empty());
    EXPECT_EQ(stamina.value(), 2);
    // The skipped attacks took no stamina and must not have restarted the cooldown, since the
    // weapon has to attack within the next 0.1 s. It pays once: 7 - 3 = 4.
    stamina.value(7);
    engine.runFor(0.1);
    EXPECT_EQ(w.attacks.size(), 1u);
    EXPECT_EQ(stamina.value(), 4);
}

TEST_F(AttackTest, AnEnemyWeaponRestsWhileItsEnemySwitchesWeaponsOff) {
    ownerObject = &engine.createObject("Enemy Bat");
    auto& enemy = ownerObject->addComponent<SwitchableEnemy>();
    enemy.enableHpRegen = false;
    // Built by hand instead of through weapon(), because the owner must carry the switchable enemy
    // in place of a plain Fighter.
    auto& w = engine.createObject("gun", ownerObject).addComponent<CountingWeapon>();
    w.owner = Ref<GameObject>(*ownerObject);
    w.autoAttack = true;
    w.m_swingCoolDown = 0.5f;
    engine.runFor(1);
    size_t before = w.attacks.size();
    ASSERT_GT(before, 0u);
    enemy.weaponsOn = false;
    engine.runFor(2);
    EXPECT_EQ(w.attacks.size(), before);
    enemy.weaponsOn = true;
    // The cooldown ran out during the two seconds of rest, so a single frame is enough for the
    // next attack.
    engine.step();
    EXPECT_EQ(w.attacks.size(), before + 1);
}

TEST_F(AttackTest, TheComputedSwingTurnsTheWeaponOverHalfASecond) {
    auto& w = weapon();
    w.autoAttack = false;
    engine.runFor(1);
    // The swing measures its time from lastSwing, so this must be set to the current clock before
    // the routine starts. The routine runs its first part at once, which is why isSwing is already
    // true without a frame.
    w.lastSwing = engine.time().time();
    w.startRoutine(w.Swing());
    EXPECT_TRUE(w.isSwing);
    engine.step();  // t = 0.05: the wind-up
    // The wind-up rises at 30 degrees per 0.08 s, giving 18.75 degrees at 0.05 s. By 0.1 s the
    // downswing formula applies and gives -60.
    EXPECT_NEAR(w.transform().localRotation(), 0.05f * 30 / 0.08f, 1e-3);
    engine.step();  // t = 0.1: the swing down
    EXPECT_NEAR(w.transform().localRotation(), 0.1f * -120 / 0.2f, 1e-3);
    // A mirrored owner reverses the swing's sign and shifts it by half a turn: at 0.15 s that is
    // 90 - 180 = -90 degrees.
    ownerObject->transform().localScale({-1, 1, 1});
    engine.step();
    EXPECT_NEAR(w.transform().localRotation(), 0.15f * 120 / 0.2f - 180, 1e-3);
    engine.runFor(0.5);
    EXPECT_FALSE(w.isSwing);
}

TEST_F(AttackTest, RageRunsItsTimeFiringProjectilesThatKnowTheirWeapon) {
    auto& w = weapon();
    w.ragingTime = 1;
    w.flamingSword = {"rage", [](GameObject& o) { o.addComponent<FlamingSword>(); }};
    GameObject& rageState = engine.createObject("rageState");
    w.rageState = Ref<GameObject>(rageState);
    engine.step();
    EXPECT_FALSE(rageState.activeSelf());
    press(Key::R);
    engine.step();
    EXPECT_FALSE(w.raging);  // not available yet
    // The key is released first, so the later press is a new key-down and not the one still held.
    engine.system<Input>().feed(InputEvent::keyUp(Key::R));
    engine.step();
    w.CanRageSkill = true;
    press(Key::R);
    engine.step();
    EXPECT_TRUE(w.raging);
    EXPECT_TRUE(rageState.activeSelf());
    // Rage lasts 1 s here, so 0.6 s is well inside it and the second 0.6 s carries the clock past
    // its end. Finishing also uses up CanRageSkill.
    engine.runFor(0.6);
    auto projectiles = engine.findObjectsOfType<FlamingSword>();
    ASSERT_FALSE(projectiles.empty());
    // The bullet template only adds the component, so the links to weapon and owner must have been
    // filled in by the firing weapon.
    for (FlamingSword* fs : projectiles) {
        EXPECT_EQ(fs->weapon.get(), &w.gameObject());
        EXPECT_EQ(fs->owner.get(), ownerObject);
        EXPECT_FLOAT_EQ(fs->moveJitterScale, 3.2f);
    }
    engine.runFor(0.6);
    EXPECT_FALSE(w.raging);
    EXPECT_FALSE(w.CanRageSkill);
}

TEST_F(AttackTest, DeactivatingMidSwingAndMidRageEndsBoth) {
    auto& w = weapon();
    w.autoAttack = false;
    w.showTrailWhenAttack = true;
    auto& trail = engine.createObject("Trail", &w.gameObject()).addComponent<Trail>();
    GameObject& rageState = engine.createObject("rageState");
    w.rageState = Ref<GameObject>(rageState);
    engine.step();
    w.CanRageSkill = true;
    press(Key::R);
    engine.step();
    w.startRoutine(w.Swing());
    ASSERT_TRUE(w.isSwing && w.raging && trail.visible);

    // All the checks up to the reactivation run without a frame in between, so deactivation itself
    // has to reset the swing, trail and rage. The second after reactivation shows that rage does
    // not resume.
    w.gameObject().setActive(false);
    EXPECT_FALSE(w.isSwing);
    EXPECT_FALSE(trail.visible);
    EXPECT_FALSE(w.raging);
    EXPECT_FALSE(w.CanRageSkill);
    EXPECT_FALSE(rageState.activeSelf());
    w.gameObject().setActive(true);
    engine.runFor(1);
    EXPECT_FALSE(w.raging);
}

// The contact check runs for the weapon's life: it comes back after a switch-off, once.
TEST_F(AttackTest, TheContactCheckRestartsOnceAtEachActivation) {
    auto& w = weapon();
    w.autoAttack = false;
    // With a high contact limit and no minimum interval, neither setting caps the count, so it
    // shows how often the check itself runs: about every 0.1 s.
    w.maxCollideTimes = 1000;
    w.minCollideInterval = 0;
    w.gameObject().addComponent<BoxCollider>(Vec2{1, 1});
    GameObject& target = engine.createObject("Bat");
    target.addComponent<BoxCollider>(Vec2{1, 1});
    // The map is empty until the first contact, and its first entry must not be read before then.
    auto contacts = [&] { return w.collideTimes.empty() ? 0 : w.collideTimes.begin()->second; };
    engine.runFor(1);
    int firstSecond = contacts();
    EXPECT_NEAR(firstSecond, 10, 1);
    // If each activation added a check while the older ones kept running, four would run at the
    // end and count about 40 in a second instead of 10.
    for (int i = 0; i < 3; ++i) {
        w.gameObject().setActive(false);
        engine.step();
        w.gameObject().setActive(true);
    }
    int before = contacts();
    engine.runFor(1);
    EXPECT_NEAR(contacts() - before, 10, 1);
}

TEST_F(AttackTest, RepairSpendsOneItemFromTheBagOnFivePointsOfWear) {
    auto& w = weapon();
    auto& wear = w.gameObject().addComponent<Health>();
    wear.maxValue = 20;
    w.repairItemId = 1001;
    w.repair();  // no bag carried: nothing happens
    GameObject& bag = engine.createObject("Bag");
    bag.addComponent<InventorySystem::ItemDataController>(testsupport::smallCatalogue());
    auto& grid = bag.addComponent<InventorySystem::ItemGrid>();
    grid.equipBag.count = 10;
    engine.step();
    // A repair adds 5 and spends one item, but only while wear is below 20 - 5 = 15. So 14 becomes
    // 19, while 15 stays and keeps its bread. The item must also be the one the weapon names.
    struct Case {
        const char* what;
        int repairItemId, breads, wearBefore, wearAfter, breadsAfter;
    } cases[] = {
        {"an empty bag", 1001, 0, 3, 3, 0},
        {"worn down", 1001, 2, 3, 8, 1},
        {"just below the maximum - 5", 1001, 1, 14, 19, 0},
        {"at the maximum - 5", 1001, 1, 15, 15, 1},
        {"no repair item", -1, 1, 3, 3, 1},
        {"another item", 1004, 1, 3, 3, 1},
    };
    for (const Case& c : cases) {
        // Loading an empty list clears what the previous case left in the bag.
        grid.Load(std::vector<InventorySystem::ItemRecord>{});
        if (c.breads > 0) grid.AddItem(1001, c.breads);
        wear.value(c.wearBefore);
        w.repairItemId = c.repairItemId;
        w.repair();
        EXPECT_EQ(wear.value(), c.wearAfter) << c.what;
        EXPECT_EQ(grid.firstStackCount(1001), c.breadsAfter) << c.what;
    }
}

}  // namespace
