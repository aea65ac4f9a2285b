// The ruler scene as a run plays it, headless: one "/gameStart" with the ruler's name, the
// situations answered through the engine's input while the arena bot plays, the summary's
// resources, answers and verdict, and a revive that keeps the realm as it was.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/TempDataFolder.h"
#include "content/hub/BuildList.h"
#include "content/ruler/RulerRun.h"
#include "content/ruler/RulerScene.h"
#include "core/Damag.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "ruler/RulerSimulatorGameManager.h"
#include "tests/platform/OfflineSettings.h"

using namespace minicade;

namespace {

struct RulerScene : ::testing::Test {
    testsupport::TempDataFolder data;
    testsupport::OfflineSettings offline;
};

TEST_F(RulerScene, AHeadlessRunAnswersTheGivenListAndSummarisesTheRealm) {
    LogCapture log;
    content::RulerRunOptions options;
    options.arena.addScenes = content::addBuildList;
    options.arena.seconds = 75;
    options.arena.seed = 5;
    options.arena.bot = true;
    options.arena.settleFrames = 10;
    options.answers = {2, 2, 3, 1, 2, 2};
    content::RulerRunOutcome run = content::runRuler(options);
    ASSERT_TRUE(run.allAnswered) << run.summary;
    EXPECT_EQ(run.answers, options.answers);
    EXPECT_EQ(run.resources.people, -30);
    EXPECT_EQ(run.resources.food, 50);
    EXPECT_NE(run.summary.find(R"("resources":{"food":50,"economy":50,"people":-30,"military":50})"), std::string::npos)
        << run.summary;
    EXPECT_NE(run.summary.find(R"("answers":[2,2,3,1,2,2],"verdict":"hated")"), std::string::npos) << run.summary;
    EXPECT_EQ(log.count("call api /gameStart"), 1) << "one run, one start report";
}

TEST_F(RulerScene, TheBotsOwnAnswersPleaseThePeople) {
    content::RulerRunOptions options;
    options.arena.addScenes = content::addBuildList;
    options.arena.seconds = 75;
    options.arena.seed = 2;
    options.arena.bot = true;
    options.arena.settleFrames = 10;
    content::RulerRunOutcome run = content::runRuler(options);
    ASSERT_TRUE(run.allAnswered) << run.summary;
    EXPECT_EQ(run.resources.people, 80);
    EXPECT_NE(run.summary.find(R"("verdict":"loved")"), std::string::npos) << run.summary;
}

TEST_F(RulerScene, ARevivedRulerKeepsTheRealmAndTheSituation) {
    Engine engine;
    content::addBuildList(engine);
    engine.onSceneLoaded([](Scene&) {
        if (GameManager::instance) GameManager::instance->networkingEnabled = false;
    });
    ASSERT_TRUE(engine.loadScene(content::kRulerSceneName));
    engine.runFrames(3);
    GameManager* arena = GameManager::instance;
    RulerSimulatorGameManager* ruler = RulerSimulatorGameManager::instance;
    ASSERT_TRUE(arena && ruler && arena->player);
    EXPECT_EQ(arena->gameName, "ruler");
    ruler->choose(1);  // people -10
    // Hit until the hit lands: the player is briefly immune after each one.
    for (int frame = 0; frame < 600 && arena->player->isAlive; ++frame) {
        Damag lethal;
        lethal.damageAmount = 1'000'000;
        arena->player->ReceiveDamage(lethal);
        engine.step();
    }
    ASSERT_FALSE(arena->player->isAlive);
    arena->Respawn();  // what the revive advert's reward does
    engine.runFrames(5);
    EXPECT_TRUE(arena->player->isAlive);
    EXPECT_EQ(arena->revives().currentReviveTimes, 1);
    EXPECT_EQ(ruler->people(), 40);
    EXPECT_EQ(ruler->currentChallengeIdx, 1);
}

}  // namespace
