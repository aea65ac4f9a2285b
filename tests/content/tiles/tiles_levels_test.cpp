// Tile level texts: the accepted form, every rejected form with its line and field, a rejected
// level that builds nothing, and the level menu's enabling rule.
#include "tests/content/tiles/tiles_fixture.h"

#include "content/tiles/LevelPicture.h"
#include "content/tiles/TileArt.h"
#include "platform/Text.h"
#include "platform/ui/Button.h"
#include "tiles/LevelChooseMenu.h"
#include "tiles/LevelMenuRules.h"
#include "tiles/LevelText.h"

namespace minicade::testsupport {
namespace {

using namespace ThreeTilesMatch;

TEST(TileLevelTextTest, ReadsTilesAndSkipsCommentsSeparatorsAndBlankLines) {
    ParsedLevel level = parseLevelText("# a level\n\n 1.5, 2 ,0,3\r\n----\n4,0,-1,+2\n", 16);
    ASSERT_TRUE(level.ok());
    ASSERT_EQ(level.tiles.size(), 2u);
    EXPECT_EQ(level.tiles[0].column, 1.5f);
    EXPECT_EQ(level.tiles[0].row, 2.f);
    EXPECT_EQ(level.tiles[0].picture, 3);
    EXPECT_EQ(level.tiles[0].sourceLine, 3);
    EXPECT_EQ(level.tiles[1].layer, -1);
    EXPECT_EQ(level.tiles[1].sourceLine, 5);
}

TEST(TileLevelTextTest, RejectsEveryMalformedFormNamingLineAndField) {
    struct Case {
        const char* text;
        // Counted from 1; 0 means that the error concerns the level as a whole, such as a text
        // without any tile.
        int line;
        const char* field;
    };
    // The picture count passed below is 16, so 15 is the last valid picture and 16 is refused. The
    // first case has a good line before the bad one, to show that its tile is dropped as well.
    const Case cases[] = {
        {"0,0,0,1\n0,0,0\n", 2, "fields"},
        {"0,0,0,1,2\n", 1, "fields"},
        {"# x\nx,0,0,1\n", 2, "column"},
        {"0,nan,0,1\n", 1, "row"},
        {"0,1e40,0,1\n", 1, "row"},
        {"1e30,0,0,1\n", 1, "column"},
        {"0,0,0,1\n1000.5,0,0,1\n", 2, "column"},
        {"-1001,0,0,1\n", 1, "column"},
        {"0,-2147483648,0,1\n", 1, "row"},
        {"0,1001,0,1\n", 1, "row"},
        {"0,0,1.5,1\n", 1, "layer"},
        {"0,0,,1\n", 1, "layer"},
        {"0,0,0,16\n", 1, "picture"},
        {"0,0,0,-1\n", 1, "picture"},
        {"0,0,0,one\n", 1, "picture"},
        {"# only comments\n", 0, "level"},
    };
    for (const Case& c : cases) {
        ParsedLevel level = parseLevelText(c.text, 16);
        // Must stop the test here, because errors[0] below needs at least one error.
        ASSERT_FALSE(level.ok()) << c.text;
        EXPECT_TRUE(level.tiles.empty()) << "nothing of a rejected level is kept: " << c.text;
        EXPECT_EQ(level.errors[0].line, c.line) << c.text;
        EXPECT_EQ(level.errors[0].field, c.field) << c.text;
    }
    EXPECT_EQ(describeLevelError("07.txt", {4, "row", "'x' is not a number"}), "07.txt line 4 field row: 'x' is not a number");
    // The message quotes the field as it was written, not the number read from it.
    EXPECT_EQ(parseLevelText("1e30,0,0,1\n", 16).errors[0].message, "'1e30' is outside -1000 .. 1000");
}

TEST(TileLevelTextTest, TakesPlacesAndTileCountsUpToTheLimitsAndNoFurther) {
    // The limits themselves are valid places, while 1000.5 and 1001 are refused in the test above.
    const std::string corners = "-1000,-1000,0,1\n1000,1000,0,1\n-1000,+1000,0,1\n";
    ParsedLevel edge = parseLevelText(corners, 16);
    ASSERT_TRUE(edge.ok());
    EXPECT_EQ(edge.tiles[1].column, float(kLevelPlaceLimit));
    EXPECT_EQ(edge.tiles[2].row, float(kLevelPlaceLimit));

    std::string full = "# full\n";
    // Every tile lies on the same place, which the parser does not object to. The comment line at
    // the top does not count towards the limit, as the full text is still accepted.
    for (size_t i = 0; i < kLevelLineLimit; ++i) full += "0,0,0,1\n";
    EXPECT_EQ(parseLevelText(full, 16).tiles.size(), kLevelLineLimit);
    // One line more is refused, and so are as many bad lines: the error list stays bounded too.
    std::string bad;
    for (size_t i = 0; i < 2 * kLevelLineLimit; ++i) bad += "0,0,0,x\n";
    // The first text has one good line too many; the second has twice the limit in bad lines, so
    // without a bound it would yield 20000 errors.
    for (const std::string& text : {full + "0,0,0,1\n", bad}) {
        ParsedLevel level = parseLevelText(text, 16);
        ASSERT_FALSE(level.ok());
        EXPECT_TRUE(level.tiles.empty());
        EXPECT_LE(level.errors.size(), kLevelLineLimit + 1);
        EXPECT_EQ(level.errors.back().line, 0);
        EXPECT_EQ(level.errors.back().field, "level");
        // A position of 0 means that the description starts with this text; what follows it is
        // left open.
        EXPECT_EQ(describeLevelError("big.txt", level.errors.back()).find("big.txt: more than 10000 tile lines (the limit)"), 0u)
            << describeLevelError("big.txt", level.errors.back());
    }
}

TEST(TileLevelPictureTest, ALevelAsWideOrTallAsTheLimitsDrawsWithinTheLargestPicture) {
    // Two tiles at opposite limits make the level as long as a valid one can be, and the third, on
    // layer 1 in the middle, adds a second layer.
    const std::string wide = format("-{0},0,0,1\n{0},0,0,2\n0,0,1,3\n", kLevelPlaceLimit);
    const std::string tall = format("0,-{0},0,1\n0,{0},0,2\n0,0,1,3\n", kLevelPlaceLimit);
    for (const std::string& text : {wide, tall}) {
        ParsedLevel level = parseLevelText(text, content::kTilePictureCount);
        ASSERT_TRUE(level.ok()) << text;
        auto picture = content::drawLevelPicture(level.tiles);
        const bool isWide = text == wide;
        // The long side must come out at exactly the largest size while the short side stays under
        // 200, so a square picture around the level would fail.
        EXPECT_EQ(isWide ? picture->width() : picture->height(), Texture::kMaxSize) << text;
        EXPECT_LT(isWide ? picture->height() : picture->width(), 200) << text;
    }
}

using TileLevelSceneTest = TileSceneTest;

TEST_F(TileLevelSceneTest, ARejectedOrMissingLevelBuildsNothingAndIsShownUnavailable) {
    build({flatLevel({0, 0, 0}), "0,0,0,1\n2,0,zero,1\n"});
    // The level texts are read while the scene is built. build() starts the log capture before it
    // loads the scene, so the complaint is already there.
    EXPECT_TRUE(log->contains("level1.txt line 2 field layer"));
    start(1);
    EXPECT_TRUE(game->tiles.empty());
    EXPECT_EQ(game->numberOfTiles, 0);
    // An index past the last level is reported in the log and leaves the board empty, just as the
    // rejected level does.
    start(5);
    EXPECT_TRUE(game->tiles.empty());
    EXPECT_TRUE(log->contains("there is no level index 5"));

    auto* menu = engine->findObjectOfType<LevelChooseMenu>();
    game->backToMainMenu();
    engine->step();
    menu = engine->findObjectOfType<LevelChooseMenu>();
    ASSERT_NE(menu, nullptr);
    // The rejected level keeps its button, so button positions still match level indices; the
    // button just cannot be pressed.
    ASSERT_EQ(menu->levelButtons.size(), 2u);
    EXPECT_TRUE(menu->levelButtons[0]->availableLevel);
    EXPECT_FALSE(menu->levelButtons[1]->availableLevel);
    EXPECT_FALSE(menu->levelButtons[1]->gameObject().component<Button>()->interactable());
}

TEST(TileLevelMenuTest, ALevelIsEnabledFirstAfterItsPredecessorOrInDebugAndButtonsStandFourToARow) {
    struct Case {
        std::vector<int> finished;
        bool debug;
        // A level is open when it is the first, when the one before it is finished, or in debug.
        // Its own finish does not count: with only level 1 finished, level 2 is open and level 1
        // is closed.
        std::vector<bool> enabled;  // five levels
    };
    const Case cases[] = {
        {{}, false, {true, false, false, false, false}},
        {{0}, false, {true, true, false, false, false}},
        {{1}, false, {true, false, true, false, false}},
        {{0, 1, 3}, false, {true, true, true, false, true}},
        {{}, true, {true, true, true, true, true}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(levelOpen(i, c.finished, c.debug), c.enabled[static_cast<size_t>(i)]) << "level " << i;
    EXPECT_EQ(levelButtonPosition(0), (Vec2{-220, -200}));
    // Index 5 is the second button of the second row: one step of 150 right from -220 gives -70,
    // and one step of 150 down from -200 gives -350.
    EXPECT_EQ(levelButtonPosition(5), (Vec2{-70, -350}));
}

TEST_F(TileLevelSceneTest, TheButtonOfTheNextLevelIsEnabledOnceTheLevelIsWon) {
    build({flatLevel({0, 0, 0}), flatLevel({1, 1, 1}), flatLevel({2, 2, 2})});
    auto* menu = engine->findObjectOfType<LevelChooseMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->levelButtons.size(), 3u);
    EXPECT_FALSE(menu->levelButtons[1]->enabledLevel);
    menu->levelButtons[0]->choose();  // the button numbered 1 starts level index 0
    EXPECT_EQ(game->currentLevel, 0);
    EXPECT_FALSE(menu->gameObject().activeSelf());
    // choose() starts the level without the fixture's start(), which normally copies the tiles,
    // and pick() looks them up in byLine.
    byLine = game->tiles;
    // The three equal tiles are the whole level, so this single match wins it.
    pick(0), pick(1), pick(2);
    game->backToMainMenu();
    engine->step();
    EXPECT_TRUE(menu->levelButtons[1]->enabledLevel);
    // Winning a level opens only the one after it, so the third stays closed.
    EXPECT_FALSE(menu->levelButtons[2]->enabledLevel);
}

}  // namespace
}  // namespace minicade::testsupport
