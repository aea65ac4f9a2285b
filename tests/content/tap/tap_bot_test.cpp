// The tap game's bot in its headless run: it plays by the engine's input until the hero falls,
// and the same seed gives the same summary.
#include <gtest/gtest.h>

#include "tests/platform/OfflineSettings.h"
#include "tests/platform/TempDataFolder.h"
#include "content/tap/TapBot.h"
#include "content/tap/TapScene.h"
#include "platform/Engine.h"

using namespace minicade;
using namespace minicade::content;

namespace {

// Registers a bare game-over scene beside the tap scene, so the hero's defeat has a scene to go
// to. The 900 seconds are an upper limit; the test expects the hero to fall before it.
TapRunOptions botRun(uint64_t seed) {
    TapRunOptions o;
    o.addScenes = [](Engine& e) {
        e.addScene(kTapSceneName, [](Engine& s) { buildTapScene(s); });
        e.addScene("GameOver", [](Engine& s) { s.createObject("GameOverScreen"); });
    };
    o.seconds = 900;
    o.seed = seed;
    return o;
}

TEST(TapBotTest, PlaysUntilTheHeroFallsAndTheSameSeedGivesTheSameSummary) {
    testsupport::OfflineSettings offline;
    // Each run gets an empty profile. With a shared one, an earlier best time could enter the next
    // summary and break both the equality and the check that best equals survived.
    auto fresh = [](const TapRunOptions& o) {
        testsupport::TempDataFolder profile;
        return runTapGame(o);
    };
    TapSummary first = fresh(botRun(4));
    TapSummary again = fresh(botRun(4));
    EXPECT_EQ(again.json(), first.json());
    const TapFigures& f = first.figures;
    EXPECT_TRUE(f.ended) << first.json();
    EXPECT_GT(f.timeSurvived, 60) << first.json();
    EXPECT_GE(f.level, 3) << first.json();
    EXPECT_GT(f.enemiesDefeated, 20) << first.json();
    // A defeat costs at least one tap, and misses count as taps too.
    EXPECT_GE(f.taps, f.enemiesDefeated) << first.json();
    EXPECT_GT(f.abilityUses, 0) << first.json();
    EXPECT_DOUBLE_EQ(f.bestTime, f.timeSurvived);
    // Another seed must change the summary, which shows that the seed really reaches the run.
    EXPECT_NE(fresh(botRun(5)).json(), first.json());
}

}  // namespace
