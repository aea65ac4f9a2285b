#include "server/SqliteRequestStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "server/ReportFacts.h"

namespace minicade::server {

namespace {

// Each step takes the schema from the version before it to its own number.
constexpr const char* upgradeSteps[currentSchemaVersion] = {
    R"sql(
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
)sql",
    R"sql(
CREATE TABLE schema_version (version INTEGER NOT NULL);
INSERT INTO schema_version (version) VALUES (1);
CREATE INDEX requests_by_received ON requests (received);
CREATE INDEX requests_by_device ON requests (device_id, received);
)sql",
    R"sql(
ALTER TABLE requests ADD COLUMN day TEXT NOT NULL DEFAULT '';
ALTER TABLE requests ADD COLUMN chart_label TEXT NOT NULL DEFAULT '';
ALTER TABLE requests ADD COLUMN chart_level TEXT NOT NULL DEFAULT '';
ALTER TABLE requests ADD COLUMN chart_bought INTEGER NOT NULL DEFAULT 0;
CREATE TABLE held_skills (
    request_id INTEGER NOT NULL REFERENCES requests(id),
    day        TEXT NOT NULL,
    skill      TEXT NOT NULL,
    PRIMARY KEY (request_id, skill)
);
CREATE TABLE devices (device_id TEXT PRIMARY KEY, first_day TEXT NOT NULL);
CREATE TABLE device_days (day TEXT NOT NULL, device_id TEXT NOT NULL, PRIMARY KEY (day, device_id));
CREATE INDEX requests_by_day ON requests (day);
CREATE INDEX requests_by_kind ON requests (path, day, chart_label, chart_level, chart_bought);
CREATE INDEX held_skills_by_day ON held_skills (day, skill);
CREATE INDEX devices_by_first_day ON devices (first_day);
)sql",
};

// Reports already stored are given their facts in batches of this many.
constexpr int factsBatch = 5000;

// Later than any received time, which all begin with a digit.
constexpr const char* unboundedUntil = "~";

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return stmt_ != nullptr; }
    int step() { return sqlite3_step(stmt_); }
    void reset() { sqlite3_reset(stmt_); }

    // Binds bytes with their length, so a decoded "%00" is kept whole.
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, sqlite3_int64 value) { sqlite3_bind_int64(stmt_, index, value); }

    bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string text(int column) const {
        auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    sqlite3_int64 integer(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string lastError(sqlite3* db, const std::string& what) { return what + ": " + sqlite3_errmsg(db); }

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The rollback journal needs no memory shared with other processes. The write-ahead log maps a
// shared file, and a fault on that file (truncated, on a full or read-only volume) ends the whole
// process with SIGBUS instead of failing one request. A database left in that mode by an older
// server is changed back, which needs it to be the only connection.
std::string useRollbackJournal(sqlite3* db, const std::string& name) {
    Statement mode(db, "PRAGMA journal_mode=TRUNCATE");
    if (!mode.valid() || mode.step() != SQLITE_ROW) return lastError(db, "cannot set the journal mode of " + name);
    if (mode.text(0) != "truncate")
        return name + " stays in journal mode " + mode.text(0) + " while another process has it open; stop it first";
    return {};
}

// Rows of (id, received, path, device_id, target, key, value), a request's parameters in order;
// false when reading fails.
bool collectRequests(Statement& rows, std::vector<RecordedRequest>& requests, std::vector<sqlite3_int64>& ids) {
    int step = SQLITE_ROW;
    while ((step = rows.step()) == SQLITE_ROW) {
        if (ids.empty() || rows.integer(0) != ids.back()) {
            ids.push_back(rows.integer(0));
            requests.push_back({rows.text(1), rows.text(2), rows.text(3), rows.text(4), {}});
        }
        if (!rows.isNull(5)) requests.back().params.emplace_back(rows.text(5), rows.text(6));
    }
    return step == SQLITE_DONE;
}

// The facts of a stored request kept outside its own row: its device and the skills it held.
bool addFactTables(sqlite3* db, sqlite3_int64 id, const std::string& deviceId, const ReportFacts& facts) {
    if (!deviceId.empty()) {
        Statement first(db,
            "INSERT INTO devices (device_id, first_day) VALUES (?1, ?2) ON CONFLICT (device_id) "
            "DO UPDATE SET first_day = excluded.first_day WHERE excluded.first_day < devices.first_day");
        Statement seen(db, "INSERT OR IGNORE INTO device_days (day, device_id) VALUES (?2, ?1)");
        for (Statement* statement : {&first, &seen}) {
            if (!statement->valid()) return false;
            statement->bind(1, deviceId);
            statement->bind(2, facts.day);
            if (statement->step() != SQLITE_DONE) return false;
        }
    }
    Statement skill(db, "INSERT OR IGNORE INTO held_skills (request_id, day, skill) VALUES (?1, ?2, ?3)");
    if (!skill.valid()) return false;
    for (const auto& name : facts.skills) {
        skill.reset();
        skill.bind(1, id);
        skill.bind(2, facts.day);
        skill.bind(3, name);
        if (skill.step() != SQLITE_DONE) return false;
    }
    return true;
}

// Runs a query of text parameters and hands each row to `take`; false when it fails.
template <class Take>
bool eachRow(sqlite3* db, const char* sql, const std::vector<std::string>& params, Take take) {
    Statement rows(db, sql);
    if (!rows.valid()) return false;
    for (std::size_t i = 0; i < params.size(); ++i) rows.bind(static_cast<int>(i + 1), params[i]);
    int step = SQLITE_ROW;
    while ((step = rows.step()) == SQLITE_ROW) take(rows);
    return step == SQLITE_DONE;
}

bool tableExists(sqlite3* db, const char* name) {
    Statement query(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    if (!query.valid()) return false;
    query.bind(1, std::string(name));
    return query.step() == SQLITE_ROW;
}

}  // namespace

std::unique_ptr<RequestStore> SqliteRequestStore::open(const std::string& path, Mode mode, std::string& error) {
    std::unique_ptr<SqliteRequestStore> store(new SqliteRequestStore(path, mode));
    error = store->connect();
    if (!error.empty()) return nullptr;
    return store;
}

SqliteRequestStore::~SqliteRequestStore() { disconnect(); }

std::string SqliteRequestStore::connect() {
    int flags = mode_ == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    flags |= SQLITE_OPEN_FULLMUTEX;
    const std::string name = path_.empty() ? ":memory:" : path_;
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string error = db_ ? lastError(db_, "cannot open " + name) : "cannot open " + name;
        disconnect();
        return error;
    }
    struct stat file {};
    if (!path_.empty() && ::stat(path_.c_str(), &file) == 0) identity_ = {file.st_dev, file.st_ino};
    // A second server process or a dump may hold the lock for a moment.
    sqlite3_busy_timeout(db_, 2000);
    std::string error;
    if (mode_ == Mode::ReadWrite && !path_.empty()) error = useRollbackJournal(db_, name);
    if (error.empty()) error = mode_ == Mode::ReadWrite ? upgradeSchema() : readSchemaVersion(version_);
    if (error.empty() && version_ > currentSchemaVersion)
        error = name + " has schema version " + std::to_string(version_) + ", newer than this program's " +
                std::to_string(currentSchemaVersion);
    if (!error.empty()) disconnect();
    return error;
}

void SqliteRequestStore::disconnect() {
    sqlite3_close(db_);
    db_ = nullptr;
}

std::string SqliteRequestStore::fileChange() const {
    if (path_.empty()) return {};
    struct stat file {};
    if (::stat(path_.c_str(), &file) != 0) {
        if (errno == ENOENT) return path_ + " was removed while the server ran";
        return "cannot check " + path_ + ": " + std::strerror(errno);
    }
    if (FileIdentity{file.st_dev, file.st_ino} != identity_) return path_ + " was replaced while the server ran";
    return {};
}

std::string SqliteRequestStore::checkFile() {
    std::string change = fileChange();
    if (change.empty() && db_) return {};
    // A removed file is not created again: the reports before it would be missing from the new
    // one without anybody noticing. A file put in its place is the database from now on.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) return change.empty() ? path_ + " is missing" : change;
    disconnect();
    std::string error = connect();
    return error.empty() ? std::string() : change + "; reopening it failed: " + error;
}

std::string SqliteRequestStore::readSchemaVersion(int& version) {
    version = 0;
    if (tableExists(db_, "schema_version")) {
        Statement query(db_, "SELECT MAX(version) FROM schema_version");
        if (!query.valid() || query.step() != SQLITE_ROW) return lastError(db_, "cannot read the schema version");
        version = static_cast<int>(query.integer(0));
    } else if (tableExists(db_, "requests")) {
        version = 1;
    }
    return {};
}

std::string SqliteRequestStore::upgradeSchema() {
    // IMMEDIATE takes the write lock first, so two servers starting on one file upgrade it once.
    if (!exec(db_, "BEGIN IMMEDIATE")) return lastError(db_, "cannot lock the schema");
    std::string error = readSchemaVersion(version_);
    for (int next = version_ + 1; error.empty() && next <= currentSchemaVersion; ++next) {
        if (!exec(db_, upgradeSteps[next - 1])) {
            error = lastError(db_, "cannot upgrade the schema to version " + std::to_string(next));
            break;
        }
        if (next == 3 && !backfillFacts()) {
            error = lastError(db_, "cannot work out the facts of the stored reports");
            break;
        }
        if (next >= 2) {
            Statement update(db_, "UPDATE schema_version SET version = ?1");
            update.bind(1, static_cast<sqlite3_int64>(next));
            if (!update.valid() || update.step() != SQLITE_DONE) error = lastError(db_, "cannot set the schema version");
        }
        if (error.empty()) version_ = next;
    }
    if (error.empty() && !exec(db_, "COMMIT")) error = lastError(db_, "cannot commit the schema");
    if (!error.empty()) exec(db_, "ROLLBACK");
    return error;
}

std::string SqliteRequestStore::add(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    if (std::string error = checkFile(); !error.empty()) return error;
    if (!exec(db_, "BEGIN")) return lastError(db_, "begin");
    auto rollback = [&](const std::string& what) {
        std::string error = lastError(db_, what);
        exec(db_, "ROLLBACK");
        return error;
    };

    Statement insert(db_,
        "INSERT INTO requests (received, path, device_id, target, day, chart_label, chart_level, chart_bought) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    if (!insert.valid()) return rollback("prepare request insert");
    const ReportFacts facts = factsOf(request);
    insert.bind(1, request.time);
    insert.bind(2, request.path);
    insert.bind(3, request.deviceId);
    insert.bind(4, request.target);
    insert.bind(5, facts.day);
    insert.bind(6, facts.label);
    insert.bind(7, facts.level);
    insert.bind(8, static_cast<sqlite3_int64>(facts.bought));
    if (insert.step() != SQLITE_DONE) return rollback("insert request");
    sqlite3_int64 id = sqlite3_last_insert_rowid(db_);
    if (!addFactTables(db_, id, request.deviceId, facts)) return rollback("insert the facts of the request");

    Statement param(db_, "INSERT INTO request_params (request_id, position, key, value) VALUES (?1, ?2, ?3, ?4)");
    if (!param.valid()) return rollback("prepare parameter insert");
    for (std::size_t i = 0; i < request.params.size(); ++i) {
        param.reset();
        param.bind(1, id);
        param.bind(2, static_cast<sqlite3_int64>(i));
        param.bind(3, request.params[i].first);
        param.bind(4, request.params[i].second);
        if (param.step() != SQLITE_DONE) return rollback("insert parameter");
    }
    if (!exec(db_, "COMMIT")) return rollback("commit");
    // Removed while this request was written: it went into a file nobody can open any more.
    if (std::string change = fileChange(); !change.empty()) return change;
    return {};
}

std::vector<RecordedRequest> SqliteRequestStore::read(const ReceivedRange& range, std::string& error) {
    std::lock_guard lock(mutex_);
    error = mode_ == Mode::ReadWrite ? checkFile() : std::string();
    std::vector<RecordedRequest> requests;
    if (!error.empty()) return requests;
    Statement rows(db_,
        "SELECT r.id, r.received, r.path, r.device_id, r.target, p.key, p.value FROM requests r "
        "LEFT JOIN request_params p ON p.request_id = r.id "
        "WHERE r.received >= ?1 AND r.received < ?2 ORDER BY r.id, p.position");
    if (!rows.valid()) {
        error = lastError(db_, "cannot read requests");
        return requests;
    }
    rows.bind(1, range.from);
    rows.bind(2, range.until.empty() ? std::string(unboundedUntil) : range.until);
    std::vector<sqlite3_int64> ids;
    if (!collectRequests(rows, requests, ids)) {
        error = lastError(db_, "cannot read requests");
        return {};
    }
    return requests;
}

bool SqliteRequestStore::backfillFacts() {
    for (sqlite3_int64 after = 0;;) {
        Statement rows(db_,
            "SELECT r.id, r.received, r.path, r.device_id, r.target, p.key, p.value FROM requests r "
            "LEFT JOIN request_params p ON p.request_id = r.id "
            "WHERE r.id IN (SELECT id FROM requests WHERE id > ?1 ORDER BY id LIMIT ?2) ORDER BY r.id, p.position");
        if (!rows.valid()) return false;
        rows.bind(1, after);
        rows.bind(2, static_cast<sqlite3_int64>(factsBatch));
        std::vector<RecordedRequest> requests;
        std::vector<sqlite3_int64> ids;
        if (!collectRequests(rows, requests, ids)) return false;
        if (ids.empty()) return true;
        Statement update(db_,
            "UPDATE requests SET day = ?2, chart_label = ?3, chart_level = ?4, chart_bought = ?5 WHERE id = ?1");
        if (!update.valid()) return false;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const ReportFacts facts = factsOf(requests[i]);
            update.reset();
            update.bind(1, ids[i]);
            update.bind(2, facts.day);
            update.bind(3, facts.label);
            update.bind(4, facts.level);
            update.bind(5, static_cast<sqlite3_int64>(facts.bought));
            if (update.step() != SQLITE_DONE || !addFactTables(db_, ids[i], requests[i].deviceId, facts)) return false;
        }
        after = ids.back();
    }
}

std::optional<ReportCounts> SqliteRequestStore::countReports(const std::string& fromDay,
    const std::string& untilDay, std::string& error) {
    std::lock_guard lock(mutex_);
    error = mode_ == Mode::ReadWrite ? checkFile() : std::string();
    if (!error.empty()) return std::nullopt;
    if (version_ < 3) {
        error = "the database has schema version " + std::to_string(version_) +
                "; the statistics need version 3, which the server writes when it starts on the database";
        return std::nullopt;
    }
    const std::string until = untilDay.empty() ? std::string(unboundedUntil) : untilDay;
    ReportCounts counts;
    bool ok = eachRow(db_, "SELECT COUNT(*) FROM requests WHERE day >= ?1 AND day < ?2", {fromDay, until},
        [&](Statement& row) { counts.requests = row.integer(0); });
    // Grouped by day first, the order of the index, so that the database counts as it reads.
    for (const auto& path : reportGroupPaths())
        ok = ok && eachRow(db_,
                       "SELECT chart_label, chart_level, chart_bought, COUNT(*) FROM requests WHERE path = ?1 AND "
                       "day >= ?2 AND day < ?3 GROUP BY day, chart_label, chart_level, chart_bought",
                       {path, fromDay, until}, [&](Statement& row) {
                           counts.groups.push_back({path, row.text(0), row.text(1), row.integer(2) != 0, row.integer(3)});
                       });
    ok = ok && eachRow(db_, "SELECT skill, COUNT(*) FROM held_skills WHERE day >= ?1 AND day < ?2 GROUP BY day, skill",
                   {fromDay, until}, [&](Statement& row) { counts.skillsAtDeath[row.text(0)] += row.integer(1); });
    ok = ok && eachRow(db_, "SELECT day, COUNT(*) FROM device_days WHERE day >= ?1 AND day < ?2 GROUP BY day",
                   {fromDay, until}, [&](Statement& row) { counts.devicesSeen[row.text(0)] = static_cast<int>(row.integer(1)); });
    ok = ok && eachRow(db_,
                   "SELECT first_day, COUNT(*) FROM devices WHERE first_day >= ?1 AND first_day < ?2 GROUP BY first_day",
                   {fromDay, until}, [&](Statement& row) { counts.newDevices[row.text(0)] = static_cast<int>(row.integer(1)); });
    if (!ok) {
        error = lastError(db_, "cannot count the reports");
        return std::nullopt;
    }
    return counts;
}

}  // namespace minicade::server
