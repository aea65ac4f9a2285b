/*
 * Runs an HTTP server on its own thread and stores each GET request, apart from those for /stats,
 * before answering it. start() opens the store, sets up the routes, binds and launches the
 * listening thread; stop() releases held requests, then joins that thread. Handlers run on worker
 * threads, so the forced statuses, silent paths, stopping flag and pending log lines are shared
 * under mutex_. Handlers only queue their log lines; stop() and requests() write them out.
 */
#include "server/GameServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/services/Files.h"
#include "server/DayRange.h"
#include "server/QueryString.h"
#include "server/StatsAccess.h"
#include "server/StatsPage.h"
#include "server/WorkerPool.h"

namespace minicade::server {

namespace {

// A request head that has not arrived by then frees its worker.
constexpr int headReadTimeoutSeconds = 2;
constexpr std::size_t initialWorkers = 8;
constexpr std::size_t maxWorkers = 512;

std::string utcNowIso8601() {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    // strftime returns the length without the terminator, here 19, so the fraction is written over
    // the terminator and the text ends up 24 characters long.
    std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

// The first "id" wins if there are several; without one the request is stored with an empty device
// id.
std::string deviceIdOf(const QueryParams& params) {
    for (const auto& [key, value] : params)
        if (key == "id") return value;
    return {};
}

bool looksLikeVersionRecord(const std::string& text) {
    // The false turns exceptions off: text that is not JSON gives a discarded value, for which
    // is_object() is false.
    auto json = nlohmann::json::parse(text, nullptr, false);
    return json.is_object() && json.contains("version") && json["version"].is_string();
}

}  // namespace

GameServer::GameServer(GameServerOptions options) : options_(std::move(options)) {}

// Destroying a std::thread that is still joinable ends the process, so the thread is joined
// through stop() first.
GameServer::~GameServer() { stop(); }

const std::set<std::string>& GameServer::reportPaths() {
    // Built on the first call and constant afterwards, so workers can read it without the lock.
    static const std::set<std::string> paths{"/init", "/gameStart", "/heartbeat", "/death",
        "/respawn", "/fetchcoin", "/trainroom", "/trainroom_learn_skill", "/revertAction", "/levelFinished"};
    return paths;
}

std::string GameServer::baseUrl() const {
    const std::string& h = options_.host;
    // An IPv6 address contains colons itself and needs brackets to set it apart from the port.
    bool ipv6 = h.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + h + "]" : h) + ":" + std::to_string(port_);
}

bool GameServer::start() {
    if (running()) return true;
    // stop() leaves the store open, so a restart goes on with the same one and requests() still
    // works in between.
    if (!store_) {
        std::string error;
        store_ = openRequestStore(options_.database, RequestStore::Mode::ReadWrite, error);
        if (!store_) {
            Log::error("server: {0}: {1}", printableLocation(options_.database), error);
            return false;
        }
    }
    http_ = std::make_unique<httplib::Server>();
    // The library takes ownership of the pool returned here.
    http_->new_task_queue = [] { return new WorkerPool(initialWorkers, maxWorkers); };
    http_->set_read_timeout(headReadTimeoutSeconds, 0);
    // One request per connection: an idle keep-alive connection holds a worker until its
    // timeout runs out, and stop() waits for every worker.
    http_->set_keep_alive_max_count(1);
    http_->set_payload_max_length(64 * 1024);
    // The library's default is SO_REUSEPORT, which lets a second server bind the same port and
    // silently take half of the requests. SO_REUSEADDR alone still allows a quick restart.
    http_->set_socket_options([this](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Kept for bind(), which calls listen on this socket a second time.
        listenSocket_ = sock;
    });
    http_->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        // Unhandled passes the request on to the routes below. Any other method ends here and is
        // not recorded.
        if (request.method == "GET") return httplib::Server::HandlerResponse::Unhandled;
        response.status = 405;
        response.set_header("Allow", "GET");
        response.set_content("only GET\n", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });
    // Registered first: the statistics are not a report and are not recorded (their query holds the token).
    http_->Get("/stats", [this](const httplib::Request& request, httplib::Response& response) {
        serveStats(request, response);
    });
    // [\s\S] rather than "." so that a path with a decoded line break still reaches the handler.
    http_->Get(R"([\s\S]*)", [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    });
    // bind() fills this through the socket options callback; clearing it keeps the descriptor of
    // an earlier run from being used again.
    listenSocket_ = -1;
    if (!bind()) {
        http_.reset();
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        // Left true from an earlier stop(), this would release held requests at once after a
        // restart.
        stopping_ = false;
    }
    // The thread holds a plain pointer, so http_ must not be reset before the thread is joined.
    thread_ = std::thread([server = http_.get()] { server->listen_after_bind(); });
    // stop() is only heard once the loop runs; waiting here keeps a quick start/stop safe.
    for (int i = 0; i < 5000 && !http_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

bool GameServer::bind() {
    if (options_.port < 0 || options_.port > 65535) {
        Log::error("server: port {0} is out of range", options_.port);
        return false;
    }
    // Port 0 lets the system pick a free port, and port_ then holds the one it picked. Both
    // branches give a negative value on failure.
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(options_.host);
    } else {
        port_ = http_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
    }
    if (port_ < 0) {
        Log::error("server: cannot listen on {0}:{1}", options_.host, options_.port);
        port_ = 0;
        return false;
    }
    // The library listens with a queue of 5 connections: a burst of players connecting at once
    // overflows it and their connection attempts wait a second or more for the retry. Listening
    // again on the bound socket lengthens the queue.
    if (listenSocket_ >= 0 && ::listen(listenSocket_, SOMAXCONN) != 0)
        Log::warning("server: cannot lengthen the queue of waiting connections");
    return true;
}

// The order matters. Held handlers are woken first, because the join waits for the workers they
// occupy; http_ goes only after the join, because the thread uses it; the log is flushed last,
// when no handler can add to it.
void GameServer::stop() {
    if (!running()) return;
    {
        // Changing the flag under the lock means a handler about to sleep cannot miss the
        // notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    http_->stop();
    thread_.join();
    http_.reset();
    flushLog();
}

// Recording comes first, so requests for unknown, silent and forced paths are stored too. After
// that a silent path wins over a forced status, and a forced status over the normal answer.
void GameServer::handle(const httplib::Request& request, httplib::Response& response) {
    if (!record(request)) {
        // The client must count the report as failed; the server itself goes on.
        response.status = 503;
        response.set_content("request not stored\n", "text/plain");
        return;
    }
    // 0 means nothing is forced, so answerWithStatus(path, 0) brings back the normal answer.
    int forced = 0;
    bool silent = false;
    {
        // Both settings are copied and the lock is released before going on: holdUntilStopped()
        // locks the same mutex.
        std::lock_guard lock(mutex_);
        if (auto found = forcedStatus_.find(request.path); found != forcedStatus_.end()) forced = found->second;
        silent = silentPaths_.count(request.path) > 0;
    }
    if (silent) {
        holdUntilStopped();
        response.status = 503;
        return;
    }
    if (forced != 0) {
        response.status = forced;
        response.set_content("forced status\n", "text/plain");
    } else if (request.path == "/version.txt") {
        serveVersionFile(response);
    } else if (reportPaths().count(request.path)) {
        response.set_content("ok", "text/plain");
    } else {
        response.status = 404;
        response.set_content("not found\n", "text/plain");
    }
}

bool GameServer::record(const httplib::Request& request) {
    RecordedRequest entry;
    entry.time = utcNowIso8601();
    entry.path = request.path;
    entry.target = request.target;
    // Parsed from the target, which still has the query; the path does not.
    entry.params = parseQuery(request.target);
    entry.deviceId = deviceIdOf(entry.params);
    std::string error = store_->add(entry);
    if (error.empty()) return true;
    queueLog(LogLevel::Error, "server: request " + request.target + " not stored: " + error);
    return false;
}

void GameServer::serveVersionFile(httplib::Response& response) {
    FileRead read = options_.versionFile.empty() ? FileRead{} : readBoundedFile(options_.versionFile, fileKinds::versionRecord);
    // No bytes and no error means there is no file, or none is configured, and gives 404. No bytes
    // with an error gives 500.
    if (!read.bytes && read.error.empty()) {
        response.status = 404;
        response.set_content("no version record\n", "text/plain");
        return;
    }
    if (!read.bytes) {
        queueLog(LogLevel::Error, "server: cannot serve the version record: " + read.error);
        response.status = 500;
        response.set_content("version record unreadable\n", "text/plain");
        return;
    }
    // Served as it stands, so a client can be tested against a broken record too.
    if (!looksLikeVersionRecord(*read.bytes))
        queueLog(LogLevel::Warning, "server: " + options_.versionFile + " is not a version record (JSON with a \"version\" text)");
    response.set_content(*read.bytes, "application/json");
}

void GameServer::holdUntilStopped() {
    std::unique_lock lock(mutex_);
    // The flag is tested before sleeping and after each wake-up, so a request arriving during the
    // stop returns at once and a spurious wake-up does not release one early.
    stopped_.wait(lock, [this] { return stopping_; });
}

void GameServer::answerWithStatus(const std::string& path, int status) {
    std::lock_guard lock(mutex_);
    // Takes effect from the next request, even while the server runs; a second call for the same
    // path replaces the status.
    forcedStatus_[path] = status;
}

void GameServer::neverAnswer(const std::string& path) {
    std::lock_guard lock(mutex_);
    silentPaths_.insert(path);
}

void GameServer::queueLog(LogLevel level, std::string text) {
    std::lock_guard lock(mutex_);
    pendingLog_.emplace_back(level, std::move(text));
}

void GameServer::flushLog() {
    std::vector<std::pair<LogLevel, std::string>> lines;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short: the lines are written after it is released, so handlers
        // do not wait for log output.
        lines.swap(pendingLog_);
    }
    for (auto& [level, text] : lines) Log::write(level, text);
}

void GameServer::serveStats(const httplib::Request& request, httplib::Response& response) {
    // Set before any return so that refusals carry these headers too. The token may be in the
    // address, which must not reach caches or other sites.
    response.set_header("Cache-Control", "no-store");
    response.set_header("Referrer-Policy", "no-referrer");
    // With no token configured the answer is the same 404 as for an unknown path, and nothing is
    // compared with an empty token.
    if (options_.statsToken.empty()) {
        response.status = 404;
        response.set_content("not found\n", "text/plain");
        return;
    }
    std::string token = presentedToken(request.get_header_value("Authorization"), request.get_param_value("token"));
    if (!statsTokenMatches(token, options_.statsToken)) {
        queueLog(LogLevel::Warning, "server: /stats refused: " + std::string(token.empty() ? "no token" : "wrong token"));
        response.status = 401;
        response.set_header("WWW-Authenticate", "Bearer");
        response.set_content("statistics token needed\n", "text/plain");
        return;
    }
    std::string error;
    // Absent parameters arrive as empty texts and take the defaults: with neither given, the range
    // is 30 days ending today.
    auto range = makeDayRange(request.get_param_value("from"), request.get_param_value("to"), error);
    if (!range) {
        response.status = 400;
        response.set_content(error + "\n", "text/plain");
        return;
    }
    auto stats = loadStats(*store_, *range, error);
    if (!stats) {
        queueLog(LogLevel::Error, "server: statistics not read: " + error);
        response.status = 503;
        response.set_content("statistics not available\n", "text/plain");
        return;
    }
    // Allows inline styles and nothing else, so a script that got into the page would not run.
    response.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
    response.set_content(renderStatsPage(*stats), "text/html; charset=utf-8");
}

std::vector<RecordedRequest> GameServer::requests() {
    // Lines queued by handlers come out ahead of an error from the read below.
    flushLog();
    if (!store_) return {};
    std::string error;
    auto all = store_->all(error);
    if (!error.empty()) Log::error("server: {0}", error);
    return all;
}

std::vector<RecordedRequest> GameServer::readAll(const std::string& database) {
    // Only a file location can be checked for existence; a Postgres one goes straight to opening.
    if (!isPostgresLocation(database) && (database.empty() || !std::filesystem::exists(database))) {
        Log::error("server: no request database at '{0}'", database);
        return {};
    }
    std::string error;
    auto store = openRequestStore(database, RequestStore::Mode::ReadOnly, error);
    std::vector<RecordedRequest> all;
    if (store) all = store->all(error);
    // Reports a failure to open or to read, since both write to the same text.
    if (!error.empty()) Log::error("server: {0}: {1}", printableLocation(database), error);
    return all;
}

}  // namespace minicade::server
