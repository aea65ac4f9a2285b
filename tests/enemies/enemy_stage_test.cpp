// The stage machine: command scripts, the choice of stage by hit points, and a stage change
// that waits for the running script to finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyStageScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace minicade;
using main::parseStageScript;
using main::stageForHitPoints;

namespace {

TEST(EnemyStageScript, LinesAreCommandAndDurationWithBlankLinesDropped) {
    auto script = parseStageScript("onlyChase,3\n\n   \nstrike, 4.5 \n weaponAttack,6\nunknown,0.25");
    ASSERT_EQ(script.size(), 4u);
    EXPECT_EQ(script[0].command, "onlyChase");
    EXPECT_DOUBLE_EQ(script[0].duration, 3);
    EXPECT_DOUBLE_EQ(script[1].duration, 4.5);
    EXPECT_EQ(script[2].command, " weaponAttack");  // leading blanks belong to the command
    EXPECT_EQ(script[3].command, "unknown");
    EXPECT_TRUE(parseStageScript("").empty());
}

TEST(EnemyStageScript, BadLinesAreLoggedAndLeftOut) {
    LogCapture log;
    auto script = parseStageScript("strike\nstrike,soon\nstrike,-1\nstrike,nan\nstrike,inf\nstrike,2");
    ASSERT_EQ(script.size(), 1u);
    EXPECT_DOUBLE_EQ(script[0].duration, 2);
    size_t warnings = 0;
    for (const auto& line : log.lines()) warnings += line.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 5u);
}

struct ThresholdCase {
    std::vector<float> thresholds;
    int stageCount;
    float hitPoints;
    std::optional<int> stage;
};

TEST(EnemyStageScript, TheFirstStageWhoseThresholdLiesBelowTheHitPointsIsChosen) {
    const ThresholdCase cases[] = {
        {{300, 100, 0}, 3, 500, 0}, {{300, 100, 0}, 3, 301, 0}, {{300, 100, 0}, 3, 300, 1},
        {{300, 100, 0}, 3, 100, 2}, {{300, 100, 0}, 3, 1, 2},   {{300, 100, 0}, 3, 0, std::nullopt},
        {{300}, 3, 200, std::nullopt},  // stages without a threshold never qualify
        {{300, 100, 0}, 1, 200, std::nullopt},  // thresholds beyond the stages are ignored
        {{}, 2, 50, std::nullopt},
    };
    for (const ThresholdCase& c : cases)
        EXPECT_EQ(stageForHitPoints(c.thresholds, c.stageCount, c.hitPoints), c.stage) << "hit points " << c.hitPoints;
}

// A still enemy of 100 hit points that only runs its stage scripts.
main::Enemy& stagedEnemy(Engine& engine) {
    auto& enemy = engine.createObject("Enemy").addComponent<main::Enemy>();
    enemy.usePool = false;
    enemy.enableChasing = false;
    enemy.enableHpRegen = false;
    enemy._maxHitPoint = 100;
    return enemy;
}

TEST(EnemyStages, CommandsSetTheFlagsAndAStageChangeWaitsForTheScriptToEnd) {
    Engine engine;
    main::Enemy& enemy = stagedEnemy(engine);
    enemy.stages = {"onlyChase,1\nstrike,1", "weaponAttack,1"};
    enemy.stagesHpThreshold = {50, 0};
    enemy.stagesColor = {Color::white(), Color::red()};
    std::vector<std::pair<int, int>> changes;
    enemy.stageChanged.addListener([&](int a, int b) { changes.emplace_back(a, b); });
    engine.step();

    engine.runFor(0.5);
    EXPECT_FALSE(enemy.enableStrike);
    EXPECT_FALSE(enemy.enableWeaponAttack);
    engine.runFor(1.0);  // 1.5 s: the second line
    EXPECT_TRUE(enemy.enableStrike);
    enemy.hitPoint(40);
    engine.runFor(0.5);  // 2.0 s: the script has not finished, so the stage stays
    EXPECT_EQ(enemy.currentStageIdx(), 0);
    engine.runFor(0.7);  // 2.7 s: re-evaluated at 2.5 s
    EXPECT_EQ(enemy.currentStageIdx(), 1);
    EXPECT_TRUE(enemy.enableWeaponAttack);
    EXPECT_FALSE(enemy.enableStrike);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 1}}));
    engine.runFor(1.5);  // the tint has blended to the new stage's colour
    EXPECT_NEAR(enemy.spriteNormalColor.g, 0.1f, 1e-5);  // white to red, last step at 0.9
}

// The script runs again and again; its stage is said when it changes, and a bad line of it is
// reported once per text rather than at every run.
TEST(EnemyStages, TheStageAndABadLineAreSaidOncePerChangeNotAtEveryRun) {
    Engine engine;
    main::Enemy& enemy = stagedEnemy(engine);
    enemy.stages = {"tick,0.2\nbroken", "tock,0.2"};
    enemy.stagesHpThreshold = {50, 0};
    LogCapture log;
    engine.step();
    engine.runFor(3);  // about four runs of the first script
    EXPECT_GE(log.count("command = tick"), 3);
    EXPECT_EQ(log.count("stage 0"), 1);
    EXPECT_EQ(log.count("stage script line 2 skipped"), 1);
    enemy.hitPoint(40);
    engine.runFor(3);
    EXPECT_EQ(log.count("stage 1"), 1);
    EXPECT_GE(log.count("command = tock"), 3);
    enemy.stages[1] = "tock,0.2\nbroken too";  // a new text is parsed, and its bad line said, again
    engine.runFor(3);
    EXPECT_EQ(log.count("stage script line 2 skipped"), 2);
    EXPECT_EQ(log.count("stage 1"), 1);
}

}  // namespace
