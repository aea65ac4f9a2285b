#pragma once
// The tile scene in a headless engine, with its own data folder and a local game server that
// records the reports. Levels are given as texts; the tile pictures are the scene's own, so
// picture index i is the sprite named "tile_pic_0i".
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/RecordedRequests.h"
#include "tests/platform/TempDataFolder.h"
#include "content/tiles/TileScene.h"
#include "services/SaveManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"
#include "server/GameServer.h"
#include "tiles/ThreeTilesMatchGameManager.h"
#include "tiles/Tile.h"

namespace minicade::testsupport {

using ThreeTilesMatch::ThreeTilesMatchGameManager;
using ThreeTilesMatch::Tile;
using TileMode = ThreeTilesMatchGameManager::GameMode;

// "c,r,layer,picture" lines side by side on one layer, two columns apart (edge to edge).
inline std::string flatLevel(const std::vector<int>& pictures) {
    std::string text;
    for (size_t i = 0; i < pictures.size(); ++i)
        text += std::to_string(2 * (i % 12)) + "," + std::to_string(2 * (i / 12)) + ",0," + std::to_string(pictures[i]) + "\n";
    return text;
}

struct TileSceneTest : ::testing::Test {
    TempDataFolder data;
    std::unique_ptr<server::GameServer> server;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<LogCapture> log;
    ThreeTilesMatchGameManager* game = nullptr;
    std::vector<Ref<Tile>> byLine;  // the board's tiles in line order, as built

    void SetUp() override {
        server = std::make_unique<server::GameServer>(server::GameServerOptions{.port = 0});
        ASSERT_TRUE(server->start());
        Settings::set("server", server->baseUrl());
        resetDeviceInfoForTests();
    }
    void TearDown() override {
        engine.reset();
        log.reset();
        Settings::reset();
        resetDeviceInfoForTests();
    }

    void build(std::vector<std::string> levels, TileMode mode = TileMode::Normal, bool debug = false,
               EngineOptions engineOptions = {}) {
        content::TileSceneOptions options;
        for (size_t i = 0; i < levels.size(); ++i) options.levels.push_back({"level" + std::to_string(i) + ".txt", levels[i]});
        options.mode = mode;
        options.debug = debug;
        engine.reset();  // one engine at a time: a test may build its scene again
        log.reset();
        engine = std::make_unique<Engine>(engineOptions);
        log = std::make_unique<LogCapture>();
        engine->addScene(content::kTileSceneName, [options](Engine& e) { content::buildTileScene(e, options); });
        engine->loadScene(0);
        engine->runFrames(2);
        game = ThreeTilesMatchGameManager::Instance;
        ASSERT_NE(game, nullptr);
    }
    void start(int level) {
        game->startGame(level);
        byLine = game->tiles;
        engine->step();
    }
    Tile& tile(int line) { return *byLine.at(static_cast<size_t>(line)); }
    bool pick(int line) {
        bool picked = game->pickTile(tile(line));
        engine->step();
        return picked;
    }
    std::vector<std::string> bar() const {
        std::vector<std::string> names;
        for (const Ref<Tile>& t : game->tileMatchingList) names.push_back(t ? t->name : "<gone>");
        return names;
    }
    // A shipped level's text, by its file name in assets/tiles.
    static std::string shippedLevel(const std::string& file) { return readFile(assetFolder() / "tiles" / file).value_or(""); }
    static std::string pic(int i) { return "tile_pic_0" + std::to_string(i); }
    // Game seconds of frames, giving the server's thread time to answer.
    void run(double seconds) {
        int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine->step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    std::vector<server::RecordedRequest> reports(const std::string& path) {
        for (int i = 0; i < 200 && requestsTo(*server, path).empty(); ++i) run(0.05);
        return requestsTo(*server, path);
    }
    static Save storedProfile() {
        auto text = readFile(dataFolder() / "log.txt");
        return text ? decodeSaveFile(*text, true).value_or(Save{}) : Save{};
    }
};

}  // namespace minicade::testsupport
