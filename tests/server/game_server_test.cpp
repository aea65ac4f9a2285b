#include "server/GameServer.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/Log.h"
#include "platform/net/HttpClient.h"

namespace minicade::server {
namespace {

namespace fs = std::filesystem;

// A scratch folder per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        // The folder takes its name from the running test, so a TempDir can only be made inside a
        // test body or fixture. The process id keeps parallel runs apart.
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("minicade-server-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        // Process ids get reused, so a folder left by a run that was cut short is emptied first.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

void writeFile(const std::string& path, const std::string& content) {
    // The stream is a temporary that closes at the end of the statement, so the content is on file
    // when the function returns. Existing content is replaced.
    std::ofstream(path, std::ios::binary) << content;
}

std::shared_ptr<HttpRequest> fetch(const std::string& url) {
    auto request = HttpClient::instance().get(url);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void. The request is returned even if the wait ran out.
    EXPECT_TRUE(HttpClient::instance().waitFor(*request, 10)) << url;
    return request;
}

class GameServerTest : public ::testing::Test {
protected:
    void startServer(GameServerOptions options = {}) {
        // Overrides whatever port the caller set; the real one is known from port() after the
        // start.
        options.port = 0;
        server = std::make_unique<GameServer>(options);
        ASSERT_TRUE(server->start());
        ASSERT_GT(server->port(), 0);
    }
    std::string url(const std::string& target) const { return server->baseUrl() + target; }

    // Null until startServer() has run, and url() depends on it.
    std::unique_ptr<GameServer> server;
};

// One request as sent, with the fields the server should derive from it: the target stays as it
// was on the wire, while path, id and parameters are decoded.
struct TargetCase {
    std::string target;
    std::string path;
    std::string deviceId;
    QueryParams params;
};

TEST_F(GameServerTest, RecordsTheExactTargetAndTheParametersInOrder) {
    startServer();
    // The cases pin down the decoding. %26 becomes an ampersand inside a value without starting a
    // new parameter, z, a, m keep their order instead of being sorted, and a request without an id
    // gets an empty device id.
    const TargetCase cases[] = {
        {"/death?id=D&survive_time=03:25&skills=max_hp2,attack_speed1", "/death", "D",
            {{"id", "D"}, {"survive_time", "03:25"}, {"skills", "max_hp2,attack_speed1"}}},
        {"/init?platform=TapTap&id=dev-1&dm=Pixel%207&dn=Tom%20%26%20Jerry&dt=Handheld&os=Android%2014&v=1.2",
            "/init", "dev-1",
            {{"platform", "TapTap"}, {"id", "dev-1"}, {"dm", "Pixel 7"}, {"dn", "Tom & Jerry"},
                {"dt", "Handheld"}, {"os", "Android 14"}, {"v", "1.2"}}},
        {"/respawn?id=D", "/respawn", "D", {{"id", "D"}}},
        {"/heartbeat?id=D&z=1&a=2&m=3", "/heartbeat", "D", {{"id", "D"}, {"z", "1"}, {"a", "2"}, {"m", "3"}}},
        {"/gameStart", "/gameStart", "", {}},
        {"/trainroom?id=%E4%B8%AD&coin_balance=120", "/trainroom", "\xE4\xB8\xAD",
            {{"id", "\xE4\xB8\xAD"}, {"coin_balance", "120"}}},
    };
    // Sent one after another, each answered before the next, so the recorded order can be compared
    // by index.
    for (const auto& c : cases) {
        auto reply = fetch(url(c.target));
        EXPECT_TRUE(reply->ok()) << c.target << ": " << reply->error();
        EXPECT_EQ(reply->body(), "ok");
    }

    auto recorded = server->requests();
    ASSERT_EQ(recorded.size(), std::size(cases));
    // Matches times such as 2024-05-01T12:34:56.789Z: always three digits of milliseconds and a
    // closing Z.
    const std::regex isoUtcMillis(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        EXPECT_EQ(recorded[i].target, cases[i].target);
        EXPECT_EQ(recorded[i].path, cases[i].path);
        EXPECT_EQ(recorded[i].deviceId, cases[i].deviceId);
        EXPECT_EQ(recorded[i].params, cases[i].params) << cases[i].target;
        EXPECT_TRUE(std::regex_match(recorded[i].time, isoUtcMillis)) << recorded[i].time;
    }
}

TEST_F(GameServerTest, AnswersReportPathsAndRefusesEverythingElse) {
    startServer();
    for (const auto& path : GameServer::reportPaths()) {
        auto reply = fetch(url(path + "?id=D"));
        EXPECT_EQ(reply->status(), 200) << path;
        EXPECT_EQ(reply->body(), "ok") << path;
    }
    // The extra segment shows that paths match whole and not by prefix; %0A puts a line break into
    // the decoded path.
    for (const char* target : {"/unknown?id=D", "/version.txt?platform=TapTap&id=D", "/death/extra", "/a%0Ab"}) {
        EXPECT_EQ(fetch(url(target))->status(), 404) << target;
    }
    // Unknown paths are recorded too: the log is of what arrived, not of what was valid.
    EXPECT_EQ(server->requests().size(), GameServer::reportPaths().size() + 4);

    httplib::Client other("127.0.0.1", server->port());
    auto posted = other.Post("/death?id=D", "x", "text/plain");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 405);
    // The count has not moved: a request refused for its method is answered with 405 but not
    // recorded.
    EXPECT_EQ(server->requests().size(), GameServer::reportPaths().size() + 4);
}

TEST_F(GameServerTest, ServesTheVersionRecordFromItsFile) {
    TempDir dir;
    const std::string record = R"({"version":"1.2.1","description":"新关卡","url":"https://example.invalid/get"})";
    writeFile(dir.file("version.json"), record);
    startServer({.versionFile = dir.file("version.json")});

    auto reply = fetch(url("/version.txt?platform=TapTap&id=D"));
    EXPECT_TRUE(reply->ok());
    EXPECT_EQ(reply->body(), record);
    auto recorded = server->requests();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].params, (QueryParams{{"platform", "TapTap"}, {"id", "D"}}));

    fs::remove(dir.file("version.json"));
    EXPECT_EQ(fetch(url("/version.txt?platform=TapTap&id=D"))->status(), 404);

    // A pipe in its place holds no worker: it is refused at once, and said so.
    ASSERT_EQ(::mkfifo(dir.file("version.json").c_str(), 0600), 0);
    LogCapture log;
    EXPECT_EQ(fetch(url("/version.txt"))->status(), 500);
    server->flushLog();
    EXPECT_TRUE(log.contains("it is a pipe, not a file"));
}

TEST_F(GameServerTest, WarnsAboutABrokenVersionRecordButServesIt) {
    TempDir dir;
    writeFile(dir.file("version.json"), "not json");
    startServer({.versionFile = dir.file("version.json")});
    LogCapture log;
    EXPECT_EQ(fetch(url("/version.txt"))->body(), "not json");
    // Called before the check so that a warning the server still holds has reached the capture.
    server->flushLog();
    EXPECT_TRUE(log.contains("is not a version record"));
}

TEST(GameServerDump, WritesOrderedJsonLines) {
    // Parameters are written as an array of pairs, since a JSON object would promise neither their
    // order nor room for a repeated name. The raw target is kept beside the decoded values.
    RecordedRequest request{"2024-05-01T12:34:56.789Z", "/init", "D", "/init?id=D&dn=Tom%20%26%20Jerry",
        {{"id", "D"}, {"dn", "Tom & Jerry"}}};
    EXPECT_EQ(toJsonLine(request),
        R"({"time":"2024-05-01T12:34:56.789Z","path":"/init","id":"D","target":"/init?id=D&dn=Tom%20%26%20Jerry",)"
        R"("params":[["id","D"],["dn","Tom & Jerry"]]})");

    // Decoded bytes that are not UTF-8 must not cost the line.
    RecordedRequest odd{"t", "/x", "", "/x?b=%FF", {{"b", "\xFF"}, {"q", "\"\n"}}};
    // The byte 0xFF cannot occur in UTF-8 and comes out as the replacement character, while the
    // target still shows %FF. The literal is split because escapes such as \xEF are not processed
    // inside a raw string.
    EXPECT_EQ(toJsonLine(odd), R"({"time":"t","path":"/x","id":"","target":"/x?b=%FF","params":[["b",")"
                               "\xEF\xBF\xBD"  // U+FFFD
                               R"("],["q","\"\n"]]})");
}

TEST(GameServerStore, KeepsRequestsAcrossRestarts) {
    TempDir dir;
    const std::string db = dir.file("requests.db");
    for (const char* target : {"/gameStart?id=D&gameName=arena", "/death?id=D&survive_time=00:07&skills=a1,b2"}) {
        // Each round has its own server on the same file. Its destructor runs at the end of the
        // round, so the request must be stored by then without a call to stop().
        GameServer server({.port = 0, .database = db});
        ASSERT_TRUE(server.start());
        fetch(server.baseUrl() + target);
    }
    GameServer again({.port = 0, .database = db});
    ASSERT_TRUE(again.start());
    fetch(again.baseUrl() + "/respawn?id=E");
    again.stop();

    auto all = GameServer::readAll(db);
    // One request from each of the three servers, in the order they arrived: a start adds to the
    // file and does not clear it.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].target, "/gameStart?id=D&gameName=arena");
    EXPECT_EQ(all[1].params, (QueryParams{{"id", "D"}, {"survive_time", "00:07"}, {"skills", "a1,b2"}}));
    EXPECT_EQ(all[2].deviceId, "E");
    EXPECT_EQ(again.requests().size(), 3u);  // still readable after stop()
}

TEST(GameServerStore, ReportsMissingOrForeignDatabases) {
    TempDir dir;
    // Lives through the whole test, so the error counts add up: one for the absent file, one for
    // the garbage, and a third for the server that refuses to start on it.
    LogCapture log;
    EXPECT_TRUE(GameServer::readAll(dir.file("absent.db")).empty());
    EXPECT_FALSE(fs::exists(dir.file("absent.db")));  // a dump never creates the file
    writeFile(dir.file("garbage.db"), "this is not a database");
    EXPECT_TRUE(GameServer::readAll(dir.file("garbage.db")).empty());
    EXPECT_EQ(log.errors(), 2);

    GameServer server({.port = 0, .database = dir.file("garbage.db")});
    EXPECT_FALSE(server.start());
    EXPECT_EQ(log.errors(), 3);
}

TEST(GameServerStart, FailsCleanlyWhenThePortIsTaken) {
    GameServer first({.port = 0});
    ASSERT_TRUE(first.start());
    LogCapture log;
    // The first server is still running and holds the port whose number is passed here.
    GameServer second({.port = first.port()});
    EXPECT_FALSE(second.start());
    EXPECT_TRUE(log.contains("cannot listen"));
}

// Clients on poor connections open a socket and send part of a request head, or nothing. They
// must not hold the workers that other players' reports need.
TEST(GameServerSlowClients, HalfSentRequestsDoNotDelayAFreshOne) {
    GameServer server({.port = 0});
    ASSERT_TRUE(server.start());
    // Meant to outnumber the server's workers, so that a worker tied to each open connection would
    // leave none for the fresh request.
    constexpr int slowClients = 64;
    std::vector<int> sockets;
    for (int i = 0; i < slowClients; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(server.port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // 15 is the length of the text without its terminating zero. No line end follows, so the
        // server cannot take the head as complete.
        ASSERT_GT(::send(fd, "GET /death?id=S", 15, 0), 0);
        sockets.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // every slow socket is being read

    httplib::Client fresh("127.0.0.1", server.port());
    fresh.set_read_timeout(4, 0);  // the library's own head time-out alone was 5 s per round of workers
    auto reply = fresh.Get("/respawn?id=F");
    ASSERT_TRUE(reply) << "the fresh request was not answered in time";
    EXPECT_EQ(reply->status, 200);
    // The slow sockets stay open until the fresh reply has been checked; closing them earlier
    // would free whatever they occupied.
    for (int fd : sockets) ::close(fd);
    server.stop();
    // Just the fresh request was recorded: a head that never became complete leaves no entry.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/respawn?id=F");
}

}  // namespace
}  // namespace minicade::server
