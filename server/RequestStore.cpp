#include "server/RequestStore.h"

#include <sqlite3.h>

#include <map>

namespace minicade::server {

namespace {

constexpr const char* schema = R"sql(
CREATE TABLE IF NOT EXISTS requests (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    received  TEXT NOT NULL,
    path      TEXT NOT NULL,
    device_id TEXT NOT NULL,
    target    TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS request_params (
    request_id INTEGER NOT NULL REFERENCES requests(id),
    position   INTEGER NOT NULL,
    key        TEXT NOT NULL,
    value      TEXT NOT NULL,
    PRIMARY KEY (request_id, position)
);
)sql";

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

    // Binds bytes with their length, so a decoded "%00" is kept whole.
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, sqlite3_int64 value) { sqlite3_bind_int64(stmt_, index, value); }

    std::string text(int column) const {
        auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    sqlite3_int64 integer(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string lastError(sqlite3* db, const std::string& what) { return what + ": " + sqlite3_errmsg(db); }

}  // namespace

RequestStore::~RequestStore() { close(); }

void RequestStore::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

std::string RequestStore::open(const std::string& path, Mode mode) {
    std::lock_guard lock(mutex_);
    close();
    int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const std::string name = path.empty() ? ":memory:" : path;
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string error = db_ ? lastError(db_, "cannot open " + name) : "cannot open " + name;
        close();
        return error;
    }
    // The dump may read while a running server writes.
    sqlite3_busy_timeout(db_, 2000);
    if (mode == Mode::ReadOnly) return {};
    std::string error = createSchema();
    if (!error.empty()) close();
    return error;
}

std::string RequestStore::createSchema() {
    if (sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return lastError(db_, "cannot create the request tables");
    return {};
}

std::string RequestStore::add(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    if (!db_) return "request store is not open";
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return lastError(db_, "begin");

    auto rollback = [&](const std::string& what) {
        std::string error = lastError(db_, what);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return error;
    };

    Statement insert(db_, "INSERT INTO requests (received, path, device_id, target) VALUES (?1, ?2, ?3, ?4)");
    if (!insert.valid()) return rollback("prepare request insert");
    insert.bind(1, request.time);
    insert.bind(2, request.path);
    insert.bind(3, request.deviceId);
    insert.bind(4, request.target);
    if (sqlite3_step(insert.get()) != SQLITE_DONE) return rollback("insert request");
    sqlite3_int64 id = sqlite3_last_insert_rowid(db_);

    Statement param(db_, "INSERT INTO request_params (request_id, position, key, value) VALUES (?1, ?2, ?3, ?4)");
    if (!param.valid()) return rollback("prepare parameter insert");
    for (std::size_t i = 0; i < request.params.size(); ++i) {
        sqlite3_reset(param.get());
        param.bind(1, id);
        param.bind(2, static_cast<sqlite3_int64>(i));
        param.bind(3, request.params[i].first);
        param.bind(4, request.params[i].second);
        if (sqlite3_step(param.get()) != SQLITE_DONE) return rollback("insert parameter");
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return rollback("commit");
    return {};
}

std::vector<RecordedRequest> RequestStore::all(std::string& error) {
    std::lock_guard lock(mutex_);
    error.clear();
    std::vector<RecordedRequest> requests;
    if (!db_) {
        error = "request store is not open";
        return requests;
    }
    std::map<sqlite3_int64, std::size_t> indexById;
    Statement rows(db_, "SELECT id, received, path, device_id, target FROM requests ORDER BY id");
    if (!rows.valid()) {
        error = lastError(db_, "cannot read requests");
        return requests;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        indexById[rows.integer(0)] = requests.size();
        requests.push_back({rows.text(1), rows.text(2), rows.text(3), rows.text(4), {}});
    }
    if (step != SQLITE_DONE) {
        error = lastError(db_, "cannot read requests");
        return {};
    }

    Statement params(db_, "SELECT request_id, key, value FROM request_params ORDER BY request_id, position");
    if (!params.valid()) {
        error = lastError(db_, "cannot read request parameters");
        return {};
    }
    while ((step = sqlite3_step(params.get())) == SQLITE_ROW) {
        auto owner = indexById.find(params.integer(0));
        if (owner != indexById.end()) requests[owner->second].params.emplace_back(params.text(1), params.text(2));
    }
    if (step != SQLITE_DONE) {
        error = lastError(db_, "cannot read request parameters");
        return {};
    }
    return requests;
}

}  // namespace minicade::server
