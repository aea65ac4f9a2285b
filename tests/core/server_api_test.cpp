/*
 * Runs the API routines of Util against a game server inside the test process, then checks the
 * requests the server recorded and the lines that went to the log. A test starts routines on a
 * Caller component and steps the engine until the requests have arrived, because the routines
 * share the engine's frames with everything else. The server's address and the device's texts come
 * from Settings, so the fixture sets the address before the first call and clears the settings
 * afterwards.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "services/ServerApi.h"
#include "platform/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/services/Device.h"
#include "platform/services/Settings.h"
#include "server/GameServer.h"

using namespace minicade;

namespace {

// Gives the routines an owner; they end when its object is destroyed, which the failure test uses
// to cancel a transfer.
struct Caller : Component {};

// A headless scene talking to a local game server on a free loopback port.
struct ServerApiTest : ::testing::Test {
    // Declared before the engine and so destroyed after it: the scene is gone before the server
    // object is.
    server::GameServer server{server::GameServerOptions{.port = 0}};
    Engine engine;
    Caller* caller = nullptr;
    std::string id;

    void SetUp() override {
        ASSERT_TRUE(server.start());
        // Port 0 leaves the choice of port to the system, so the address can be stored only once
        // the server has started.
        Settings::set("server", server.baseUrl());
        resetDeviceInfoForTests();  // other tests may have moved the data folder
        id = deviceInfo().id;
        caller = &engine.createObject("caller").addComponent<Caller>();
    }
    void TearDown() override { Settings::reset(); }

    // Steps frames until the server has `n` requests or a few seconds passed.
    std::vector<server::RecordedRequest> awaitRequests(size_t n, bool answered = true) {
        // The 3000 rounds sleep a millisecond each, so the wait lasts at least three seconds
        // before it gives up. It then returns whatever has arrived, which is why callers check the
        // size before they index. Pass `answered` as false when a request is never answered, or
        // the wait for an idle client uses up every round.
        for (int i = 0; i < 3000; ++i) {
            engine.step();
            if (server.requests().size() >= n && (!answered || HttpClient::instance().inFlight() == 0)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return server.requests();
    }
};

TEST_F(ServerApiTest, RequestTargetsAreExact) {
    OrderedStringMap three{{"a", "1"}, {"b", "2"}, {"c", "3"}};
    OrderedStringMap death{{"survive_time", "03:25"}, {"skills", "max_hp2,attack_speed1"}};
    OrderedStringMap odd{{"gameName", "a&b=c #d"}};
    caller->startRoutine(Util::callApi("/respawn"));
    caller->startRoutine(Util::callApi("/levelFinished", three));
    caller->startRoutine(Util::callApi("/death", death));
    caller->startRoutine(Util::callApi("/gameStart", odd));
    auto got = awaitRequests(4);
    ASSERT_EQ(got.size(), 4u);
    // The four requests are under way together and may arrive in any order, so the targets are
    // compared as a set.
    std::set<std::string> targets;
    for (auto& r : got) targets.insert(r.target);
    EXPECT_TRUE(targets.count("/respawn?id=" + id));
    EXPECT_TRUE(targets.count("/levelFinished?id=" + id + "&a=1&b=2&c=3"));
    EXPECT_TRUE(targets.count("/death?id=" + id + "&survive_time=03:25&skills=max_hp2,attack_speed1"));
    EXPECT_TRUE(targets.count("/gameStart?id=" + id + "&gameName=a%26b%3Dc%20%23d"));
    for (auto& r : got)
        if (r.path == "/gameStart") {
            // Two parameters, the id and gameName: the escaped "&" and "=" in the value did not
            // split it into more.
            ASSERT_EQ(r.params.size(), 2u);
            EXPECT_EQ(r.params[1].second, "a&b=c #d");
        }
}

TEST_F(ServerApiTest, InitSendsDeviceTextsAsSingleValues) {
    std::string name = "Jo's phone & tablet";
    Settings::set("device.name", name);
    // The name changed after SetUp had already read the device info, so it must be read afresh
    // before the request is built.
    resetDeviceInfoForTests();
    LogCapture log;
    caller->startRoutine(Util::initApi());
    auto got = awaitRequests(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "/init");
    std::vector<std::string> keys;
    for (auto& [k, v] : got[0].params) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"platform", "id", "dm", "dn", "dt", "os", "v"}));
    EXPECT_EQ(got[0].params[3].second, name);
    EXPECT_NE(got[0].target.find("&dn=Jo%27s%20phone%20%26%20tablet&"), std::string::npos);
    EXPECT_EQ(got[0].params[5].second, deviceInfo().os);  // holds blanks
    EXPECT_TRUE(log.contains("initApi return ok"));
    resetDeviceInfoForTests();
    id = deviceInfo().id;
    EXPECT_EQ(Util::versionUrl(), server.baseUrl() + "/version.txt?platform=TapTap&id=" + id);
}

TEST_F(ServerApiTest, NetworkingSwitchSilencesReportsOnlyWhileAManagerExists) {
    // While this manager exists with networking off, the first two routines must send and log
    // nothing; only /init reaches the server.
    auto& manager = engine.createObject("GameManager").addComponent<GameManager>();
    manager.networkingEnabled = false;
    LogCapture log;
    caller->startRoutine(Util::callApi("/gameStart", OrderedStringMap{{"gameName", "x"}}));
    caller->startRoutine(Util::heartbeat(OrderedStringMap{{"survive_time", "00:05"}}));
    caller->startRoutine(Util::initApi());  // ignores the switch
    auto got = awaitRequests(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "/init");
    EXPECT_FALSE(log.contains("call api"));

    engine.destroy(manager.gameObject());
    // The manager is gone after this step, and the null instance is what lets the next heartbeat
    // through.
    engine.step();
    ASSERT_EQ(GameManager::instance, nullptr);
    caller->startRoutine(Util::heartbeat(OrderedStringMap{{"survive_time", "00:05"}}));
    // The server's record is cumulative: /init is still its first entry, so the heartbeat is the
    // second.
    got = awaitRequests(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].target, "/heartbeat?id=" + id + "&survive_time=00:05");
    EXPECT_TRUE(log.contains("call api /heartbeat"));
    EXPECT_TRUE(log.contains("/heartbeat return ok"));
}

TEST_F(ServerApiTest, FailuresAreLoggedAndNeverHoldAFrame) {
    server.answerWithStatus("/death", 500);
    server.neverAnswer("/respawn");
    LogCapture log;
    caller->startRoutine(Util::callApi("/death"));
    auto hanging = caller->startRoutine(Util::callApi("/respawn"));
    // The server has the request for /death before the client has handled its answer, so the loop
    // below steps on until the error is logged.
    awaitRequests(2, false);
    for (int i = 0; i < 200 && !log.contains("HTTP 500"); ++i) {
        engine.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(log.contains("Error: HTTP 500"));
    // The silent request is still waiting, yet frames go on.
    auto before = engine.time().frameCount();
    engine.runFrames(30);
    EXPECT_EQ(engine.time().frameCount(), before + 30);
    EXPECT_TRUE(hanging.running());
    // Destroying the component that started it cancels the transfer.
    engine.destroy(caller->gameObject());
    engine.step();
    EXPECT_FALSE(hanging.running());
    EXPECT_EQ(HttpClient::instance().inFlight(), 0u);

    Settings::set("server", "http://127.0.0.1:1");  // nothing listens on port 1
    auto& other = engine.createObject("other").addComponent<Caller>();
    other.startRoutine(Util::callApi("/respawn"));
    for (int i = 0; i < 2000 && log.count("Error: ") < 2; ++i) {
        engine.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One error from status 500 and one from the refused connection; the cancelled /respawn adds
    // none.
    EXPECT_EQ(log.count("Error: "), 2);
    server.stop();
}

}  // namespace
