/*
 * Drives the shared HTTP client against a game server in the same process and checks how requests
 * finish, fail, get refused or are cancelled. get() returns a shared handle, and poll() or
 * waitFor() moves the transfers on until the handle is done. Dropping the last handle cancels its
 * request. Since the client outlives the single test, the fixture checks after each of its tests
 * that nothing is left in flight.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "server/GameServer.h"

namespace minicade {
namespace {

using server::GameServer;
using server::GameServerOptions;

HttpClient& client() { return HttpClient::instance(); }

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }
    // Handles local to a test body are gone by now, so a count above zero means that a finished or
    // dropped request was not let go.
    void TearDown() override { EXPECT_EQ(client().inFlight(), 0u); }

    std::string url(const std::string& target) const { return server.baseUrl() + target; }
    std::shared_ptr<HttpRequest> fetch(const std::string& target) {
        auto request = client().get(url(target));
        EXPECT_TRUE(client().waitFor(*request, 10)) << target;
        return request;
    }
    // Polls until the server has stored `count` requests, so a test knows a request arrived.
    bool serverReceived(std::size_t count) {
        // Gives up after 5000 rounds of at least 1 ms, so a request that never arrives fails the
        // test after some seconds instead of hanging it.
        for (int i = 0; i < 5000; ++i) {
            // Polled in every round so that the request can make progress while the test waits.
            client().poll();
            if (server.requests().size() >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    GameServer server{GameServerOptions{.port = 0}};
};

TEST_F(HttpClientTest, SuccessCarriesStatusAndBody) {
    auto reply = fetch("/death?id=D");
    EXPECT_TRUE(reply->done());
    EXPECT_TRUE(reply->ok());
    EXPECT_EQ(reply->status(), 200);
    EXPECT_EQ(reply->body(), "ok");
    EXPECT_EQ(reply->error(), "");
    EXPECT_EQ(reply->url(), url("/death?id=D"));
}

TEST_F(HttpClientTest, StatusOutsideTwoHundredsIsAFailure) {
    // Set by path alone; the query in the request does not matter. The other target fails without
    // any setup, because the server does not know its path.
    server.answerWithStatus("/death", 500);
    for (auto [target, status] : {std::pair{"/death?id=D", 500}, {"/nowhere?id=D", 404}}) {
        auto reply = fetch(target);
        EXPECT_FALSE(reply->ok()) << target;
        EXPECT_EQ(reply->status(), status);
        EXPECT_EQ(reply->error(), "HTTP " + std::to_string(status));
    }
}

TEST_F(HttpClientTest, RefusedConnectionGivesCurlsErrorText) {
    // Starting and stopping a server yields a port that was free a moment ago and that nobody
    // listens on now. The URL is taken before the stop.
    GameServer closed({.port = 0});
    ASSERT_TRUE(closed.start());
    std::string deadUrl = closed.baseUrl() + "/init?id=D";
    closed.stop();

    auto reply = client().get(deadUrl);
    ASSERT_TRUE(client().waitFor(*reply, 10));
    EXPECT_FALSE(reply->ok());
    // No response arrived, so there is no status, unlike a reply with 404 or 500.
    EXPECT_EQ(reply->status(), 0);
    std::string lower = reply->error();
    // Lower case makes the search independent of how the message is capitalised. The cast is
    // needed because tolower() is undefined for negative char values.
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(lower.find("connect"), std::string::npos) << reply->error();
}

TEST_F(HttpClientTest, SilentServerNeverBlocksPollAndDroppingTheHandleCancels) {
    server.neverAnswer("/hang");
    auto waiting = client().get(url("/hang?id=D"));
    // Waits until the request has reached the server, so that the polls below meet an answer being
    // held back and not a connection still being made.
    ASSERT_TRUE(serverReceived(1));

    // The server holds the answer back; a blocking poll would sit out curl's 30 s time-out.
    auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) client().poll();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    EXPECT_FALSE(waiting->done());
    EXPECT_EQ(client().inFlight(), 1u);

    // Other requests still complete meanwhile.
    EXPECT_TRUE(fetch("/heartbeat?id=D")->ok());

    waiting.reset();
    // The count drops as soon as the handle is released, before another poll. The poll after it
    // must cope with the request being gone.
    EXPECT_EQ(client().inFlight(), 0u);
    client().poll();
}

TEST_F(HttpClientTest, DroppedRequestsNeverCompleteIntoReleasedMemory) {
    auto kept = client().get(url("/gameStart?id=D"));
    // The returned handles are discarded at once, which cancels the requests; only the kept one
    // still counts.
    for (int i = 0; i < 8; ++i) client().get(url("/heartbeat?id=D&n=" + std::to_string(i)));
    EXPECT_EQ(client().inFlight(), 1u);
    {
        auto dropped = client().get(url("/death?id=D"));
        client().poll();  // under way, maybe even finished on the wire, but not read yet
    }
    // Waiting for the kept request keeps the client working past the point where an answer to the
    // dropped ones could come in.
    ASSERT_TRUE(client().waitFor(*kept, 10));
    EXPECT_TRUE(kept->ok());
    EXPECT_EQ(client().inFlight(), 0u);
}

TEST_F(HttpClientTest, RefusesAddressesThatAreNotHttp) {
    // Besides other schemes the list has an address with no scheme and httpx, which merely begins
    // like http, so a bare prefix test would not be enough.
    for (std::string bad : {"ftp://127.0.0.1/init", "file:///etc/passwd", "gopher://127.0.0.1:70/", "",
             "127.0.0.1/init", "javascript:alert(1)", "httpx://127.0.0.1/"}) {
        auto reply = client().get(bad);
        // Done straight from get(), without a poll: a refused address never becomes a transfer.
        EXPECT_TRUE(reply->done()) << bad;
        EXPECT_FALSE(reply->ok()) << bad;
        EXPECT_NE(reply->error().find("refused URL"), std::string::npos) << bad;
        EXPECT_EQ(client().inFlight(), 0u);
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST(HttpClientBodyCap, AcceptsOneMebibyteAndFailsBeyondIt) {
    auto dir = std::filesystem::temp_directory_path() / ("minicade-bodycap-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string versionFile = (dir / "version.json").string();
    GameServer server({.port = 0, .versionFile = versionFile});
    ASSERT_TRUE(server.start());

    // Tries a body of exactly the limit and one a single byte longer, to pin the limit as
    // inclusive.
    for (std::size_t size : {HttpRequest::maxBodyBytes, HttpRequest::maxBodyBytes + 1}) {
        // The file is rewritten while the server runs, which works because it is read again for
        // each request.
        std::ofstream(versionFile, std::ios::binary) << std::string(size, 'x');
        auto reply = client().get(server.baseUrl() + "/version.txt");
        ASSERT_TRUE(client().waitFor(*reply, 10));
        bool fits = size <= HttpRequest::maxBodyBytes;
        EXPECT_EQ(reply->ok(), fits) << size;
        // A body over the limit is dropped as a whole; the caller does not get the part that would
        // have fitted.
        EXPECT_EQ(reply->body().size(), fits ? size : 0u);
        EXPECT_EQ(reply->error().empty(), fits) << reply->error();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace minicade
