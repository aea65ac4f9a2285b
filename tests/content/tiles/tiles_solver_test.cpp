// The level solver: every shipped level has a winning order, which the board model confirms;
// a level whose order is forced into a full bar has none; a small budget runs out.
#include <gtest/gtest.h>

#include "content/tiles/TileArt.h"
#include "platform/services/Files.h"
#include "tiles/LevelText.h"
#include "tiles/TileBoardModel.h"
#include "tiles/TileLevelFiles.h"
#include "tiles/TileSolver.h"

namespace minicade::ThreeTilesMatch {
namespace {

TEST(TileSolverTest, EveryShippedLevelCanBeWon) {
    auto levels = readLevelFolder(assetFolder() / "tiles");
    ASSERT_GE(levels.size(), 10u);
    size_t previousSize = 0;
    for (const LevelFile& file : levels) {
        ParsedLevel level = parseLevelText(file.text, content::kTilePictureCount);
        ASSERT_TRUE(level.ok()) << file.source;
        EXPECT_GE(level.tiles.size(), previousSize) << file.source << ": levels rise in size";
        previousSize = level.tiles.size();
        SolveResult result = solveLevel(level.tiles);
        ASSERT_EQ(result.verdict, SolveResult::Verdict::Solved) << file.source;
        TileBoardModel board(level.tiles);
        for (int pick : result.picks) ASSERT_TRUE(board.pick(pick)) << file.source;
        EXPECT_EQ(board.outcome(), TileBoardModel::Outcome::Won) << file.source;
    }
}

// One pile, each tile over the next: seven different pictures come off first and fill the bar.
std::string forcedLoss() {
    const int pictures[] = {0, 1, 2, 3, 4, 5, 6, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    std::string text;
    for (int i = 0; i < 21; ++i) text += "0,0," + std::to_string(20 - i) + "," + std::to_string(pictures[i]) + "\n";
    return text;
}

TEST(TileSolverTest, AForcedOrderIntoAFullBarHasNoWinningOrderAndASmallBudgetRunsOut) {
    ParsedLevel level = parseLevelText(forcedLoss(), 16);
    ASSERT_TRUE(level.ok());
    SolveResult none = solveLevel(level.tiles);
    EXPECT_EQ(none.verdict, SolveResult::Verdict::Unwinnable);
    EXPECT_TRUE(none.picks.empty());

    ParsedLevel wide = parseLevelText("0,0,0,0\n2,0,0,1\n4,0,0,0\n6,0,0,1\n8,0,0,0\n10,0,0,1\n", 16);
    SolveResult tight = solveLevel(wide.tiles, 2);
    EXPECT_EQ(tight.verdict, SolveResult::Verdict::BudgetExhausted);
    EXPECT_EQ(tight.nodes, 2u);
}

}  // namespace
}  // namespace minicade::ThreeTilesMatch
