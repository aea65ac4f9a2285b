#pragma once
// A headless scene beside a local game server on a free port, with its own data folder, the
// advertising layer's log left on and quick scripted adverts.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/TempDataFolder.h"
#include "tests/server/RecordedRequests.h"
#include "services/SaveManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"
#include "server/GameServer.h"

namespace minicade::testsupport {

struct OnlineTest : ::testing::Test {
    TempDataFolder data;
    // The version record the server serves; set it before SetUp.
    std::string versionFile;
    std::unique_ptr<server::GameServer> server;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<LogCapture> log;

    void SetUp() override {
        server = std::make_unique<server::GameServer>(server::GameServerOptions{.port = 0, .versionFile = versionFile});
        ASSERT_TRUE(server->start());
        Settings::set("server", server->baseUrl());
        Settings::set("ads.muteLog", "false");
        Settings::set("ads.local.delay", "0.5");
        Settings::set("ads.local.length", "0.5");
        resetDeviceInfoForTests();
        engine = std::make_unique<Engine>();
        log = std::make_unique<LogCapture>();
    }
    void TearDown() override {
        engine.reset();
        log.reset();
        Settings::reset();
        resetDeviceInfoForTests();
    }

    // A save manager whose file holds `profile`; its loaded copy is left untouched.
    SaveManager& saveManagerWith(const Save& profile) {
        auto& saves = engine->createObject("SaveManager").addComponent<SaveManager>();
        EXPECT_TRUE(saves.SaveGame(profile));
        return saves;
    }
    // The profile in the save file, read without a save manager.
    static Save storedProfile() {
        auto text = readFile(dataFolder() / "log.txt");
        if (!text) return Save{};
        return decodeSaveFile(*text, true).value_or(Save{});
    }

    // Steps frames (sleeping a little between them, for the server's thread) until `done` holds
    // or `maxFrames` passed.
    void stepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            engine->step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    // A text-mesh label in a rectangle under `parent`.
    static TextMeshLabel& meshText(GameObject& parent, std::string name) {
        return createRect(parent, std::move(name), {}, {200, 40}).gameObject().addComponent<TextMeshLabel>();
    }
    // Game seconds of frames, then until every request is answered.
    void run(double seconds) {
        engine->runFor(seconds);
        stepUntil([] { return HttpClient::instance().inFlight() == 0; });
    }
    std::vector<server::RecordedRequest> requestsTo(const std::string& path) { return testsupport::requestsTo(*server, path); }
    static std::string param(const server::RecordedRequest& r, const std::string& key) { return testsupport::param(r, key); }
};

}  // namespace minicade::testsupport
