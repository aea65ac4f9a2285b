/*
 * Runs a LevelManager over two difficulty levels and checks from recorded spawn times which level
 * was active when. Each level is a root object with a wave and a child spawn, whose template
 * creates no enemy but notes its kind and the game time. The tests fill in the manager's list of
 * levels and durations before the first step, run the engine, and read the times back per kind.
 */
#include <gtest/gtest.h>

#include "enemies/DifficultyLevel.h"
#include "enemies/EnemySpawn.h"
#include "enemies/EnemyWave.h"
#include "enemies/LevelManager.h"
#include "platform/Engine.h"

using namespace minicade;

namespace {

// Two difficulty levels whose waves each spawn one marked enemy per second.
struct LevelManagerTest : ::testing::Test {
    Engine engine;
    std::vector<std::pair<std::string, double>> spawned;  // template name, game time

    DifficultyLevel& level(const std::string& kind) {
        auto& root = engine.createObject(kind + "Level");
        auto& wave = root.addComponent<EnemyWave>();
        auto& spawnObject = engine.createObject(kind + "Spawn", &root);
        spawnObject.addComponent<EnemySpawn>().enemy =
            Template{kind, [this, kind](GameObject& o) { spawned.emplace_back(kind, o.engine().time().time()); }};
        auto& d = root.addComponent<DifficultyLevel>();
        d.enemyWaves.emplace_back(wave);
        return d;
    }
    std::vector<double> timesOf(const std::string& kind) const {
        std::vector<double> out;
        for (auto& [k, t] : spawned)
            if (k == kind) out.push_back(t);
        return out;
    }
};

TEST_F(LevelManagerTest, LevelsFollowTheirDurationsAndTheLastRunsOn) {
    auto& easy = level("easy");
    auto& hard = level("hard");
    auto& manager = engine.createObject("LevelManager").addComponent<LevelManager>();
    manager.difficulties = {{easy, 10}, {hard, 20}};
    engine.runFor(60);
    auto e = timesOf("easy"), h = timesOf("hard");
    ASSERT_EQ(e.size(), 10u);  // 2, 3, ..., 11
    EXPECT_NEAR(e.front(), 2, 0.05);
    EXPECT_NEAR(e.back(), 11, 0.05);
    ASSERT_FALSE(h.empty());
    EXPECT_NEAR(h.front(), 12, 0.05);
    EXPECT_NEAR(h.back(), 59, 1.05);
    // 59 - 12 + 1 = 48, so a restart of the last level neither skips a second nor spawns twice in
    // one.
    EXPECT_EQ(h.size(), 48u);  // one a second from 12 to 59, restarted at 32 and 52
}

// The easy level's 10 s run out while the manager is off, yet hard never starts. More than 15 easy
// spawns in 25 s exceed the ten that a full turn gives, so the level went on by itself.
TEST_F(LevelManagerTest, DisablingTheManagerEndsTheSequenceButNotTheSpawning) {
    auto& easy = level("easy");
    auto& hard = level("hard");
    auto& managerObject = engine.createObject("LevelManager");
    auto& manager = managerObject.addComponent<LevelManager>();
    manager.difficulties = {{easy, 10}, {hard, 20}};
    engine.runFor(5);
    managerObject.setActive(false);
    engine.runFor(20);
    EXPECT_TRUE(timesOf("hard").empty());
    EXPECT_GT(timesOf("easy").size(), 15u);
}

}  // namespace
