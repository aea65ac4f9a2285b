// One shot of a ranged weapon by its bullet script: the fan, per-shot lists, the line cycle,
// failures, random groups, the cache and its commands, extra objects, and the enemy bullet pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/HudArenaFixture.h"
#include "core/ArmedEnemy.h"
#include "core/Fighter.h"
#include "core/GameManager.h"
#include "core/Mover.h"
#include "core/Player.h"
#include "services/SaveManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/services/Settings.h"
#include "ui/UIManager.h"
#include "weapons/FlamingSword.h"
#include "weapons/RangedWeapon.h"

using namespace minicade;

namespace {

// An enemy owner reduced to values that a test changes between shots: `stage` selects the stage
// script, and `guns` supplies the templates that createGunIndex counts into.
struct ScriptedEnemy : Mover, ArmedEnemy {
    int stage = 0;
    std::vector<Template> guns;
    bool weaponsMayAttack() const override { return true; }
    int currentStageIdx() const override { return stage; }
    const std::vector<Template>& createGuns() const override { return guns; }
    bool enableAttackTargetPosition() const override { return false; }
};

using Shot = std::vector<Ref<GameObject>>;

// Builds a projectile with a base speed of 0. The Animator and the child named Light are there for
// the pool test, which expects both to be switched off at removal and on again at reuse. A second
// `name` gives a test a template distinct from the default one.
Template bulletTemplate(const char* name = "bullet") {
    return {name, [](GameObject& o) {
                o.addComponent<BoxCollider>(Vec2{0.2f, 0.2f}).isTrigger(true);
                o.addComponent<Animator>();
                o.addComponent<FlamingSword>().speed(0);
                o.engine().createObject("Light", &o);
            }};
}

struct ShotTest : testsupport::HudArenaFixture {
    ShotTest() : HudArenaFixture(EngineOptions{.frameTime = 0.02f}) {}

    // The player stands at a fixed point with regeneration off, and one step passes before a
    // weapon is made.
    void SetUp() override {
        buildArena();
        player->enableHpRegen = false;
        player->transform().position({0, 3, 0});
        engine.step();
    }

    // A started weapon of an owner named `ownerName` (an enemy when the name says so).
    RangedWeapon& weapon(const std::string& script, const char* ownerName = "Hero", const char* name = "amulet") {
        GameObject& owner = engine.createObject(ownerName);
        // `enemy` is overwritten here, so after two enemy-owned weapons it points at the owner of
        // the later one. The match is case-sensitive and finds "Enemy" anywhere in the name.
        if (std::string(ownerName).find("Enemy") != std::string::npos) enemy = &owner.addComponent<ScriptedEnemy>();
        else owner.addComponent<Fighter>();
        owner.component<Fighter>()->enableHpRegen = false;
        auto& w = engine.createObject(std::string(name) + " weapon").addComponent<RangedWeapon>();
        w.name = name;
        w.owner = Ref<GameObject>(owner);
        w.fullModeText = script;
        w.bullet = bulletTemplate();
        w.autoTarget = false;
        // The step comes last so that the weapon starts with its owner, script and template in
        // place. What a test sets on the returned weapon, such as stageModes, therefore arrives
        // after that start.
        engine.step();
        return w;
    }
    // Runs one attack and returns what the callback received. A shot without spacing completes
    // inside startRoutine, so no frame needs to pass. An empty result does not tell a failed line
    // from bc=0; tests look at the log or at currentModeIndex for that.
    Shot fire(RangedWeapon& w) {
        Shot shot;
        w.startRoutine(w.CreateBullet([&shot](const Shot& s) { shot = s; }));
        return shot;
    }
    // Expects a living object that carries a FlamingSword, since neither pointer is checked.
    static FlamingSword& fs(const Ref<GameObject>& o) { return *o->component<FlamingSword>(); }
    static std::vector<float> field(const Shot& shot, float FlamingSword::*member) {
        std::vector<float> out;
        for (const auto& o : shot) out.push_back(fs(o).*member);
        return out;
    }
    // Reads through a const getter instead of a data member. Where a setter shares the getter's
    // name, this parameter type is what picks the getter.
    static std::vector<float> field(const Shot& shot, float (FlamingSword::*read)() const) {
        std::vector<float> out;
        for (const auto& o : shot) out.push_back((fs(o).*read)());
        return out;
    }

    ScriptedEnemy* enemy = nullptr;
};

// The fan is centred on rso: shot i turns to rso + (i - (bc - 1) / 2) * sba. With five shots 10
// apart around 90, the first gets 90 - 2 * 10 = 70 and the last 110. Adding bsi changes when the
// projectiles appear, not their angles.
TEST_F(ShotTest, TheFanOfFiveLeavesAtOnceOrSpacedByTheInterval) {
    RangedWeapon& w = weapon("bc=5,sba=10,rso=90");
    Shot shot = fire(w);
    EXPECT_EQ(field(shot, &FlamingSword::rotationOffset), (std::vector<float>{70, 80, 90, 100, 110}));

    RangedWeapon& spaced = weapon("bc=5,sba=10,rso=90,bsi=0.1");
    // Includes whatever the first weapon left in the scene, so the spaced shot is measured as a
    // difference.
    size_t before = engine.findObjectsOfType<FlamingSword>().size();
    Shot later = fire(spaced);
    EXPECT_TRUE(later.empty());  // the shot completes only after its spacing
    EXPECT_EQ(engine.findObjectsOfType<FlamingSword>().size(), before + 1);
    engine.runFor(0.11);
    EXPECT_EQ(engine.findObjectsOfType<FlamingSword>().size(), before + 2);
    // The last three projectiles come due 0.2, 0.3 and 0.4 s after the shot began, and 0.11 + 0.5
    // s passes them all.
    engine.runFor(0.5);
    EXPECT_EQ(field(later, &FlamingSword::rotationOffset), (std::vector<float>{70, 80, 90, 100, 110}));
}

TEST_F(ShotTest, ALineSetsItsShotsListsCyclingByIndex) {
    struct Case {
        const char* line;
        std::vector<float> rotations, orthogonal, forward, speedRatios;
    };
    // Without sba the shots stand 15 apart, and without rso they centre on 0: four of them get
    // -22.5, -7.5, 7.5 and 22.5. Lists wrap by index, so fo=1|2 over three shots gives 1, 2, 1. An
    // unknown key is passed over, and a count of 0 or below creates nothing.
    const Case cases[] = {
        // Skipped indexes create nothing, and the others keep their own index.
        {"bc=3,skipIndexes=1", {-15, 15}, {0, 0}, {0, 0}, {1, 1}},
        {"oo=0.2|-0.2,bc=4", {-22.5f, -7.5f, 7.5f, 22.5f}, {0.2f, -0.2f, 0.2f, -0.2f}, {0, 0, 0, 0}, {1, 1, 1, 1}},
        {"bc=3,sba=0,fo=1|2,speedRatio=2|0", {0, 0, 0}, {0, 0, 0}, {1, 2, 1}, {2, 0, 2}},
        {"bc=0", {}, {}, {}, {}},
        {"bc=-2", {}, {}, {}, {}},
        {"unknownKey=3,bc=1", {0}, {0}, {0}, {1}},
    };
    for (const Case& c : cases) {
        Shot shot = fire(weapon(c.line));
        EXPECT_EQ(field(shot, &FlamingSword::rotationOffset), c.rotations) << c.line;
        EXPECT_EQ(field(shot, &FlamingSword::orthogonalOffset), c.orthogonal) << c.line;
        EXPECT_EQ(field(shot, &FlamingSword::forwardOffset), c.forward) << c.line;
        EXPECT_EQ(field(shot, &FlamingSword::speedRatio), c.speedRatios) << c.line;
    }
}

// currentModeIndex moves on after a line that ran and stays put after one that failed or said
// noop. The malformed third line therefore blocks the script at index 2: bc=3 is not reached, and
// each further attack tries the same line and logs again.
TEST_F(ShotTest, LinesCycleWhileNoopAndFailedLinesHoldTheCycle) {
    RangedWeapon& w = weapon("bc=1\nbc=2\ncd=1=2\nbc=3");
    LogCapture log;
    EXPECT_EQ(fire(w).size(), 1u);
    EXPECT_EQ(fire(w).size(), 2u);
    EXPECT_TRUE(fire(w).empty());
    EXPECT_TRUE(fire(w).empty());
    EXPECT_EQ(w.currentModeIndex, 2);
    EXPECT_EQ(log.count("stopped at 'cd'"), 2);

    RangedWeapon& quiet = weapon("bc=2\nnoop");
    EXPECT_EQ(fire(quiet).size(), 2u);
    EXPECT_TRUE(fire(quiet).empty());
    EXPECT_TRUE(fire(quiet).empty());
    EXPECT_EQ(quiet.currentModeIndex, 1);

    // A line that fails after a command changed the weapon keeps that change.
    RangedWeapon& partly = weapon("cd=2,bc=x");
    // Commands take effect from left to right, so cd=2 is already applied when bc=x turns out not
    // to be a number. Nothing is rolled back.
    EXPECT_TRUE(fire(partly).empty());
    EXPECT_FLOAT_EQ(partly.m_swingCoolDown, 2);
}

// Four attacks walk through the four lines, and the cooldown goes 2, back to 0.8, 3, back to 0.8.
// A line without bc, such as resetcd alone, still fires one projectile.
TEST_F(ShotTest, ResetCdRestoresTheCooldownAndStillFires) {
    RangedWeapon& w = weapon("cd=2\nresetcd\ncd=3\nbc=2,resetcd");
    // Read before the first attack: this is the value resetcd goes back to, and cd leaves it
    // alone.
    ASSERT_FLOAT_EQ(w.originalAttackCd, 0.8f);
    EXPECT_EQ(fire(w).size(), 1u);
    EXPECT_FLOAT_EQ(w.m_swingCoolDown, 2);
    EXPECT_EQ(fire(w).size(), 1u);
    EXPECT_FLOAT_EQ(w.m_swingCoolDown, 0.8f);
    fire(w);
    EXPECT_EQ(fire(w).size(), 2u);
    EXPECT_FLOAT_EQ(w.m_swingCoolDown, 0.8f);
}

TEST_F(ShotTest, AnEmptyShotStillAdvancesFlashesAndKeepsTheLiveCache) {
    RangedWeapon& w = weapon("bc=2\nbc=0");
    GameObject& flash = engine.createObject("gunfire");
    flash.setActive(false);
    w.gunfire = Ref<GameObject>(flash);
    Shot first = fire(w);
    engine.destroy(*first[0]);
    engine.step();
    // Switched off by hand, so that finding it active below speaks for the empty shot and not for
    // the first one.
    flash.setActive(false);
    EXPECT_TRUE(fire(w).empty());
    // Two lines have run, so the index has wrapped from 1 to 0.
    EXPECT_EQ(w.currentModeIndex, 0);
    EXPECT_TRUE(flash.activeSelf());
    // The destroyed projectile has left the list and the survivor has moved from index 1 to 0.
    // From here on b[0] in a script would mean first[1].
    ASSERT_EQ(w.cacheBullets.size(), 1u);
    EXPECT_EQ(w.cacheBullets[0].get(), first[1].get());
    engine.runFor(0.3);
    EXPECT_FALSE(flash.activeSelf());
}

// An excessive count is cut down instead of failing the line, and the log names the number asked
// for.
TEST_F(ShotTest, AShotIsCappedAtAThousandProjectiles) {
    RangedWeapon& w = weapon("bc=5000,sba=0");
    LogCapture log;
    EXPECT_EQ(fire(w).size(), 1000u);
    EXPECT_TRUE(log.contains("5000 bullets in one shot"));
}

// In stageModesText, ---- separates groups; one group is drawn at random and its lines run in
// order before the next draw. Here the first group fires 1, and the second fires 2 and then 3, so
// a 2 has to be followed by a 3 and a 3 preceded by a 2.
TEST_F(ShotTest, RandomGroupsRunWholeBeforeTheNextDraw) {
    RangedWeapon& w = weapon("", "Enemy Turret");
    w.stageModesText = {"bc=1\n----\nbc=2\nbc=3"};
    w.randomSampleMode = true;
    w.stageModes = {{"unused"}};
    std::vector<size_t> counts;
    // A draw lasts two attacks at most, so 40 attacks contain at least 20 draws. If both groups
    // are equally likely, a run that misses one of them is about a one in a million event.
    for (int i = 0; i < 40; ++i) counts.push_back(fire(w).size());
    bool sawOne = false, sawPair = false;
    for (size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == 1) sawOne = true;
        if (counts[i] == 2) {
            sawPair = true;
            // A pair that starts on the last attack has no successor to compare.
            if (i + 1 < counts.size()) {
                EXPECT_EQ(counts[i + 1], 3u) << i;
            }
        }
        if (counts[i] == 3) {
            EXPECT_EQ(counts[i - 1], 2u) << i;
        }
    }
    EXPECT_TRUE(sawOne && sawPair);

    // A group without lines is a failed draw: no shot, and the next attack draws again.
    RangedWeapon& broken = weapon("", "Enemy Drone");
    // A # line is a comment, so the text between the separators holds nothing to run.
    broken.stageModesText = {"----\n# nothing\n----"};
    broken.randomSampleMode = true;
    broken.stageModes = {{"unused"}};
    LogCapture log;
    EXPECT_TRUE(fire(broken).empty());
    EXPECT_TRUE(broken.needResampleModes);
    EXPECT_TRUE(log.contains("has no lines"));
}

// The stage is read anew at each attack and indexes stageModes directly. A stage past the end, 5
// with two entries, gives no shot and a log message; it does not fall back to the last script.
TEST_F(ShotTest, StageScriptsFollowTheEnemysStage) {
    RangedWeapon& w = weapon("", "Enemy Boss");
    w.stageModes = {{"bc=1"}, {"bc=2"}};
    EXPECT_EQ(fire(w).size(), 1u);
    enemy->stage = 1;
    EXPECT_EQ(fire(w).size(), 2u);
    enemy->stage = 5;
    LogCapture log;
    EXPECT_TRUE(fire(w).empty());
    EXPECT_TRUE(log.contains("no bullet script for stage 5"));
}

// Line one fires three projectiles. The next two carry bc=0, so they steer the cached ones without
// adding more. The target is written as x|y, and b[0] stands for the matching coordinate of the
// first cached projectile.
TEST_F(ShotTest, CacheTargetingStopsTheReferenceAndAimsTheRestAtIt) {
    RangedWeapon& w = weapon("bc=3,sba=0\nall_cache_targetPosition=b[0]|b[0],bc=0\nall_cache_targetPosition=b[0]+1|b[0],bc=0",
                             "Enemy Mage");
    w.autoTarget = true;
    Shot shot = fire(w);
    engine.runFor(0.1);
    // Placed so that the way to (2, 2) runs along one axis: shot 1 is 3 above it and shot 2 is 4
    // to its right. Both get a component of -1 despite the different distances, so these speeds
    // hold a direction of length 1.
    shot[0]->transform().position({2, 2, 0});
    shot[1]->transform().position({2, 5, 0});
    shot[2]->transform().position({6, 2, 0});
    fire(w);
    // The reference is its own target here, so it has no direction to take and stops.
    EXPECT_FLOAT_EQ(fs(shot[0])._x_speed(), 0);
    EXPECT_FLOAT_EQ(fs(shot[0])._y_speed(), 0);
    EXPECT_NEAR(fs(shot[1])._y_speed(), -1, 1e-5);  // straight down to (2, 2)
    EXPECT_NEAR(fs(shot[2])._x_speed(), -1, 1e-5);
    EXPECT_TRUE(fs(shot[1]).useFixedTarget);
    // With an offset the reference itself turns toward the point beside it too.
    fire(w);
    // No frame has run since the positions were set, so the target is (2 + 1, 2) and shot 0 heads
    // along +x.
    EXPECT_NEAR(fs(shot[0])._x_speed(), 1, 1e-5);
    EXPECT_EQ(fs(shot[0]).targetPosition, (Vec3{3, 2, 0}));
}

// The two keys act together as the list 2|0; the later value does not replace the earlier one. The
// three old projectiles read it from index 0, and the four new ones start again at index 0.
// Numbering that ran on through the cache would give the new ones 0, 2, 0, 2.
TEST_F(ShotTest, AllCacheSpeedRatioSetsEarlierAndNewProjectilesAlike) {
    RangedWeapon& w = weapon("bc=3\nspeedRatio=2,all_cache_speedRatio=0,bc=4");
    Shot first = fire(w);
    Shot second = fire(w);
    EXPECT_EQ(field(first, &FlamingSword::speedRatio), (std::vector<float>{2, 0, 2}));
    EXPECT_EQ(field(second, &FlamingSword::speedRatio), (std::vector<float>{2, 0, 2, 0}));
    EXPECT_EQ(w.cacheBullets.size(), 7u);
}

TEST_F(ShotTest, BadReferencesAndGunIndexesFailTheLine) {
    LogCapture log;
    struct Case {
        const char* line;
        const char* error;
    };
    // A new weapon has an empty cache, so even b[0] refers to nothing. The owner gets one gun,
    // which makes index 1 the first one out of range.
    const Case cases[] = {
        {"destroyBullet=b[0]", "bullet 0 is not in flight"},
        {"destroyBullet=b[-1]", "below 0"},
        {"createGunPosition=b[3]|0", "bullet 3 is not in flight"},
        {"createGunIndex=1", "gun index 1 is beyond the owner's 1 guns"},
        {"createGunRotation=b[9]", "bullet 9 is not in flight"},
        {"randrso=1", "not two numbers"},
        {"oo=", "an empty list"},
    };
    for (const Case& c : cases) {
        RangedWeapon& w = weapon(c.line, "Enemy Tank");
        // Set on every pass, because weapon() has just made a new owner and pointed `enemy` at it.
        enemy->guns = {{"gun", {}}};
        log.clear();
        EXPECT_TRUE(fire(w).empty()) << c.line;
        EXPECT_TRUE(log.contains(c.error)) << c.line;
        EXPECT_EQ(w.currentModeIndex, 0) << c.line;
    }
    // A destroyed projectile is no reference either.
    RangedWeapon& w = weapon("bc=1\ndestroyBullet=b[0],bc=0", "Enemy Tank");
    Shot shot = fire(w);
    engine.destroy(*shot[0]);
    engine.step();
    // Lists the destroyed projectile by hand, so the attack begins with a dead reference in the
    // cache and not merely with an empty list.
    w.cacheBullets = {shot[0]};
    log.clear();
    fire(w);
    EXPECT_TRUE(log.contains("bullet 0 is not in flight"));
}

// createGunRotation=b[0] takes the angle of the projectile fired by line one, which rso set to 30.
// The gun outlives its own line and goes 0.5 s later, so it is found right after the attack and
// gone after 0.6 s.
TEST_F(ShotTest, AGunIsPlacedTurnedAndRemovedAsTheLineSays) {
    RangedWeapon& w = weapon("bc=1,rso=30\ncreateGunIndex=0,createGunPosition=1.5|-2,createGunRotation=b[0],destroyCreatedGunDelay=0.5,bc=0",
                             "Enemy Tank");
    w.autoTarget = false;
    enemy->guns = {{"turret", [](GameObject& o) { o.setActive(false); }}};
    fire(w);
    engine.step();
    fire(w);
    GameObject* turret = engine.find("turret");
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->transform().position(), (Vec3{1.5f, -2, 0}));
    EXPECT_NEAR(turret->transform().rotation(), 30, 1e-3);
    engine.runFor(0.6);
    EXPECT_EQ(engine.find("turret"), nullptr);
}

TEST_F(ShotTest, EnemyBulletsComeFromTheirTemplatesPoolAndReturnAsTheTemplateMadeThem) {
    RangedWeapon& w = weapon("bc=1", "Enemy Archer");
    w._bulletSizeRatio = 2;
    RangedWeapon& other = weapon("bc=1", "Enemy Slinger");
    other.bullet = bulletTemplate("stone");
    Shot shot = fire(w);
    // The plain pointer stays usable through the removal below, because a pooled bullet is
    // deactivated and not destroyed.
    GameObject* first = shot[0].get();
    EXPECT_TRUE(fs(shot[0]).isPoolObject);
    // The size ratio scales x and y and leaves z at 1.
    EXPECT_EQ(first->transform().localScale(), (Vec3{2, 2, 1}));
    // Removal started twice: hidden at once, back in the pool once.
    fs(shot[0]).startDestroy();
    fs(shot[0]).startRoutine(fs(shot[0]).destroyBullet());
    EXPECT_FALSE(first->component<Animator>()->enabled());
    EXPECT_FALSE(first->transform().find("Light")->gameObject().activeSelf());
    engine.runFor(0.6);
    EXPECT_FALSE(first->activeSelf());
    // The other template never hands out this bullet.
    Shot stone = fire(other);
    EXPECT_NE(stone[0].get(), first);
    // Reused: scale, animator and glow as the template made them.
    Shot again = fire(w);
    ASSERT_EQ(again[0].get(), first);
    // Multiplying the scale left from the first flight by the ratio once more would give 4.
    EXPECT_EQ(first->transform().localScale(), (Vec3{2, 2, 1}));
    EXPECT_TRUE(first->component<Animator>()->enabled());
    EXPECT_TRUE(first->transform().find("Light")->gameObject().activeSelf());
    // `first` is in flight again, so this shot needs another object. Had the doubled removal
    // returned it twice, the pool would hand it out a second time here.
    EXPECT_NE(fire(w)[0].get(), first);
}

// Both weapons use the default template, so the bullet that `w` gives back is the next one `other`
// receives. The entry in w.cacheBullets then points at a live object that belongs to someone else,
// which a check for destroyed objects would not notice.
TEST_F(ShotTest, CacheCommandsLeaveProjectilesReusedByAnotherWeapon) {
    RangedWeapon& w = weapon("bc=1\nall_cache_speedRatio=5,bc=0", "Enemy Archer");
    RangedWeapon& other = weapon("bc=1", "Enemy Archer Two");
    Shot mine = fire(w);
    fs(mine[0]).startDestroy();
    engine.runFor(0.6);
    Shot theirs = fire(other);
    ASSERT_EQ(theirs[0].get(), mine[0].get());  // the same pooled object, flying for `other`
    fire(w);
    EXPECT_FLOAT_EQ(fs(theirs[0]).speedRatio(), 1);
    ASSERT_EQ(w.cacheBullets.size(), 1u);  // still listed, so later indexes keep their meaning
}

}  // namespace
