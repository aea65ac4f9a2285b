// The tile game's flow: the fight's damage per match, the enemy across restarts and levels, the
// undo of the last pick, the shuffle and the way on after the last level.
#include "tests/content/tiles/tiles_fixture.h"

#include <algorithm>

#include "core/Fighter.h"
#include "ui/UIManager.h"

namespace minicade::testsupport {
namespace {

using TileFlowTest = TileSceneTest;

std::vector<int> triples(int pictures) {
    std::vector<int> out;
    for (int p = 0; p < pictures; ++p) out.insert(out.end(), {p, p, p});
    return out;
}

TEST_F(TileFlowTest, DamagePerMatchFollowsTheLevelSize) {
    struct Case {
        std::vector<int> pictures;
        int damage;
    };
    const std::vector<Case> cases = {
        {triples(10), 10},                 // 30 tiles
        {triples(7), 14},                  // 21 tiles
        {{0, 0}, 0},                       // fewer than three tiles
        {triples(1), 100},
    };
    std::vector<std::string> levels;
    for (const Case& c : cases) levels.push_back(flatLevel(c.pictures));
    build(levels);
    for (size_t i = 0; i < cases.size(); ++i) {
        start(static_cast<int>(i));
        EXPECT_EQ(game->currentLevelEachDamage, cases[i].damage) << "level " << i;
    }
}

TEST_F(TileFlowTest, EveryMatchStrikesTheEnemyWithFiveMoreWhenUnderThreeTilesRemain) {
    build({flatLevel(triples(7))}, TileMode::Fight);
    start(0);
    run(1.1);
    Ref<GameObject> enemy = game->enemy;
    ASSERT_TRUE(enemy);
    EXPECT_TRUE(game->enemyHpBar->activeSelf());
    std::vector<int> strikes;
    for (int group = 0; group < 7; ++group) {
        int before = game->fightDamageDealt();
        for (int k = 0; k < 3; ++k) pick(group * 3 + k);
        run(0.7);
        strikes.push_back(game->fightDamageDealt() - before);
    }
    EXPECT_EQ(strikes, (std::vector<int>{14, 14, 14, 14, 14, 14, 19}));

}

TEST_F(TileFlowTest, ARestartKeepsTheDamagedEnemyAndTheNextLevelReplacesIt) {
    build({flatLevel(triples(2)), flatLevel(triples(2))}, TileMode::Fight);
    start(0);
    pick(0), pick(1), pick(2);
    run(0.8);
    auto* fighter = game->enemy->component<Fighter>();
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->hitPoint(), 50);
    Ref<GameObject> first = game->enemy;
    game->restartLevel();
    run(0.2);
    EXPECT_EQ(game->enemy.get(), first.get());
    EXPECT_EQ(game->enemy->component<Fighter>()->hitPoint(), 50);
    game->nextLevel();
    run(0.2);
    EXPECT_FALSE(first) << "the old enemy is removed";
    ASSERT_TRUE(game->enemy);
    EXPECT_EQ(game->enemy->component<Fighter>()->hitPoint(), 100);
}

TEST_F(TileFlowTest, UndoTakesBackTheLastPickAndReportsIt) {
    build({flatLevel({0, 1, 0, 2, 2, 2, 1, 1, 0})}, TileMode::Normal, true);
    start(0);
    Vec3 home = tile(1).transform().position();
    pick(1);
    game->tryRevert();  // debug: no advert, after 0.5 s, a 0.6 s move
    run(0.4);
    EXPECT_EQ(bar().size(), 1u);
    run(1.0);
    EXPECT_TRUE(bar().empty());
    EXPECT_EQ(game->numberOfTiles, 9);
    EXPECT_TRUE(tile(1).collider()->enabled());
    EXPECT_EQ(tile(1).transform().position().x, home.x);
    EXPECT_EQ(reports("/revertAction").size(), 1u);
    EXPECT_EQ(game->undoCount(), 1);
}

TEST_F(TileFlowTest, UndoOfATileFromTheMiddleOfTheBarLeavesNoGap) {
    build({flatLevel({0, 1, 0, 2, 2, 2, 1, 1, 0})});
    start(0);
    pick(0), pick(1), pick(2);  // bar A A B
    run(1.0);
    game->revertAction(0.6f);   // the second A, in the middle
    EXPECT_EQ(bar(), (std::vector<std::string>{pic(0), pic(1)}));
    run(0.4);
    EXPECT_EQ(tile(1).transform().position().x, game->slotPositions[1].x);
}

TEST_F(TileFlowTest, UndoAfterAMatchNeverReturnsAMatchedTileAndAnEmptyHistorySendsNothing) {
    build({flatLevel({0, 0, 1, 0, 1, 1})});
    start(0);
    pick(2);              // B
    pick(0), pick(1);     // A A
    pick(3);              // A: match; B is the newest pick still in the bar
    game->revertAction(0.5f);
    EXPECT_TRUE(bar().empty());
    EXPECT_EQ(game->numberOfTiles, 3);
    EXPECT_TRUE(tile(2).collider()->enabled());
    game->revertAction(0.5f);  // nothing left to take back
    EXPECT_EQ(game->undoCount(), 1);
    EXPECT_EQ(game->numberOfTiles, 3);
    run(1);
    EXPECT_EQ(requestsTo(*server, "/revertAction").size(), 1u);

    // The history goes with its board.
    pick(2);
    game->restartLevel();
    game->revertAction(0.5f);
    EXPECT_EQ(game->undoCount(), 1);
}

TEST_F(TileFlowTest, AnUndoneTileCoversAgainWhatItsPickHadFreed) {
    // Line 0 lies half under line 1.
    build({"0,0,0,0\n1,1,1,1\n4,0,0,2\n"});
    start(0);
    pick(1);
    ASSERT_FALSE(tile(0).masked());
    game->revertAction(0.5f);
    run(0.7);
    EXPECT_TRUE(tile(0).masked()) << "the tile on it is back";
    EXPECT_EQ(tile(0).transform().position().z, 0.f);
    EXPECT_FALSE(tile(1).masked());
    EXPECT_FALSE(pick(0));
    EXPECT_TRUE(pick(1));
    EXPECT_FALSE(tile(0).masked());
}

// Shipped level 2: six tiles on top (pictures 1 3 1 0 3 0) over six below (2 3 0 2 1 2). Taking
// the top layer and then a 2 fills the bar; the undo must hand that 2 back pickable and unmasked
// once its move ends, and the level must still be won from there. The undo starts inside a frame
// (the debug button's routine) or between frames (as a click or an advert's reward may start
// it), at several frame lengths, since the window's clock varies them.
TEST_F(TileFlowTest, AnUndoAfterAFullBarReturnsAPickableTileAndTheLevelCanStillBeWon) {
    struct Case {
        bool debugButton;  // else revertAction between frames
        float move;
        float frameTime;
    };
    const Case cases[] = {
        {true, 0.6f, 1.f / 60}, {true, 0.6f, 1.f / 144},  {false, 0.6f, 1.f / 60},
        {false, 0.8f, 1.f / 60}, {false, 0.6f, 1.f / 30}, {false, 0.8f, 1.f / 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "debug button " << c.debugButton << ", move " << c.move << " s, frame "
                                        << c.frameTime << " s");
        build({shippedLevel("02-two-layers.txt")}, TileMode::Normal, true, EngineOptions{.frameTime = c.frameTime});
        start(0);
        for (int line : {6, 7, 8, 9, 10, 11}) ASSERT_TRUE(pick(line)) << line;
        const Vec3 home = tile(0).transform().position();  // freed, one layer up
        ASSERT_TRUE(pick(0));
        engine->runFor(0.9);
        ASSERT_EQ(game->lossAnnouncements(), 1);
        if (c.debugButton) game->tryRevert();
        else game->revertAction(c.move);
        engine->runFor((c.debugButton ? 0.5 : 0) + c.move + 0.05);
        EXPECT_EQ(bar().size(), 6u);
        EXPECT_EQ(tile(0).transform().position(), home) << "the move has ended";
        EXPECT_FALSE(tile(0).masked()) << "nothing lies on the returned tile";
        for (int line : {1, 2, 4, 0, 3, 5}) EXPECT_TRUE(pick(line)) << line;
        EXPECT_TRUE(game->won());
    }
}

TEST_F(TileFlowTest, ShufflePermutesTheBoardTilesAndKeepsTheirPictures) {
    build({flatLevel({0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5})});
    start(0);
    pick(0);
    std::vector<std::pair<float, float>> placesBefore;
    std::vector<std::string> namesBefore;
    for (int line = 1; line < 18; ++line) {
        placesBefore.push_back({tile(line).transform().position().x, tile(line).transform().position().y});
        namesBefore.push_back(tile(line).name);
    }
    Vec3 inBar = tile(0).transform().position();
    game->shuffle();
    std::vector<std::pair<float, float>> placesAfter;
    std::vector<std::string> namesAfter;
    int moved = 0;
    for (int line = 1; line < 18; ++line) {
        Vec3 p = tile(line).transform().position();
        placesAfter.push_back({p.x, p.y});
        namesAfter.push_back(tile(line).name);
        moved += placesAfter.back() != placesBefore[static_cast<size_t>(line - 1)];
    }
    EXPECT_EQ(namesAfter, namesBefore);
    std::sort(placesBefore.begin(), placesBefore.end());
    std::sort(placesAfter.begin(), placesAfter.end());
    EXPECT_EQ(placesAfter, placesBefore) << "the board's places, only among its tiles";
    EXPECT_GT(moved, 0);
    EXPECT_EQ(tile(0).transform().position().x, inBar.x) << "the tile in the bar stays there";
    EXPECT_EQ(bar().size(), 1u);
}

TEST_F(TileFlowTest, AfterTheLastLevelTheWayOnLeadsToTheLevelMenu) {
    build({flatLevel({0, 0, 0}), flatLevel({1, 1, 1})});
    start(1);
    EXPECT_FALSE(game->hasNextLevel());
    game->nextLevel();
    EXPECT_EQ(game->currentLevel, 1);
    EXPECT_TRUE(game->tiles.empty());
    EXPECT_TRUE(game->uiManager->startButton->activeSelf()) << "the level menu is shown";
    EXPECT_FALSE(game->uiManager->revertButton->activeSelf());
}

}  // namespace
}  // namespace minicade::testsupport
