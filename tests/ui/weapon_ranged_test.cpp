// The ranged weapon's attack: ammunition and reloads, and the limits that keep enemies from
// firing off the map or from afar.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/HudArenaFixture.h"
#include "core/Fighter.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "services/SaveManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/Settings.h"
#include "ui/UIManager.h"
#include "weapons/FlamingSword.h"
#include "weapons/RangedWeapon.h"

using namespace minicade;

namespace {

// Fires a ranged weapon by calling NormalAttack directly and judges each call by whether the
// number of FlamingSword components in the engine grew. The bullet template built by weapon() adds
// one such component to each projectile, which is what ties an attack to the count. The arena is
// built and stepped once in SetUp, then each test adds its own armed owner. Tests of the firing
// limits name that owner as an enemy, move it relative to the player and map markers, and read the
// reason for a refusal from the log.
struct RangedAttackTest : testsupport::HudArenaFixture {
    RangedAttackTest() : HudArenaFixture(EngineOptions{.frameTime = 0.02f}) {}

    void SetUp() override {
        buildArena();
        player->enableHpRegen = false;
        engine.step();
    }

    // Every call adds another owner and gun and removes none, so a test that calls it in a loop
    // has several in the scene. The fields are set before the step so that the gun's first frame
    // already sees its owner and bullet.
    RangedWeapon& weapon(const char* ownerName, Vec3 at = {}) {
        GameObject& owner = engine.createObject(ownerName);
        owner.transform().position(at);
        owner.addComponent<Fighter>().enableHpRegen = false;
        auto& w = engine.createObject("gun", &owner).addComponent<RangedWeapon>();
        w.owner = Ref<GameObject>(owner);
        w.bullet = {"bullet", [](GameObject& o) { o.addComponent<FlamingSword>(); }};
        engine.step();
        return w;
    }
    // Counts projectiles of the whole engine, not of one weapon, so callers compare the number
    // before and after an attack.
    size_t projectiles() const { return engine.findObjectsOfType<FlamingSword>().size(); }
};

TEST_F(RangedAttackTest, TheDefaultAmmunitionFiresThirtyNineShots) {
    RangedWeapon& w = weapon("Hero");
    int changes = 0;
    w.ammoChanged.addListener([&] { ++changes; });
    int shots = 0;
    // No frame is stepped inside the loop, so any growth in the count comes from that one attack.
    // Of the 50 attacks 11 launch nothing, yet the listener must still hear at least 50 changes.
    for (int i = 0; i < 50; ++i) {
        size_t before = projectiles();
        w.NormalAttack();
        shots += projectiles() > before ? 1 : 0;
    }
    EXPECT_EQ(shots, 39);
    EXPECT_EQ(w.totalAmmo(), 0);
    EXPECT_LT(w.currentClipAmmo(), 0);
    EXPECT_GE(changes, 50);
}

TEST_F(RangedAttackTest, AReloadOfNothingOrLessIsRefused) {
    RangedWeapon& w = weapon("Hero");
    w.currentClip = 5;  // 30 - 10 x 5 would take back 20 rounds
    // With one round left, the next attack empties the clip and asks for the reload at once.
    w.currentClipAmmo(1);
    LogCapture log;
    w.NormalAttack();
    EXPECT_EQ(w.currentClipAmmo(), 0);
    // A refused reload must leave the reserve as it was.
    EXPECT_EQ(w.totalAmmo(), 30);
    EXPECT_TRUE(log.contains("reload of -20 rounds is refused"));
}

TEST_F(RangedAttackTest, EnemiesFireOnlyNearThePlayerAndInsideTheMap) {
    player->transform().position({0, 0, 0});
    struct Case {
        Vec3 at;
        bool markers;
        bool fires;
        const char* log;
    };
    // The range limit of 5 is inclusive: 5 fires and 5.01 does not. The third case is near enough
    // at 3 but lies beyond the border at x = 2, so only the map check can refuse it.
    const Case cases[] = {
        {{5, 0, 0}, false, true, nullptr},
        {{5.01f, 0, 0}, false, false, "too far from player, distance: 5.01"},
        {{3, 0, 0}, true, false, "out of map"},
        {{1, 1, 0}, true, true, nullptr},
    };
    GameObject& topLeft = engine.createObject("topLeft");
    topLeft.transform().position({-2, 2, 0});
    GameObject& bottomRight = engine.createObject("bottomRight");
    bottomRight.transform().position({2, -2, 0});
    for (const Case& c : cases) {
        // Both markers are set anew for each case. Empty references switch the map check off, as
        // the first case shows by firing at x = 5.
        game->scene().mapBorderTopLeftPoint = c.markers ? Ref<GameObject>(topLeft) : Ref<GameObject>();
        game->scene().mapBorderBottomRightPoint = c.markers ? Ref<GameObject>(bottomRight) : Ref<GameObject>();
        RangedWeapon& w = weapon("Enemy Imp", c.at);
        LogCapture log;
        size_t before = projectiles();
        w.NormalAttack();
        EXPECT_EQ(projectiles() > before, c.fires) << c.at.x;
        if (c.log) {
            EXPECT_TRUE(log.contains(c.log)) << c.log;
        }
    }
}

// Held back at every attack while the reason stays, the weapon says why once per change of it.
TEST_F(RangedAttackTest, AnEnemyThatCannotFireSaysWhyOncePerChangeOfReason) {
    player->transform().position({0, 0, 0});
    GameObject& topLeft = engine.createObject("topLeft");
    // The map spans x from -20 to 20 but y only from -2 to 2, so x = 8 is too far yet still
    // inside, while y = 5 is outside.
    topLeft.transform().position({-20, 2, 0});
    GameObject& bottomRight = engine.createObject("bottomRight");
    bottomRight.transform().position({20, -2, 0});
    game->scene().mapBorderTopLeftPoint = topLeft;
    game->scene().mapBorderBottomRightPoint = bottomRight;
    RangedWeapon& w = weapon("Enemy Imp", {8, 0, 0});
    GameObject& owner = *w.owner;
    struct Step {
        Vec3 at;
        int attacks;
        bool fires;
        int tooFarLines, outOfMapLines;
    };
    // At (8, 5) the distance is about 9.4, so both reasons hold, yet only the map line is
    // expected: the map reason wins.
    const Step steps[] = {
        {{8, 0, 0}, 3, false, 1, 0},   // too far, three times: said once
        {{8, 5, 0}, 2, false, 0, 1},   // off the map as well: the new reason is said
        {{8, 0, 0}, 2, false, 1, 0},   // back to too far
        {{3, 0, 0}, 2, true, 0, 0},    // in range: fires, nothing said
        {{8, 0, 0}, 2, false, 1, 0},   // too far again after firing: said again
    };
    for (const Step& step : steps) {
        owner.transform().position(step.at);
        // A fresh capture for each step makes the counts cover that step alone, while the same
        // weapon carries on through all of them.
        LogCapture log;
        for (int i = 0; i < step.attacks; ++i) {
            size_t before = projectiles();
            w.NormalAttack();
            EXPECT_EQ(projectiles() > before, step.fires) << step.at.x << ", " << step.at.y;
        }
        EXPECT_EQ(log.count("too far from player"), step.tooFarLines) << step.at.x << ", " << step.at.y;
        EXPECT_EQ(log.count("out of map"), step.outOfMapLines) << step.at.x << ", " << step.at.y;
    }
}

}  // namespace
