// The hint: from random positions of shipped and made levels, its pick always leaves a board the
// solver wins, and it says "no winning order" exactly where the solver proves none. In the
// scene it is bought with an advert as the undo is, lights the tile, goes out with the next pick,
// and tells of a lost board at once, with no advert.
#include "tests/content/tiles/tiles_fixture.h"

#include "content/tiles/TileArt.h"
#include "online/RewardedAdsInitializer.h"
#include "platform/Random.h"
#include "tiles/LevelText.h"
#include "tiles/TileBoardModel.h"
#include "tiles/TileHint.h"
#include "tiles/TileLevelFiles.h"
#include "tiles/TileLevelGenerator.h"
#include "tiles/TileSolver.h"
#include "ui/UIManager.h"

namespace minicade::testsupport {
namespace {

using namespace ThreeTilesMatch;

// The shipped levels come first, followed by eight made ones, four seeds in two difficulties. The
// random test below draws from one stream across this list, so adding or reordering levels changes
// the positions reached in all the levels after them.
std::vector<std::vector<TileLine>> shippedAndMadeLevels() {
    std::vector<std::vector<TileLine>> levels;
    for (const LevelFile& file : readLevelFolder(assetFolder() / "tiles"))
        levels.push_back(parseLevelText(file.text, content::kTilePictureCount).tiles);
    for (uint64_t seed = 1; seed <= 4; ++seed)
        for (Difficulty d : {Difficulty::Easy, Difficulty::Hard})
            levels.push_back(generateLevel({.tiles = 90, .layers = 4, .difficulty = d, .seed = seed}).level->tiles);
    return levels;
}

TEST(TileHintTest, FromRandomPositionsTheHintsPickKeepsTheLevelWinnableAndNoneIsClaimedWrongly) {
    Random random(38);
    int picks = 0, none = 0;
    for (const std::vector<TileLine>& level : shippedAndMadeLevels())
        for (int position = 0; position < 20; ++position) {
            TileBoardModel board(level);
            // The upper bound of range is excluded, as the index two lines below needs. At most 14
            // tiles are picked and always fewer than the level has, so the walk can lose a board
            // but never finish it; with 0 steps the untouched level is tested.
            const int steps = random.range(0, std::min(15, static_cast<int>(level.size())));
            for (int s = 0; s < steps && board.outcome() == TileBoardModel::Outcome::Playing; ++s) {
                std::vector<int> free = board.pickableTiles();
                board.pick(free[static_cast<size_t>(random.range(0, static_cast<int>(free.size())))]);
            }
            // A walk that filled the bar leaves a lost board, which has no next pick to hint at.
            if (board.outcome() != TileBoardModel::Outcome::Playing) continue;
            const TileHint hint = findHint(board, kDefaultSolveBudget);
            // NotFound would mean that the search gave up without an answer, so the default budget
            // has to suffice for every position reached here.
            ASSERT_NE(hint.kind, TileHint::Kind::NotFound);
            if (hint.kind == TileHint::Kind::NoWinningOrder) {
                // The verdict must be Unwinnable; a solver that merely found no order would not
                // confirm the claim.
                EXPECT_EQ(solveBoard(board).verdict, SolveResult::Verdict::Unwinnable);
                ++none;
                continue;
            }
            ASSERT_TRUE(board.pickable(hint.tile));
            board.pick(hint.tile);
            // The hinted pick may be the last one, and then the board is already won and the
            // solver is not asked.
            EXPECT_TRUE(board.outcome() == TileBoardModel::Outcome::Won ||
                        solveBoard(board).verdict == SolveResult::Verdict::Solved);
            ++picks;
        }
    // These lower bounds keep the loop from passing without having met both kinds of answer.
    EXPECT_GT(picks, 20);
    EXPECT_GT(none, 3) << "random play loses its way often enough to test both answers";
}

struct TileHintSceneTest : TileSceneTest {
    // The base sets up the server and its setting first. Its TearDown resets all settings, so the
    // advert values do not reach other tests.
    void SetUp() override {
        TileSceneTest::SetUp();
        Settings::set("ads.muteLog", "false");
        Settings::set("ads.local.delay", "0.5");
        Settings::set("ads.local.length", "0.5");
    }
    // Counts over the tiles themselves instead of asking the game, so two lit tiles at once would
    // show. byLine is filled by start(), and its references may be empty once tiles are gone.
    int litTiles() {
        int n = 0;
        for (const Ref<Tile>& t : byLine) n += t && t->hinted() ? 1 : 0;
        return n;
    }
};

TEST_F(TileHintSceneTest, AWatchedVideoLightsAWinningPickWhichTheNextPickPutsOut) {
    build({shippedLevel("04-pyramid.txt")});
    start(0);
    auto* ads = RewardedAdsInitializer::instance;
    ASSERT_NE(ads, nullptr);
    game->tryHint();
    EXPECT_TRUE(game->uiManager->adsNotWorkingConfirmDialog->activeSelf()) << "no video loaded yet";
    // Half a second passes before the check, so a hint that lit up late without a video would be
    // caught too.
    run(0.5);
    EXPECT_EQ(litTiles(), 0);

    game->uiManager->adsNotWorkingConfirmDialog->setActive(false);
    run(1.0);
    ASSERT_TRUE(ads->adsReady);
    game->tryHint();
    EXPECT_EQ(ads->currentAdsIntention, RewardedAdsInitializer::AdsIntention::Hint);
    run(3.0);
    ASSERT_EQ(litTiles(), 1);
    // One index serves the board model and the scene's tiles alike, because both keep the level's
    // line order. -1 stands for no hint.
    const int lit = game->hintedTile();
    ASSERT_TRUE(game->board()->pickable(lit));
    ASSERT_TRUE(pick(lit));
    EXPECT_EQ(litTiles(), 0);
    EXPECT_EQ(game->hintedTile(), -1);
    EXPECT_EQ(solveBoard(*game->board()).verdict, SolveResult::Verdict::Solved);
}

TEST_F(TileHintSceneTest, ABoardThatCannotBeWonIsToldSoAtOnceWithoutAnAdvert) {
    // One pile: seven different pictures come off the top first and fill the bar.
    const int pictures[] = {0, 1, 2, 3, 4, 5, 6, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    std::string text;
    // The first line lies on layer 20 and the last on layer 0, all in one place, so only the top
    // tile is ever free and the order is forced. Pictures 0 to 6 come off first, seven tiles
    // without a match.
    for (int i = 0; i < 21; ++i) text += "0,0," + std::to_string(20 - i) + "," + std::to_string(pictures[i]) + "\n";
    build({text});
    start(0);
    auto* ads = RewardedAdsInitializer::instance;
    // Cleared beforehand, so that the check after tryHint() shows that the call itself asked for
    // no advert.
    ads->currentAdsIntention = RewardedAdsInitializer::AdsIntention::None;
    game->tryHint();
    EXPECT_EQ(game->noWinningOrderShown(), 1);
    EXPECT_TRUE(game->noWinningOrderDialog->activeSelf());
    EXPECT_EQ(ads->currentAdsIntention, RewardedAdsInitializer::AdsIntention::None) << "no advert for bad news";
    EXPECT_EQ(litTiles(), 0);
}

TEST_F(TileHintSceneTest, InDebugTheHintNeedsNoAdvertAndAnUndoPutsItOut) {
    build({flatLevel({0, 1, 2, 0, 1, 2, 0, 1, 2})}, TileMode::Normal, true);
    start(0);
    pick(0);
    game->tryHint();
    ASSERT_EQ(litTiles(), 1);
    EXPECT_EQ(tile(game->hintedTile()).name, pic(0)) << "the free tiles lie on nothing, so the group in the bar comes first";
    game->tryRevert();
    // In debug the undo waits 0.5 s and moves for 0.6 s, so 1.5 s covers it. The count of hints
    // stays at 1 because the undo lights nothing new.
    run(1.5);
    EXPECT_EQ(litTiles(), 0);
    EXPECT_EQ(game->hintsShown(), 1);
}

}  // namespace
}  // namespace minicade::testsupport
