// The made levels of the level menu: the daily level is the same for one date and another the
// next day; won, it reaches the game server with its seed and opens no level of the list. The
// endless mode makes each next level as the last is won, larger and measured at least as hard.
#include "tests/content/tiles/tiles_fixture.h"

#include "tiles/DailyLevel.h"
#include "tiles/LevelText.h"
#include "tiles/TileLevelGenerator.h"
#include "tiles/TileSolver.h"

namespace minicade::testsupport {
namespace {

using namespace ThreeTilesMatch;

std::string dailyText(const Day& day) {
    auto made = generateLevel(dailyLevelOptions(day, 16));
    EXPECT_TRUE(made.level) << made.error;
    return made.level ? writeLevelText(made.level->tiles) : "";
}

TEST(DailyLevelTest, TheSameDateGivesTheSameLevelAndTheNextDateAnother) {
    const Day day{2027, 1, 5}, next{2027, 1, 6}, nextYear{2028, 1, 5};
    EXPECT_EQ(daySeed(day), 20270105u);
    const std::string level = dailyText(day);
    EXPECT_EQ(dailyText(day), level);
    EXPECT_NE(dailyText(next), level);
    EXPECT_NE(dailyText(nextYear), level);
}

struct MadeLevelSceneTest : TileSceneTest {
    // Wins the board in play by the solver's order, picking through the scene.
    void winBoard() {
        byLine = game->tiles;
        SolveResult plan = solveBoard(*game->board());
        ASSERT_EQ(plan.verdict, SolveResult::Verdict::Solved);
        for (int t : plan.picks) ASSERT_TRUE(pick(t));
        ASSERT_TRUE(game->won());
    }
};

TEST_F(MadeLevelSceneTest, TheDailyLevelWonIsReportedWithItsSeedAndOpensNoLevelOfTheList) {
    build({flatLevel({0, 0, 0}), flatLevel({1, 1, 1})});
    game->day = Day{2027, 1, 5};
    game->startDaily();
    ASSERT_TRUE(game->madeLevel());
    EXPECT_EQ(static_cast<int>(game->tiles.size()), 72);
    EXPECT_EQ(game->levelTitle(), "每日关卡");
    EXPECT_FALSE(game->hasNextLevel());
    winBoard();
    auto finished = reports("/levelFinished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(param(finished[0], "level"), "daily");
    EXPECT_EQ(param(finished[0], "seed"), "20270105");
    EXPECT_TRUE(SaveManager::Instance->loadedSaveData.levelsFinished.empty());

    game->startGame(0);
    EXPECT_FALSE(game->madeLevel()) << "a level of the list leaves the made level";
}

TEST_F(MadeLevelSceneTest, TheEndlessModeMakesEachNextLevelLargerAndAtLeastAsHard) {
    build({flatLevel({0, 0, 0})});
    game->day = Day{2027, 1, 5};
    game->startEndless();
    ASSERT_TRUE(game->madeLevel());
    size_t tiles = game->tiles.size();
    double score = game->madeLevel()->score;
    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(game->madeLevel()->step, step);
        EXPECT_TRUE(game->hasNextLevel());
        winBoard();
        game->nextLevel();
        ASSERT_TRUE(game->madeLevel());
        EXPECT_GT(game->tiles.size(), tiles);
        EXPECT_GE(game->madeLevel()->score, score);
        tiles = game->tiles.size();
        score = game->madeLevel()->score;
    }
    auto finished = reports("/levelFinished");
    for (int i = 0; i < 200 && finished.size() < 3; ++i) run(0.05), finished = reports("/levelFinished");
    ASSERT_EQ(finished.size(), 3u);
    EXPECT_EQ(param(finished[2], "level"), "endless");
    EXPECT_EQ(param(finished[2], "step"), "2");
    EXPECT_NE(param(finished[2], "seed"), param(finished[1], "seed"));
    game->restartLevel();
    EXPECT_EQ(game->tiles.size(), tiles) << "a restart builds the same made level again";
}

}  // namespace
}  // namespace minicade::testsupport
