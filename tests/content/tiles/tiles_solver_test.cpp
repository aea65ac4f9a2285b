// The level solver: every shipped level has a winning order, which the board model confirms;
// a level whose order is forced into a full bar has none; a small budget runs out; its verdicts
// agree with a plain search without memo or pruning; it solves from a board in play.
#include <gtest/gtest.h>

#include <functional>

#include "content/tiles/TileArt.h"
#include "platform/Random.h"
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

// Every order tried, nothing remembered, nothing pruned.
bool plainSearchWins(const TileBoardModel& board) {
    if (board.outcome() != TileBoardModel::Outcome::Playing) return board.outcome() == TileBoardModel::Outcome::Won;
    for (int t : board.pickableTiles()) {
        TileBoardModel next = board;
        next.pick(t);
        if (plainSearchWins(next)) return true;
    }
    return false;
}

// Fifteen tiles of five pictures piled at random on a small grid of five layers: tight enough
// that many cannot be won.
std::vector<TileLine> smallRandomLevel(Random& random) {
    std::vector<int> pictures;
    for (int p = 0; p < 5; ++p) pictures.insert(pictures.end(), 3, p);
    for (size_t i = pictures.size(); i-- > 1;) std::swap(pictures[i], pictures[static_cast<size_t>(random.range(0, static_cast<int>(i) + 1))]);
    std::vector<TileLine> level;
    for (int picture : pictures)
        level.push_back({static_cast<float>(random.range(0, 4)), static_cast<float>(random.range(0, 2)), random.range(0, 5),
                         picture, static_cast<int>(level.size()) + 1});
    return level;
}

TEST(TileSolverTest, AgreesWithAPlainSearchOnSmallRandomLevelsAndEveryOrderItGivesWins) {
    Random random(38);
    int won = 0, lost = 0;
    for (int n = 0; n < 300; ++n) {
        const std::vector<TileLine> level = smallRandomLevel(random);
        const bool expected = plainSearchWins(TileBoardModel(level));
        for (SearchOrder order : {SearchOrder::Likeliest, SearchOrder::BarFirst}) {
            SolveResult result = solveLevel(level, kDefaultSolveBudget, order);
            ASSERT_NE(result.verdict, SolveResult::Verdict::BudgetExhausted) << "level " << n;
            ASSERT_EQ(result.verdict == SolveResult::Verdict::Solved, expected) << "level " << n;
            TileBoardModel board(level);
            for (int pick : result.picks) ASSERT_TRUE(board.pick(pick)) << "level " << n;
            if (expected) EXPECT_EQ(board.outcome(), TileBoardModel::Outcome::Won) << "level " << n;
        }
        (expected ? won : lost) += 1;
    }
    EXPECT_GT(won, 30);
    EXPECT_GT(lost, 30);
}

TEST(TileSolverTest, SolvesFromABoardInPlayAndRefusesPicturesThatDoNotComeInThrees) {
    ParsedLevel level = parseLevelText(readFile(assetFolder() / "tiles" / "08-cross.txt").value_or(""), content::kTilePictureCount);
    ASSERT_TRUE(level.ok());
    const std::vector<int> order = solveLevel(level.tiles).picks;
    ASSERT_GT(order.size(), 10u);
    TileBoardModel board(level.tiles);
    for (size_t k = 0; k < 10; ++k) board.pick(order[k]);
    SolveResult rest = solveBoard(board);
    ASSERT_EQ(rest.verdict, SolveResult::Verdict::Solved);
    for (int pick : rest.picks) ASSERT_TRUE(board.pick(pick));
    EXPECT_EQ(board.outcome(), TileBoardModel::Outcome::Won);

    ParsedLevel four = parseLevelText("0,0,0,0\n2,0,0,0\n4,0,0,0\n6,0,0,0\n8,0,0,1\n10,0,0,1\n", 16);
    SolveResult refused = solveLevel(four.tiles);
    EXPECT_EQ(refused.verdict, SolveResult::Verdict::Unwinnable);
    EXPECT_EQ(refused.nodes, 0u) << "proven before any search";
}

}  // namespace
}  // namespace minicade::ThreeTilesMatch
