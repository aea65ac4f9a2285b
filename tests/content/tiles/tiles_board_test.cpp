// The board of the tile game in its scene: equal tiles gathering, matches, the bar closing up,
// masks from overlaps, loss and win.
#include "tests/content/tiles/tiles_fixture.h"

#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "ui/UIManager.h"

namespace minicade::testsupport {
namespace {

using TileBoardTest = TileSceneTest;

TEST_F(TileBoardTest, EqualTilesGatherAndThreeVanishThenTheBarClosesUp) {
    build({flatLevel({0, 1, 0, 0, 1, 1})});
    start(0);
    ASSERT_EQ(game->numberOfTiles, 6);
    pick(0);  // A
    pick(1);  // B
    pick(2);  // A enters beside the first A; B moves one slot right
    EXPECT_EQ(bar(), (std::vector<std::string>{pic(0), pic(0), pic(1)}));
    run(0.9);
    EXPECT_EQ(tile(1).transform().position().x, game->slotPositions[2].x);

    Ref<GameObject> firstA(&tile(0).gameObject());
    pick(3);  // the third A
    EXPECT_EQ(bar(), (std::vector<std::string>{pic(1)}));
    EXPECT_EQ(game->numberOfTiles, 2);
    run(1.17);
    ASSERT_TRUE(firstA);
    EXPECT_EQ(firstA->transform().localScale().x, 0.f) << "the matched tiles shrink after 1 s";
    EXPECT_TRUE(game->matchedParticle->isPlaying()) << "the particle plays 1.15 s after the match";
    EXPECT_EQ(tile(1).transform().position().x, game->slotPositions[3].x) << "B made room, and waits 1.5 s";
    run(0.7);
    EXPECT_EQ(tile(1).transform().position().x, game->slotPositions[0].x);
    EXPECT_FALSE(firstA) << "the shrunk objects are disposed of";
    EXPECT_FALSE(game->won());
}

TEST_F(TileBoardTest, SevenDistinctTilesLoseOnceButASeventhThatCompletesAGroupDoesNot) {
    // Seven pictures twice, then the third of picture 0.
    build({flatLevel({0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6}),
           flatLevel({0, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 1, 2, 3, 4})});
    start(1);
    for (int line : {0, 1, 2, 3, 4, 5}) pick(line);  // A A B C D E: six in the bar
    pick(6);                                         // the third A: a match, not a loss
    run(0.2);
    EXPECT_EQ(game->lossAnnouncements(), 0);
    EXPECT_EQ(bar().size(), 4u);

    start(0);
    for (int line = 0; line < 7; ++line) pick(line);
    run(0.5);
    EXPECT_TRUE(game->finished);
    EXPECT_EQ(log->count("Level lost."), 1);
    EXPECT_EQ(game->lossAnnouncements(), 1);
    EXPECT_TRUE(game->uiManager->deathMenuAnim->gameObject().activeSelf());
    EXPECT_FALSE(pick(7)) << "taps are ignored while the bar is full";
    run(0.5);
    EXPECT_EQ(game->lossAnnouncements(), 1);
}

TEST_F(TileBoardTest, ATileHalfCoveredFromALayerUpIsFreedByThatPickAndRises) {
    // Line 0 lies under line 1 (one column and one row off); line 2 only touches line 0's edge.
    build({"0,0,0,0\n1,1,1,1\n2,0,1,2\n"});
    start(0);
    EXPECT_TRUE(tile(0).masked());
    EXPECT_FALSE(tile(1).masked());
    EXPECT_FALSE(tile(2).masked()) << "touching edges do not cover";
    EXPECT_FALSE(pick(0)) << "a covered tile cannot be picked";
    EXPECT_FALSE(game->pickAt(Vec2{-100, -100}));
    float zBefore = tile(0).transform().position().z;
    pick(1);
    EXPECT_FALSE(tile(0).masked());
    EXPECT_FALSE(tile(0).isOverlapped);
    EXPECT_EQ(tile(0).transform().position().z, zBefore + 1);
    EXPECT_TRUE(pick(0));
}

TEST_F(TileBoardTest, WinningReportsTheLevelAndRecordsItInTheProfileOnce) {
    build({flatLevel({3, 3, 3})});
    start(0);
    pick(0);
    pick(1);
    pick(2);  // the last three: the level is won at once
    EXPECT_TRUE(game->won());
    EXPECT_EQ(log->count("Level Completed."), 1);
    auto reported = reports("/levelFinished");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(param(reported[0], "level"), "0");
    EXPECT_EQ(storedProfile().levelsFinished, std::vector<int>{0});
    EXPECT_TRUE(game->uiManager->levelFinishedAnim->gameObject().activeSelf());

    game->restartLevel();
    byLine = game->tiles;
    pick(0), pick(1), pick(2);
    EXPECT_EQ(storedProfile().levelsFinished, std::vector<int>{0});
}

TEST_F(TileBoardTest, DelayedStepsOfAMatchDieWithTheirBoard) {
    build({flatLevel({0, 0, 0, 1, 1, 1})}, TileMode::Fight);
    start(0);
    pick(0), pick(1), pick(2);
    game->restartLevel();
    byLine = game->tiles;
    run(2.0);
    EXPECT_FALSE(game->matchedParticle->isPlaying());
    EXPECT_EQ(game->fightDamageDealt(), 0) << "the strike of the old board is dropped";
    EXPECT_EQ(game->numberOfTiles, 6);
    for (int line = 0; line < 6; ++line) EXPECT_EQ(tile(line).transform().localScale().x, 1.f);
}

}  // namespace
}  // namespace minicade::testsupport
