#pragma once
// The local game server for development and tests. It answers the game's report endpoints with
// "ok", serves the version record from a file, and stores every GET it receives (SQLite or
// PostgreSQL) so that a test, a developer or a game's maker can see exactly what the game sent.
// It never acts on what it receives: nothing is executed, forwarded or interpreted beyond
// splitting the query. "/stats" shows what was stored to a caller with the statistics token.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "server/RecordedRequest.h"
#include "server/RequestStore.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace minicade::server {

struct GameServerOptions {
    std::string host = "127.0.0.1";
    int port = 8765;          // 0 picks a free port; port() tells which
    std::string database{};   // a SQLite file, or "postgresql://..."; empty: an in-memory database
    std::string versionFile{};  // the JSON served as "/version.txt"; empty or missing: 404
    std::string statsToken{};   // the token "/stats" asks for; empty: no statistics page
};

class GameServer {
public:
    explicit GameServer(GameServerOptions options = {});
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Opens the database and listens on a background thread. False (with a log line) when the
    // database cannot be opened or the address cannot be bound.
    bool start();
    void stop();
    bool running() const { return thread_.joinable(); }
    int port() const { return port_; }
    const std::string& host() const { return options_.host; }
    // "http://HOST:PORT", the base address a client appends endpoint paths to.
    std::string baseUrl() const;

    // Every stored request, oldest first.
    std::vector<RecordedRequest> requests();
    // The same from a database, without a running server; empty (and a log line) when the
    // SQLite file is missing or the database unreadable.
    static std::vector<RecordedRequest> readAll(const std::string& database);

    // The game's report endpoints, each answered with 200 "ok".
    static const std::set<std::string>& reportPaths();

    // Misbehaviour for client tests. A forced status wins over the normal answer of its path;
    // a silent path holds the request open until stop(). Requests are recorded either way.
    void answerWithStatus(const std::string& path, int status);
    void neverAnswer(const std::string& path);

    // The worker threads queue their log lines (the logger belongs to the main thread); this
    // writes them out. stop() calls it too.
    void flushLog();

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    bool record(const httplib::Request& request);
    void serveStats(const httplib::Request& request, httplib::Response& response);
    void serveVersionFile(httplib::Response& response);
    void holdUntilStopped();
    void queueLog(LogLevel level, std::string text);
    bool bind();

    GameServerOptions options_;
    std::unique_ptr<RequestStore> store_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    int listenSocket_ = -1;  // the bound socket, as the library created it

    std::mutex mutex_;  // guards everything below
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, int> forcedStatus_;
    std::set<std::string> silentPaths_;
    std::vector<std::pair<LogLevel, std::string>> pendingLog_;
};

}  // namespace minicade::server
