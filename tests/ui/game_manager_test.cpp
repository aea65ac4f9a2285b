/*
 * Drives a GameManager inside the arena that HudArenaFixture builds, from experience, pausing and
 * revives to upgrades, exploration and the bullet pool. The tests set the manager's state or call
 * its methods, advance the engine, and read the outcome from the manager, the scene, the log or a
 * save. Pausing works through the engine's time scale, which is shared by everything that runs on
 * game time, so tests that cross a pause advance by frames.
 */
#include <gtest/gtest.h>

#include "tests/ui/HudArenaFixture.h"
#include "core/GameManager.h"
#include "core/LightIntensityAdjuster.h"
#include "platform/render/Light2D.h"
#include <cmath>
#include <limits>
#include "core/Player.h"
#include "core/RunContext.h"
#include "services/SaveManager.h"
#include "services/Util.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"
#include "platform/tilemap/Tilemap.h"
#include "ui/UIManager.h"

using namespace minicade;

namespace {

struct ArenaTest : testsupport::HudArenaFixture {
    void SetUp() override { buildArena(); }
};

TEST_F(ArenaTest, LevelsFollowTheExperienceTable) {
    struct Case { int xp, level; };
    // The table holds total experience: 10 reaches level 2 and 30 reaches level 3, the last one,
    // so 1000 stays at 3. Negative totals, down to the smallest int, count as level 1.
    for (auto c : {Case{-5, 1}, Case{std::numeric_limits<int>::min(), 1}, Case{0, 1}, Case{9, 1}, Case{10, 2}, Case{29, 2}, Case{30, 3}, Case{1000, 3}}) {
        game->progress().experience = c.xp;
        EXPECT_EQ(game->GetCurrentLevel(), c.level) << c.xp;
    }
    EXPECT_EQ(game->progress().GetXPToLevel(2), 30);
    EXPECT_EQ(game->progress().GetXPToLevel(0), 0);
    game->progress().xpTable.clear();
    EXPECT_EQ(game->GetCurrentLevel(), 1);
}

TEST_F(ArenaTest, TwoLevelsAtOnceShowTwoChoicesOneAfterTheOther) {
    auto& panel = engine.createObject("chooseSkillPanel");
    panel.setActive(false);
    ui->chooseSkillPanel = panel;
    engine.step();
    // 30 experience jumps from level 1 straight to 3, so two choices are owed. Each panel opens a
    // little after 0.9 s of game time, which is why the checks sit on both sides of that moment.
    game->GrantXP(30);
    engine.runFor(0.9);
    EXPECT_EQ(engine.time().timeScale(), 1.f);
    engine.runFrames(12);  // the game pauses on the way: count frames, not game time
    EXPECT_EQ(engine.time().timeScale(), 0.f);
    EXPECT_TRUE(panel.activeSelf());
    engine.runFrames(120);  // paused: the second level waits for the choice
    panel.setActive(false);
    game->ResumeGame();  // another holder letting go does not resume the game
    EXPECT_EQ(engine.time().timeScale(), 0.f);
    // Only releasing the hold that the choice itself took restarts time, and with it the wait for
    // the second panel.
    game->ResumeGame(GameManager::PauseHold::SkillChoice);
    engine.runFor(0.9);
    EXPECT_FALSE(panel.activeSelf());
    engine.runFrames(12);  // the game pauses on the way: count frames, not game time
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 0.f);
}

TEST_F(ArenaTest, TheGameRunsOnlyWhenNoScreenHoldsIt) {
    using Hold = GameManager::PauseHold;
    engine.step();
    game->PauseGame(Hold::Death);
    game->PauseGame(Hold::Menu);
    // Each screen keeps its own hold, so closing the menu leaves the death hold in force.
    game->ResumeGame(Hold::Menu);
    EXPECT_EQ(engine.time().timeScale(), 0.f);
    engine.time().timeScale(0.2f);  // a cut-scene's slow motion ends
    // Restoring works out the scale from the holds still in place, so it returns to 0 here and not
    // to 1.
    game->restoreTimeScale();
    EXPECT_EQ(engine.time().timeScale(), 0.f);
    game->Respawn();
    EXPECT_EQ(engine.time().timeScale(), 1.f);
    EXPECT_FALSE(game->paused());
}

TEST_F(ArenaTest, RevivesAreCountedAndLimited) {
    engine.step();
    LogCapture log;
    game->Respawn();
    game->Respawn();
    EXPECT_EQ(game->revives().currentReviveTimes, 2);
    EXPECT_EQ(game->revives().remainingReviveCount(), 0);
    // Both revives are used up, so the request must end before the ad is started.
    game->tryRevive();
    EXPECT_FALSE(log.contains("play ads"));
}

TEST_F(ArenaTest, HeartbeatsFollowTheScheduleAndStandStillWhenDisabled) {
    game->networkingEnabled = true;
    GameManager::instance = game;  // the manager under test is the live one
    LogCapture log;
    engine.step();
    std::vector<int> sentAt;
    int seen = 0;
    // Each turn is one second of game time. The switches are flipped before the turn runs, so
    // turns 110 to 129 go uncounted and the fifth beat comes at 105 + 120 + 20 = 245.
    for (int s = 1; s <= 250; ++s) {
        if (s == 110) game->heartbeat().heartbeatEnabled = false;
        if (s == 130) game->heartbeat().heartbeatEnabled = true;
        engine.runFor(1);
        // The log count is cumulative, so a rise over the last value marks a beat sent during this
        // second.
        int now = log.count("call api /heartbeat");
        if (now > seen) sentAt.push_back(s);
        seen = now;
    }
    // 5, 15, 45, 105 s of counted play, then 120 s later; 20 s (110 to 130) were not counted.
    ASSERT_EQ(sentAt.size(), 5u);
    EXPECT_EQ(std::vector<int>(sentAt.begin(), sentAt.begin() + 4), (std::vector<int>{5, 15, 45, 105}));
    EXPECT_NEAR(sentAt[4], 245, 1);
}

TEST_F(ArenaTest, WeaponUpgradeNeedsAPriceAndTheCoins) {
    auto& weapon = engine.createObject("weapon").addComponent<Weapon>();
    game->weapon = weapon;
    // The price is looked up by the current level: going from 0 to 1 costs 10 and leaves 5 of 15,
    // and going from 1 to 2 costs 20. Level 2 has no entry, so the upgrade is refused even with 80
    // left, and a refusal takes no coins.
    game->weaponPrices = {10, 20};
    game->pesos(15);
    EXPECT_TRUE(game->TryUpgradeWeapon());
    EXPECT_EQ(game->pesos(), 5);
    EXPECT_EQ(weapon.weaponLevel, 1);
    EXPECT_FALSE(game->TryUpgradeWeapon());
    game->pesos(100);
    EXPECT_TRUE(game->TryUpgradeWeapon());
    EXPECT_FALSE(game->TryUpgradeWeapon());  // past the last priced level
    EXPECT_EQ(weapon.weaponLevel, 2);
    EXPECT_EQ(game->pesos(), 80);
}

TEST_F(ArenaTest, BackToMainMenuCreditsTheCeilingOfTheRewardAndLeavesTheArena) {
    engine.step();
    saves->incrementCoin = true;
    Save stored;
    stored.pesos = 100;
    saves->SaveGame(stored);
    saves->LoadGame();
    game->pesos(7);
    Ref<GameManager> ref(game);
    // Half of 7 is 3.5, rounded up to 4, so the stored 100 becomes 104.
    game->BackToMainMenu(0.5f);
    engine.step();
    EXPECT_EQ(engine.activeScene().name(), "Menu");
    EXPECT_FALSE(ref);  // handed back to the scene and unloaded with it
    EXPECT_EQ(GameManager::instance, nullptr);
    // A second engine shares no objects with the first, so the total it loads must come from the
    // stored save, not from memory.
    Engine other;
    auto& reader = other.createObject("SaveManager").addComponent<SaveManager>();
    EXPECT_EQ(reader.LoadGame().pesos, 104);
}

TEST_F(ArenaTest, ExplorationNearAnEdgeMarksOnlyCellsInsideTheGrid) {
    auto& floor = engine.createObject("floor").addComponent<Tilemap>();
    auto tile = std::make_shared<Tile>();
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y) floor.setTile({x, y}, tile);
    game->scene().mapMainTilemap = floor;
    game->autoSetMapBorders = true;
    game->exploration().needUpdateRegionExplored = true;
    player->transform().position({0.1f, 0.1f, 0});
    engine.step();
    // 256 cells over 64 tiles make four cells per tile.
    ASSERT_EQ(game->exploration().regionExplored.size(), 256u);
    EXPECT_FLOAT_EQ(game->scene().tilemapWidth, 64);
    // The player at 0.1 stands in cell 0 and reveals 10 cells each way. The corner [10][10] is
    // marked too, so the area is a square, and the part below index 0 must be cut off.
    EXPECT_TRUE(game->exploration().regionExplored[0][0]);
    EXPECT_TRUE(game->exploration().regionExplored[10][10]);
    EXPECT_FALSE(game->exploration().regionExplored[11][0]);
    EXPECT_FALSE(game->exploration().regionExplored[0][11]);
    player->transform().position({32, 32, 0});
    // Gives the periodic update time to run again at the new position, where 32 x 4 = cell 128.
    engine.runFor(2.01);
    EXPECT_TRUE(game->exploration().regionExplored[128 + 10][128 - 10]);
    EXPECT_FALSE(game->exploration().regionExplored[128 + 11][128]);
}

TEST_F(ArenaTest, GammaBuildsCorrectTheirLights) {
    struct Case { bool gamma; float set, light, expected; };
    // With gamma on, a set value of 2 replaces the light's own. With -1 the light is corrected by
    // the power, 4 becoming about 1.88, but 0.5 is left alone, since the power would brighten it
    // to about 0.73. With gamma off nothing changes, even with a set value.
    for (auto c : {Case{true, 2, 5, 2}, Case{true, -1, 4, std::pow(4.f, 0.45454544f)}, Case{true, -1, 0.5f, 0.5f},
                   Case{false, 2, 5, 5}}) {
        game->isColorSpaceGamma = c.gamma;
        auto& lamp = engine.createObject("lamp");
        auto& light = engine.createObject("bulb", &lamp).addComponent<Light2D>();
        light.intensity(c.light);
        lamp.addComponent<LightIntensityAdjuster>().intensity = c.set;
        engine.step();
        EXPECT_FLOAT_EQ(light.intensity(), c.expected);
    }
}

TEST_F(ArenaTest, BulletPoolReusesPerTemplateAndRefusesStrangers) {
    Template red{"redBullet", [](GameObject&) {}}, blue{"blueBullet", [](GameObject&) {}};
    GameObject* a = game->createBullet(red);
    game->releaseBulletToPool(*a);
    // If this put the bullet in the pool twice, the two red requests below would both get the same
    // object.
    game->releaseBulletToPool(*a);  // a second release is ignored
    EXPECT_NE(game->createBullet(blue), a);
    EXPECT_EQ(game->createBullet(red), a);
    GameObject* b = game->createBullet(red);
    EXPECT_NE(b, a);
    game->releaseBulletToPool(*b);
    // The bullet dies while it waits in the pool, so the next request must pass over it and still
    // return a live one.
    engine.destroy(*b);
    engine.step();
    GameObject* c = game->createBullet(red);
    EXPECT_NE(c, nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
    LogCapture log;
    Ref<GameObject> stranger(engine.createObject("stranger"));
    // An object the pool did not create is destroyed and logged instead of being kept for reuse.
    game->releaseBulletToPool(*stranger);
    engine.step();
    EXPECT_FALSE(stranger);
    EXPECT_TRUE(log.contains("did not come from the bullet pool"));
}

TEST_F(ArenaTest, ASecondManagerRemovesItselfAndItsCompanions) {
    engine.step();
    ASSERT_EQ(GameManager::instance, game);
    Ref<GameObject> newPlayer(engine.createObject("Player2"));
    auto& p2 = newPlayer->addComponent<Player>();
    // The player is assigned while the template builds the object, before the step below, so the
    // surplus manager already knows which companion to take with it.
    Template t{"GameManager2", [&](GameObject& o) { o.addComponent<GameManager>().player = &p2; }};
    Ref<GameObject> second(engine.instantiate(t));
    engine.step();
    EXPECT_FALSE(second);
    EXPECT_FALSE(newPlayer);
    EXPECT_EQ(GameManager::instance, game);
}

}  // namespace
