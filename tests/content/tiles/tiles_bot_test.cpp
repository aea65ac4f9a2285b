// The tile bot clicks its way through every shipped level in the fight mode: every level is won
// by the solver's order played through the engine's input, so the board model and the game agree.
#include <gtest/gtest.h>

#include "tests/platform/TempDataFolder.h"
#include "content/tiles/TileBot.h"
#include "platform/services/Files.h"
#include "tiles/LevelText.h"
#include "tiles/TileLevelFiles.h"

namespace minicade::content {
namespace {

TEST(TileBotTest, WinsEveryShippedLevelByClicksAndStrikesInTheFight) {
    testsupport::TempDataFolder data;
    TileBotOptions options;
    options.seed = 3;
    options.scene.mode = ThreeTilesMatch::ThreeTilesMatchGameManager::GameMode::Fight;
    options.scene.networking = false;
    TileBotSummary summary = runTileBot(options);

    auto levels = ThreeTilesMatch::readLevelFolder(assetFolder() / "tiles");
    EXPECT_EQ(summary.levels, static_cast<int>(levels.size()));
    EXPECT_EQ(summary.won.size(), levels.size()) << summary.json();
    EXPECT_TRUE(summary.lost.empty());
    EXPECT_TRUE(summary.skipped.empty());
    EXPECT_EQ(summary.errors, 0);
    EXPECT_GT(summary.undoUses, 0);

    int tiles = 0, leastDamage = 0;
    for (const auto& file : levels) {
        int n = static_cast<int>(ThreeTilesMatch::parseLevelText(file.text, 16).tiles.size());
        tiles += n;
        leastDamage += (n / 3) * (100 / (n / 3)) + 5;
    }
    EXPECT_EQ(summary.picks, tiles + summary.undoUses);
    EXPECT_GE(summary.fightDamage, leastDamage);
}

}  // namespace
}  // namespace minicade::content
