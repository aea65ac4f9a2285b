// The bot plays the real arena ("Level") headless against the local game server, and its runs
// replay: the same seed gives the same summary, and so does a replay of the bot's recording.
#include <algorithm>

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/TempDataFolder.h"
#include "tests/server/RecordedRequests.h"
#include "content/bot/ArenaRun.h"
#include "content/hub/BuildList.h"
#include "services/Save.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"
#include "server/GameServer.h"

using namespace minicade;
using namespace minicade::content;

namespace {

struct BotRunTest : ::testing::Test {
    testsupport::TempDataFolder data;
    std::unique_ptr<server::GameServer> server;

    void SetUp() override {
        server = std::make_unique<server::GameServer>(server::GameServerOptions{.port = 0});
        ASSERT_TRUE(server->start());
        Settings::set("server", server->baseUrl());
        Settings::set("ads.muteLog", "false");  // every line of the run is seen
        resetDeviceInfoForTests();
    }
    void TearDown() override {
        server.reset();
        Settings::reset();
        resetDeviceInfoForTests();
    }
    std::vector<server::RecordedRequest> requestsTo(const std::string& path) { return testsupport::requestsTo(*server, path); }
    static std::string param(const server::RecordedRequest& r, const std::string& key) { return testsupport::param(r, key); }
    // "01:45" as 105 seconds; -1 for anything else.
    static int seconds(const std::string& timer) {
        auto parts = split(timer, ':');
        if (parts.size() != 2) return -1;
        auto m = parseInt(parts[0]), s = parseInt(parts[1]);
        return m && s ? static_cast<int>(*m * 60 + *s) : -1;
    }
    static ArenaRunOptions botRun(double seconds, uint64_t seed) {
        ArenaRunOptions o;
        o.addScenes = addBuildList;
        o.seconds = seconds;
        o.seed = seed;
        o.bot = true;
        return o;
    }
};

TEST_F(BotRunTest, TwoMinutesReportToTheServerAndTheCoinsAreCreditedAtTheMenu) {
    LogCapture log;
    ArenaRunOutcome run = runArena(botRun(120, 3));
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_TRUE(run.backAtMenu);

    auto starts = requestsTo("/gameStart");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NE(param(starts[0], "gameName"), "<missing>");
    // Heartbeats after 5, 10, 30 and 60 s of counted play, each from the one before. A headless
    // run sends them milliseconds apart on connections of their own, so the server may take them
    // in either order: they are compared by the time they carry.
    auto beats = requestsTo("/heartbeat");
    const int expected[] = {5, 15, 45, 105};
    ASSERT_EQ(beats.size(), std::size(expected)) << run.summary;
    std::vector<std::string> times;
    for (const auto& beat : beats) times.push_back(param(beat, "survive_time"));
    std::ranges::sort(times, {}, [&](const std::string& t) { return seconds(t); });
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(seconds(times[i]), expected[i], 2) << times[i];

    EXPECT_EQ(log.count("Error:"), 0);
    EXPECT_EQ(log.errors(), 0);
    EXPECT_EQ(run.figures.errors, 0);
    EXPECT_NEAR(run.figures.gameTime, 120, 1);
    EXPECT_GT(run.figures.kills, 0) << run.summary;
    ASSERT_GT(run.figures.coins, 0) << run.summary;
    // Whatever share the way back credits, it is in the profile now.
    auto text = readFile(dataFolder() / "log.txt");
    ASSERT_TRUE(text.has_value());
    auto stored = decodeSaveFile(*text, true);
    ASSERT_TRUE(stored.has_value());
    EXPECT_GT(stored->pesos, 0);
    EXPECT_LE(stored->pesos, run.figures.coins);
}

TEST_F(BotRunTest, SameSeedSameSummaryAndTheBotsRecordingReplaysItsRun) {
    const std::string recording = (data.path() / "bot.replay").string();
    // Each run from a fresh profile: the profile is part of what a run starts from.
    auto fresh = [](ArenaRunOptions o) {
        testsupport::TempDataFolder profile;
        return runArena(o);
    };
    ArenaRunOptions recorded = botRun(40, 11);
    recorded.recordFile = recording;
    ArenaRunOutcome first = fresh(recorded);
    ArenaRunOutcome second = fresh(botRun(40, 11));
    ArenaRunOptions replay;
    replay.addScenes = addBuildList;
    replay.seconds = 40;
    replay.seed = 11;
    replay.replayFile = recording;
    ArenaRunOutcome replayed = fresh(replay);

    ASSERT_EQ(first.exitCode, 0) << first.error;
    EXPECT_EQ(second.summary, first.summary);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.error;
    EXPECT_EQ(replayed.summary, first.summary);
    EXPECT_TRUE(replayed.backAtMenu);
    auto text = readFile(recording);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find(" keydown "), std::string::npos);
    EXPECT_NE(text->find(" mousedown 0 "), std::string::npos);  // the way back to the menu is clicked
}

TEST_F(BotRunTest, AMalformedReplayNamesTheLineAndRunsNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"10 keydown A\n12 keydwn D\n", "line 2: unknown event 'keydwn'"},
        {"# a comment\n\nx keydown A\n", "line 3: bad frame number 'x'"},
        {"5 mousedown 0 10\n", "line 1: 'mousedown' takes <button> <x> <y>"},
        {"5 keydown Banana\n", "line 1: unknown key 'Banana'"},
    };
    const std::string file = (data.path() / "bad.replay").string();
    for (const auto& c : cases) {
        std::ofstream(file, std::ios::trunc) << c.text;
        ArenaRunOptions o;
        o.replayFile = file;
        ArenaRunOutcome run = runArena(o);
        EXPECT_EQ(run.exitCode, 2) << c.text;
        EXPECT_NE(run.error.find(file + ": " + c.error), std::string::npos) << run.error;
        EXPECT_TRUE(run.summary.empty()) << c.text;
    }
    ArenaRunOptions missing;
    missing.replayFile = (data.path() / "none.replay").string();
    ArenaRunOutcome run = runArena(missing);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.error.find("cannot read"), std::string::npos);
    EXPECT_TRUE(server->requests().empty());
}

}  // namespace
