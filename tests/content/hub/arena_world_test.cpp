// The arena's world content loaded as the "Level" scene, headless: the templates, the wave
// script, a minute of play with a player who stands still, the run's end by death, and the boss
// line that finishes the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/platform/TempDataFolder.h"
#include "content/arena/ArenaEnemies.h"
#include "content/arena/ArenaLoot.h"
#include "content/arena/ArenaSpawner.h"
#include "content/arena/ArenaWeapons.h"
#include "content/hub/BuildList.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "services/Util.h"
#include "core/Weapon.h"
#include "enemies/Boss0.h"
#include "enemies/EnemySpawner.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"
#include "skills/SkillCatalogue.h"
#include "tests/platform/OfflineSettings.h"
#include "ui/ChooseSkillPanel.h"
#include "ui/UIManager.h"
#include "weapons/FlamingSword.h"

using namespace minicade;

namespace {

struct ArenaWorld : ::testing::Test {
    testsupport::TempDataFolder data;
    testsupport::OfflineSettings offline;
    Engine engine;
    GameManager* game = nullptr;
    main::EnemySpawner* spawner = nullptr;
    std::vector<int> spawnedKinds;
    std::vector<Ref<GameObject>> spawned;

    void SetUp() override {
        engine.random().seed(11);
        content::addBuildList(engine);
        // There is no game server here: the run reports nothing (set before the manager starts).
        engine.onSceneLoaded([](Scene&) {
            if (GameManager::instance) GameManager::instance->networkingEnabled = false;
        });
    }

    // Loads "Level"; the spawner is told the skip count before it starts.
    void loadArena(int skipCount = 0) {
        engine.loadScene("Level");
        engine.step();
        game = GameManager::instance;
        spawner = main::EnemySpawner::Instance;
        ASSERT_NE(game, nullptr);
        ASSERT_NE(spawner, nullptr);
        spawner->skipCount = skipCount;
        spawner->onEnemySpawned = [this](int kind, GameObject& enemy) {
            spawnedKinds.push_back(kind);
            spawned.emplace_back(enemy);
        };
    }
    // A player who never touches the controls, but chooses at each level-up: a weapon if one is
    // offered (new or a level up), else the first offer.
    void chooseOffer() {
        if (!game->pausedBy(GameManager::PauseHold::SkillChoice)) return;
        GameObject* panelObject = game->UIManager ? UIManager::of(game)->chooseSkillPanel.get() : nullptr;
        auto* panel = panelObject ? panelObject->component<ChooseSkillPanel>() : nullptr;
        if (panel && panelObject->activeInHierarchy()) {
            std::vector<Skill> offers = panel->BuildSkills();
            auto weapon = std::find_if(offers.begin(), offers.end(), [](const Skill& s) {
                const SkillCatalogueEntry* entry = findCatalogueEntry(s.skillName);
                return entry && entry->isWeapon;
            });
            if (weapon != offers.end()) panel->learn(*weapon);
            else if (!offers.empty()) panel->learn(offers.front());
        }
        if (game->pausedBy(GameManager::PauseHold::SkillChoice)) game->ResumeGame(GameManager::PauseHold::SkillChoice);
    }
    // Runs until `done` holds or `seconds` of game time have passed; false on the time-out.
    template <class Done>
    bool playUntil(double seconds, Done done) {
        const double end = engine.time().time() + seconds;
        // The game may stand still (boss introduction), so real frames are bounded too.
        for (int frames = 0; engine.time().time() < end && frames < seconds * 120; ++frames) {
            if (done()) return true;
            chooseOffer();
            engine.step();
        }
        return done();
    }
    void play(double seconds) {
        playUntil(seconds, [] { return false; });
    }
    Player& player() { return *game->player; }
};

TEST_F(ArenaWorld, EveryTemplateComesAliveWithoutAnError) {
    loadArena();
    engine.step();
    LogCapture log;
    std::vector<Ref<GameObject>> made;
    for (const Template& t : content::arenaEnemyTemplates()) made.emplace_back(engine.instantiate(t, {8, 8, 0}));
    for (const Template& t : {content::arenaMimicTemplate(), content::arenaEnemyBulletTemplate(),
                              content::coinTemplate(), content::expItemTemplate(), content::bloodBagTemplate(),
                              content::stonePadChestTemplate(), content::heartTemplate()})
        made.emplace_back(engine.instantiate(t, {-8, -8, 0}));
    for (auto& o : made) o->setActive(true);
    std::set<std::string> weaponNames;
    for (const Template& t : content::arenaWeaponTemplates()) {
        GameObject* weapon = player().createWeapon(t);
        ASSERT_NE(weapon, nullptr) << t.name;
        weaponNames.insert(weapon->component<Weapon>()->name);
        EXPECT_EQ(weapon->component<Weapon>()->levelsDamagePoint.size(), 9u) << t.name;  // levels 0 to 8
    }
    engine.runFrames(30);
    EXPECT_EQ(log.errors(), 0);
    EXPECT_EQ(weaponNames, (std::set<std::string>{"amulet", "throwing_gossip", "rotating_gossip", "sword", "icepick_gun"}));
    EXPECT_EQ(content::arenaEnemyTemplates().size(), 5u);
}

TEST_F(ArenaWorld, EachWeaponAloneHurtsAnEnemyBesideThePlayer) {
    loadArena();
    engine.step();
    for (const Template& weapon : content::arenaWeaponTemplates()) {
        player().ChangeWeapon(weapon);
        GameObject& target = engine.instantiate(content::arenaEnemyTemplates().front(), {1.2f, 0.3f, 0});
        target.setActive(true);
        auto& enemy = *target.component<main::Enemy>();
        enemy._maxHitPoint = 100000;  // it must outlive the test to show every hit
        enemy.enableBehave = false;   // it stands where it was put
        spawner->enemyInstances.emplace_back(target);
        engine.runFrames(2);
        const int full = enemy.hitPoint();
        play(4);
        EXPECT_LT(enemy.hitPoint(), full) << weapon.name;
        engine.destroy(target);
        engine.step();
    }
}

TEST_F(ArenaWorld, TheSceneHoldsItsPartsInStartOrder) {
    loadArena();
    engine.step();
    ASSERT_TRUE(game->player);
    ASSERT_TRUE(game->scene().mapMainTilemap);
    EXPECT_FLOAT_EQ(game->scene().tilemapWidth, 60);
    EXPECT_FLOAT_EQ(game->scene().tilemapHeight, 40);
    EXPECT_EQ(game->scene().stonePadChests.size(), 9u);
    EXPECT_FALSE(game->scene().levelFinishedPortal->activeSelf());
    ASSERT_FALSE(player().weaponInstances.empty());
    EXPECT_EQ(player().currentWeapon()->name, "amulet");
    EXPECT_NE(player().transform().find("Shadow"), nullptr);
    EXPECT_FALSE(spawner->wavesText.empty());
    // The manager starts before the player: the player already stands on the spawn point.
    EXPECT_EQ(player().transform().position(), engine.find("SpawnPoint")->transform().position());
}

TEST_F(ArenaWorld, TheWaveScriptParsesAndBadScriptsAreNamed) {
    auto script = readFile(assetFolder() / content::kArenaWavesAsset);
    ASSERT_TRUE(script);
    EXPECT_EQ(content::waveScriptProblem(*script, 5), std::nullopt);
    EXPECT_EQ(Util::parseStringList(*script).back(), "1,0-0-0-0-1,5");  // the boss comes last

    struct Case {
        const char* script;
        const char* problem;
    };
    const Case cases[] = {
        {"# only a comment\n", "no wave lines"},
        {"2,1,3\n2,1,2.5\n", "line 1"},
        {"1,0-0-0-0-0-1,3\n", "weights for 6 templates"},
        {"3,1,4,12\n", "line 0"},
    };
    for (const Case& c : cases) {
        auto problem = content::waveScriptProblem(c.script, 5);
        ASSERT_TRUE(problem) << c.script;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }
}

TEST_F(ArenaWorld, WithoutAGoodWaveScriptTheArenaRunsTheBuiltInWaves) {
    struct Case {
        const char* name;
        const char* script;  // null: no file at all
        const char* logged;
    };
    const Case cases[] = {
        {"missing", nullptr, "is missing; the built-in waves run instead"},
        {"broken", "2,1,3\n2,1,2.5\n", "line 1 '2,1,2.5'"},
    };
    for (const Case& c : cases) {
        const auto folder = data.path() / c.name;
        std::filesystem::create_directories(folder / "waves");
        // Only the waves are broken: the bag's catalogue is the game's.
        std::filesystem::copy(assetFolder() / "inventory", folder / "inventory", std::filesystem::copy_options::recursive);
        if (c.script) {
            ASSERT_TRUE(writeFileAtomic(folder / content::kArenaWavesAsset, c.script));
        }
        Settings::set("assets", folder.string());
        LogCapture log;
        EXPECT_TRUE(content::arenaWaveScript(5).empty()) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
    }
    LogCapture log;
    loadArena();
    EXPECT_TRUE(spawner->wavesText.empty());
    play(15);
    EXPECT_FALSE(spawnedKinds.empty());
    EXPECT_EQ(log.errors(), 0);
}

// A script file named by the setting stands in for the asset; one that cannot be played falls
// back to the built-in waves as a broken asset does, naming the file.
TEST_F(ArenaWorld, TheWaveFileOfTheSettingStandsInForTheAsset) {
    const auto good = data.path() / "dense.waves";
    const auto broken = data.path() / "broken.waves";
    ASSERT_TRUE(writeFileAtomic(good, "9,1,2\n9,1,2\n"));
    ASSERT_TRUE(writeFileAtomic(broken, "2,1,3\n2,1,2.5\n"));
    struct Case {
        std::string file;
        const char* script;  // null: the built-in waves
        std::string logged;
    };
    const Case cases[] = {
        {good.string(), "9,1,2\n9,1,2\n", ""},
        {broken.string(), nullptr, broken.string() + ": line 1 '2,1,2.5'"},
        {(data.path() / "none.waves").string(), nullptr, "none.waves (setting arena.waves) cannot be read"},
    };
    for (const Case& c : cases) {
        Settings::set(content::kArenaWavesSetting, c.file);
        LogCapture log;
        EXPECT_EQ(content::arenaWaveScript(5), c.script ? c.script : "") << c.file;
        if (!c.logged.empty()) EXPECT_TRUE(log.contains(c.logged)) << c.file;
    }
}

TEST_F(ArenaWorld, AMinuteOfStandingStillFightsCollectsAndLogsNoError) {
    LogCapture log;
    loadArena();
    play(60);
    std::set<int> kinds(spawnedKinds.begin(), spawnedKinds.end());
    EXPECT_GE(kinds.size(), 2u);
    EXPECT_GT(game->killCount(), 3);
    // Experience comes only from the gems the player walks over (or stands on).
    EXPECT_GT(game->progress().experience, 0);
    EXPECT_TRUE(player().isAlive);
    EXPECT_EQ(log.errors(), 0);
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("Error:"), std::string::npos) << line.text;
}

TEST_F(ArenaWorld, APlayerWhoNeverMovesDiesWithinMinutes) {
    loadArena();
    Player& hero = player();
    // The crowd of the last waves and the boss wear down a player who stands in it: one who never
    // moves does not live to see the level finished.
    EXPECT_TRUE(playUntil(600, [&] { return !hero.isAlive; }));
    EXPECT_TRUE(game->pausedBy(GameManager::PauseHold::Death));
}

TEST_F(ArenaWorld, TheBossLineComesLastFightsInThreeStagesAndItsDeathFinishesTheLevel) {
    const int lines = static_cast<int>(Util::parseStringList(content::arenaWaveScript(5)).size());
    loadArena(lines - 1);
    ASSERT_TRUE(playUntil(30, [&] { return !spawnedKinds.empty(); }));
    EXPECT_EQ(spawnedKinds, (std::vector<int>{static_cast<int>(content::ArenaEnemyKind::Boss)}));
    auto* boss = spawned.front()->component<main::Boss0>();  // inactive during its introduction
    ASSERT_NE(boss, nullptr);
    // The test is about the boss's patterns and the level's end, not about surviving them.
    player()._maxHitPoint = 1000000;
    player().hitPoint(1000000);
    auto bossShots = [&] {
        int n = 0;
        for (FlamingSword* shot : engine.findObjectsOfType<FlamingSword>())
            if (shot->owner.get() == &boss->gameObject()) ++n;
        return n;
    };
    EXPECT_TRUE(playUntil(20, [&] { return bossShots() > 0; }));
    EXPECT_EQ(boss->currentStageIdx(), 0);
    // Below the last threshold the boss moves to its final stage once its command list is done,
    // with its final look, and goes on firing.
    boss->hitPoint(200);
    ASSERT_TRUE(playUntil(20, [&] { return boss->currentStageIdx() == 2; }));
    EXPECT_EQ(boss->gameObject().component<SpriteRenderer>()->sprite()->name, "enemy_boss0_final");
    play(3);
    EXPECT_TRUE(playUntil(15, [&] { return bossShots() > 0; }));

    EXPECT_FALSE(spawner->levelFinishedCalled());
    Damag blow;
    blow.damageAmount = 100000;
    // A blow that meets the boss within the immunity after a weapon's hit does not land; the
    // next one does.
    EXPECT_TRUE(playUntil(1, [&] {
        boss->gameObject().send("ReceiveDamage", blow);
        return !boss->isAlive;
    }));
    EXPECT_TRUE(playUntil(20, [&] { return spawner->levelFinishedCalled(); }));
    EXPECT_TRUE(playUntil(5, [&] { return game->scene().levelFinishedPortal->activeSelf(); }));
}

}  // namespace
