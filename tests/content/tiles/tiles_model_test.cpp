// The board model's undo on every shipped level: at every step of a winning order, taking the
// newest pick back hands a pickable tile to the board, and picking it again lets the rest of the
// order win as before, so an undo never leaves a level it cannot finish.
#include <gtest/gtest.h>

#include "content/tiles/TileArt.h"
#include "platform/services/Files.h"
#include "tiles/LevelText.h"
#include "tiles/TileBoardModel.h"
#include "tiles/TileLevelFiles.h"
#include "tiles/TileSolver.h"

namespace minicade::ThreeTilesMatch {
namespace {

TEST(TileBoardModelTest, AnUndoAtAnyStepOfAWinningOrderReturnsAPickableTileAndTheOrderStillWins) {
    for (const LevelFile& file : readLevelFolder(assetFolder() / "tiles")) {
        SCOPED_TRACE(file.source);
        const std::vector<TileLine> level = parseLevelText(file.text, content::kTilePictureCount).tiles;
        const std::vector<int> order = solveLevel(level).picks;
        ASSERT_FALSE(order.empty());
        for (size_t step = 1; step < order.size(); ++step) {
            TileBoardModel board(level);
            for (size_t k = 0; k < step; ++k) ASSERT_TRUE(board.pick(order[k]));
            if (!board.canUndo()) continue;  // the last pick matched everything in the bar
            const int back = board.undo();
            ASSERT_GE(back, 0);
            ASSERT_TRUE(board.pickable(back)) << "step " << step << ": tile " << back << " came back covered";
            ASSERT_TRUE(board.pick(back));
            for (size_t k = step; k < order.size(); ++k) ASSERT_TRUE(board.pick(order[k])) << "step " << step;
            EXPECT_EQ(board.outcome(), TileBoardModel::Outcome::Won) << "step " << step;
        }
    }
}

TEST(TileBoardModelTest, AnUndoSkipsMatchedPicksAndAShuffleDropsTheHistory) {
    // Three tiles of picture 0 and one of picture 1, side by side.
    const std::vector<TileLine> level = parseLevelText("0,0,0,1\n2,0,0,0\n4,0,0,0\n6,0,0,0\n", 16).tiles;
    TileBoardModel board(level);
    board.pick(0);
    board.pick(1), board.pick(2), board.pick(3);  // the three 0s match
    ASSERT_TRUE(board.lastPickMatched());
    EXPECT_EQ(board.undo(), 0) << "the newest pick still in the bar";
    EXPECT_FALSE(board.canUndo());
    EXPECT_EQ(board.undo(), -1);

    TileBoardModel shuffled(level);
    shuffled.pick(0);
    shuffled.shuffle({2, 0, 1});
    EXPECT_FALSE(shuffled.canUndo()) << "the places the history knew are gone";
    EXPECT_EQ(shuffled.tile(1).place, 3);
}

}  // namespace
}  // namespace minicade::ThreeTilesMatch
