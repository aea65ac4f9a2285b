/*
 * Stores requests in PostgreSQL through libpq, each with the facts derived from it, and reads and
 * counts them back. open() upgrades the schema, or just reads its version when not opened for
 * writing, before it hands out a store. add(), read() and countReports() give withConnection() a
 * callback, which runs on a connection borrowed through a Lease and runs again if a pooled one
 * turns out dead. The mutex guards idle_ and open_; version_ is set during open() and only read
 * afterwards. Statements number their parameters by position, so callers must fill the lists in
 * the same order.
 */
#include "server/PostgresRequestStore.h"

#include <libpq-fe.h>

#include <cstdint>

#include "server/ReportFacts.h"

namespace minicade::server {

namespace {

// The limit is per store and counts lent connections as well as idle ones; a further borrower
// waits.
constexpr int maxConnections = 16;
// Taken for the schema upgrade, so that servers starting at once upgrade the database once.
constexpr const char* schemaLockKey = "727270";
// Later than any received time, which all begin with a digit.
constexpr const char* unboundedUntil = "~";

// Each step takes the schema from the version before it to its own number. Received times sort
// byte by byte whatever the database's locale is, as the ranges of the statistics expect.
constexpr const char* upgradeSteps[currentSchemaVersion] = {
    R"sql(
CREATE TABLE IF NOT EXISTS requests (
    id        BIGSERIAL PRIMARY KEY,
    received  TEXT COLLATE "C" NOT NULL,
    path      BYTEA NOT NULL,
    device_id BYTEA NOT NULL,
    target    BYTEA NOT NULL
);
CREATE TABLE IF NOT EXISTS request_params (
    request_id BIGINT NOT NULL REFERENCES requests(id),
    position   INTEGER NOT NULL,
    key        BYTEA NOT NULL,
    value      BYTEA NOT NULL,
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
ALTER TABLE requests ADD COLUMN day TEXT COLLATE "C" NOT NULL DEFAULT '';
ALTER TABLE requests ADD COLUMN chart_label BYTEA NOT NULL DEFAULT ''::bytea;
ALTER TABLE requests ADD COLUMN chart_level BYTEA NOT NULL DEFAULT ''::bytea;
ALTER TABLE requests ADD COLUMN chart_bought INTEGER NOT NULL DEFAULT 0;
CREATE TABLE held_skills (
    request_id BIGINT NOT NULL REFERENCES requests(id),
    day        TEXT COLLATE "C" NOT NULL,
    skill      BYTEA NOT NULL,
    PRIMARY KEY (request_id, skill)
);
CREATE TABLE devices (device_id BYTEA PRIMARY KEY, first_day TEXT COLLATE "C" NOT NULL);
CREATE TABLE device_days (day TEXT COLLATE "C" NOT NULL, device_id BYTEA NOT NULL, PRIMARY KEY (day, device_id));
CREATE INDEX requests_by_day ON requests (day);
CREATE INDEX requests_by_kind ON requests (path, day, chart_label, chart_level, chart_bought);
CREATE INDEX held_skills_by_day ON held_skills (day, skill);
CREATE INDEX devices_by_first_day ON devices (first_day);
)sql",
};

// Reports already stored are given their facts in batches of this many.
constexpr int factsBatch = 5000;

// One statement parameter: bytes sent as they are (binary), or a text such as a number.
struct Param {
    std::string value;
    // Numbers go as text and are cast in the SQL, since a binary integer would need the exact
    // width and byte order of its type.
    bool binary = true;
};

// Owns one PGresult and clears it at the end of its scope; copying is off so that it is cleared
// once. A null result from libpq reads as not ok.
class Result {
public:
    explicit Result(PGresult* result) : result_(result) {}
    ~Result() { PQclear(result_); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    // Commands without rows and queries with rows succeed under different codes.
    bool ok() const {
        auto status = PQresultStatus(result_);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    int rows() const { return PQntuples(result_); }
    bool isNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }
    // The length comes from libpq and not from a terminating zero, so zero bytes inside a value
    // survive. A null column gives an empty string, so callers ask isNull() where the difference
    // counts.
    std::string bytes(int row, int column) const {
        return std::string(PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column)));
    }
    // A binary bigint: eight bytes, most significant first.
    std::int64_t bigint(int row, int column) const {
        const auto* data = reinterpret_cast<const unsigned char*>(PQgetvalue(result_, row, column));
        // Eight bytes are read whatever the column holds, so the SQL must deliver a bigint in a
        // binary answer. Six zero bytes followed by 01 02 give 1 * 256 + 2 = 258. The shifts are
        // unsigned; the final cast restores the sign.
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value = value << 8 | data[i];
        return static_cast<std::int64_t>(value);
    }

private:
    PGresult* result_;
};

// The values are libpq's format codes; one choice holds for all columns of an answer.
enum class Answer { Text = 0, Binary = 1 };

// Sends the values apart from the SQL, so none needs quoting. The arrays point into `params`,
// which must stay unchanged during the call. No types are passed, so the database infers them from
// the columns or from casts such as $1::bigint. The caller owns the result and wraps it in a
// Result.
PGresult* run(PGconn* connection, const std::string& sql, const std::vector<Param>& params, Answer answer) {
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const auto& param : params) {
        values.push_back(param.value.c_str());
        lengths.push_back(static_cast<int>(param.value.size()));
        formats.push_back(param.binary ? 1 : 0);
    }
    return PQexecParams(connection, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
        lengths.data(), formats.data(), static_cast<int>(answer));
}

// Takes the connection's latest error, so it must be called before another statement on that
// connection replaces the message. libpq ends its messages with a line break, which is cut off
// here.
std::string failure(PGconn* connection, const std::string& what) {
    std::string message = PQerrorMessage(connection);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return what + ": " + message;
}

// PQexec() accepts several statements in one string, which PQexecParams() does not; the upgrade
// steps need that.
bool exec(PGconn* connection, const char* sql) { return Result(PQexec(connection, sql)).ok(); }

// The facts of a request kept outside its own row, as the data-modifying parts of one statement
// whose part "r" names the request's id: its device, its day among the device's days, the
// skills it held. `device` and `day` are the statement's parameters of those; the skills take
// the parameters from `firstSkill` on.
std::string factTableParts(int device, int day, int firstSkill, std::size_t skillCount) {
    const std::string d = "$" + std::to_string(device) + "::bytea", t = "$" + std::to_string(day) + "::text";
    // Begins with a comma because it continues the list after "WITH r AS (...)". PostgreSQL
    // completes data-modifying parts even when nothing reads them. A known device's first day only
    // moves back: stored as 2024-05-03, it is changed by a report of 2024-05-01 but not by one of
    // 2024-05-04. An empty device id adds no row to either table.
    std::string sql = ", f AS (INSERT INTO devices (device_id, first_day) SELECT " + d + ", " + t + " WHERE " + d +
                      " <> ''::bytea ON CONFLICT (device_id) DO UPDATE SET first_day = excluded.first_day "
                      "WHERE excluded.first_day < devices.first_day), "
                      "s AS (INSERT INTO device_days (day, device_id) SELECT " + t + ", " + d + " WHERE " + d +
                      " <> ''::bytea ON CONFLICT DO NOTHING)";
    // An empty VALUES list is not valid SQL, so without skills this part is left out.
    if (skillCount == 0) return sql;
    // The id has to come from "r", since the parts of one statement do not see each other's new
    // rows in the tables. With `firstSkill` 15 and two skills the list is ($15::bytea),
    // ($16::bytea). The skills of one request must differ, as (request_id, skill) is the primary
    // key.
    sql += ", h AS (INSERT INTO held_skills (request_id, day, skill) SELECT r.id, " + t + ", v.skill FROM r, (VALUES ";
    for (std::size_t i = 0; i < skillCount; ++i)
        sql += (i ? ", ($" : "($") + std::to_string(firstSkill + static_cast<int>(i)) + "::bytea)";
    return sql + ") AS v (skill))";
}

// The request, its parameters and its facts in one statement, so that a request is stored whole
// or not at all without a transaction's extra round trips.
std::string insertStatement(std::size_t paramCount, std::size_t skillCount) {
    std::string sql =
        "WITH r AS (INSERT INTO requests (received, path, device_id, target, day, chart_label, chart_level, "
        "chart_bought) VALUES ($1, $2, $3, $4, $5, $6, $7, $8::integer) RETURNING id)";
    // $1 to $8 are the request's own columns. With two parameters and one skill, $9 to $14 hold
    // position, key and value twice, and the skill is 9 + 3 * 2 = $15.
    const int firstParam = 9;
    sql += factTableParts(3, 5, firstParam + 3 * static_cast<int>(paramCount), skillCount);
    // WITH needs a main statement after its parts, even when there are no parameters to insert.
    if (paramCount == 0) return sql + " SELECT 1";
    sql += " INSERT INTO request_params (request_id, position, key, value) SELECT r.id, v.position, v.key, v.value "
           "FROM r, (VALUES ";
    for (std::size_t i = 0; i < paramCount; ++i) {
        std::size_t first = firstParam + 3 * i;
        sql += (i ? ", ($" : "($") + std::to_string(first) + "::integer, $" + std::to_string(first + 1) +
               "::bytea, $" + std::to_string(first + 2) + "::bytea)";
    }
    return sql + ") AS v (position, key, value)";
}

// The facts of a request stored before they were kept: $1 its id, $2 its device.
std::string backfillStatement(std::size_t skillCount) {
    return "WITH r AS (UPDATE requests SET day = $3, chart_label = $4, chart_level = $5, chart_bought = $6::integer "
           "WHERE id = $1::bigint RETURNING id)" +
           factTableParts(2, 3, 7, skillCount) + " SELECT 1";
}

// The order day, label, level, bought matches $5 to $8 of insertStatement() and $3 to $6 of
// backfillStatement().
std::vector<Param> factParams(const ReportFacts& facts) {
    return {{facts.day}, {facts.label}, {facts.level}, {facts.bought ? "1" : "0", false}};
}

// Rows of (id, received, path, device_id, target, key, value) in binary, a request's parameters
// in order.
void collectRequests(const Result& rows, std::vector<RecordedRequest>& requests, std::vector<std::int64_t>& ids) {
    // A new request starts where the id changes, so the rows must be sorted by id. Two rows with
    // id 7 and one with id 8 give two requests, the first with two parameters.
    for (int row = 0; row < rows.rows(); ++row) {
        if (ids.empty() || rows.bigint(row, 0) != ids.back()) {
            ids.push_back(rows.bigint(row, 0));
            requests.push_back({rows.bytes(row, 1), rows.bytes(row, 2), rows.bytes(row, 3), rows.bytes(row, 4), {}});
        }
        // The LEFT JOIN gives a request without parameters a single row with a null key; the
        // request is kept with an empty list.
        if (!rows.isNull(row, 5)) requests.back().params.emplace_back(rows.bytes(row, 5), rows.bytes(row, 6));
    }
}

std::string backfillFacts(PGconn* connection) {
    // Each round takes the ids above the last one seen, and an empty round ends the loop: 12000
    // reports make rounds of 5000, 5000 and 2000, then the empty one. The LIMIT sits in the inner
    // SELECT so that it counts requests and not joined rows; otherwise a batch could end in the
    // middle of a request's parameters.
    for (std::int64_t after = 0;;) {
        Result rows(run(connection,
            "SELECT r.id, r.received, r.path, r.device_id, r.target, p.key, p.value FROM requests r "
            "LEFT JOIN request_params p ON p.request_id = r.id WHERE r.id IN "
            "(SELECT id FROM requests WHERE id > $1::bigint ORDER BY id LIMIT $2::integer) ORDER BY r.id, p.position",
            {{std::to_string(after), false}, {std::to_string(factsBatch), false}}, Answer::Binary));
        if (!rows.ok()) return failure(connection, "cannot read the stored reports");
        std::vector<RecordedRequest> requests;
        std::vector<std::int64_t> ids;
        collectRequests(rows, requests, ids);
        if (ids.empty()) return {};
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const ReportFacts facts = factsOf(requests[i]);
            std::vector<Param> params{{std::to_string(ids[i]), false}, {requests[i].deviceId}};
            for (auto& param : factParams(facts)) params.push_back(std::move(param));
            for (const auto& skill : facts.skills) params.push_back({skill});
            if (!Result(run(connection, backfillStatement(facts.skills.size()), params, Answer::Text)).ok())
                return failure(connection, "cannot keep the facts of a stored report");
        }
        after = ids.back();
    }
}

// 0 for an empty database, 1 for the first schema (which had no version table).
std::string readSchemaVersion(PGconn* connection, int& version) {
    // to_regclass() gives null for a missing table instead of an error, which would abort the
    // transaction of upgradeSchema().
    Result tables(PQexec(connection,
        "SELECT to_regclass('schema_version') IS NOT NULL, to_regclass('requests') IS NOT NULL"));
    if (!tables.ok() || tables.rows() != 1) return failure(connection, "cannot read the schema");
    if (tables.bytes(0, 0) != "t") {
        version = tables.bytes(0, 1) == "t" ? 1 : 0;
        return {};
    }
    Result row(PQexec(connection, "SELECT MAX(version) FROM schema_version"));
    // MAX over an empty table still returns one row, holding null, which std::stoi could not read.
    if (!row.ok() || row.rows() != 1 || row.isNull(0, 0)) return failure(connection, "cannot read the schema version");
    version = std::stoi(row.bytes(0, 0));
    return {};
}

}  // namespace

// Holds one connection for the length of a call. It keeps a plain pointer to the store, so it must
// end before the store does.
class PostgresRequestStore::Lease {
public:
    Lease(PostgresRequestStore* store, PGconn* connection, bool pooled)
        : store_(store), connection_(connection), pooled_(pooled) {}
    // The source is emptied so that the connection is given back once.
    Lease(Lease&& other) noexcept : store_(other.store_), connection_(other.connection_), pooled_(other.pooled_) {
        other.connection_ = nullptr;
    }
    Lease& operator=(Lease&&) = delete;
    ~Lease() { release(); }
    PGconn* get() const { return connection_; }
    // Taken from the pool rather than opened for this lease.
    bool pooled() const { return pooled_; }
    // Can be called ahead of the destructor, which then finds null and does nothing.
    void release() {
        if (connection_) store_->giveBack(connection_);
        connection_ = nullptr;
    }

private:
    PostgresRequestStore* store_;
    PGconn* connection_;
    bool pooled_;
};

std::unique_ptr<RequestStore> PostgresRequestStore::open(const std::string& location, Mode mode, std::string& error) {
    std::unique_ptr<PostgresRequestStore> store(new PostgresRequestStore(location));
    {
        // The lease ends with this block, so the connection is back with the store before the
        // checks below can drop it.
        Lease lease = store->borrow(error);
        if (!lease.get()) return nullptr;
        if (mode == Mode::ReadWrite) {
            error = store->upgradeSchema(lease.get());
        } else {
            error = readSchemaVersion(lease.get(), store->version_);
        }
    }
    // Applies in both modes: upgradeSchema() finds no step to run on a newer schema and reports no
    // error itself.
    if (error.empty() && store->version_ > currentSchemaVersion)
        error = "the database has schema version " + std::to_string(store->version_) + ", newer than this program's " +
                std::to_string(currentSchemaVersion);
    if (!error.empty()) return nullptr;
    return store;
}

// Only idle connections are closed here, so no lease may still be out.
PostgresRequestStore::~PostgresRequestStore() {
    for (PGconn* connection : idle_) PQfinish(connection);
}

PostgresRequestStore::Lease PostgresRequestStore::borrow(std::string& error, Pooled pooled) {
    std::unique_lock lock(mutex_);
    // open_ counts idle and lent connections and those just being opened. The wait ends when there
    // is one to take or a slot to open one in.
    returned_.wait(lock, [this] { return !idle_.empty() || open_ < maxConnections; });
    // With Pooled::No an idle connection is touched only at the limit: with 16 open and one idle,
    // that one is closed, open_ falls to 15 and returns to 16 for the fresh one.
    if (!idle_.empty() && (pooled == Pooled::Allowed || open_ >= maxConnections)) {
        PGconn* connection = idle_.back();
        idle_.pop_back();
        if (pooled == Pooled::Allowed) return Lease(this, connection, true);
        // A full pool makes room for the fresh connection.
        PQfinish(connection);
        --open_;
    }
    // The slot is taken before the lock is let go. Connecting can take long and must not block
    // other threads, yet they must not pass the limit meanwhile.
    ++open_;
    lock.unlock();
    PGconn* connection = PQconnectdb(location_.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        error = failure(connection, "cannot connect to the database");
        PQfinish(connection);
        // The slot goes back and a waiter may try in turn; otherwise each failed attempt would
        // shrink the pool for good.
        lock.lock();
        --open_;
        returned_.notify_one();
        return Lease(this, nullptr, false);
    }
    // The server's notices ("already exists, skipping") are not ours to print.
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
    return Lease(this, connection, false);
}

void PostgresRequestStore::giveBack(PGconn* connection) {
    std::lock_guard lock(mutex_);
    // A connection that broke (the database restarted) is dropped; the next call opens a new one.
    if (PQstatus(connection) == CONNECTION_OK && PQtransactionStatus(connection) == PQTRANS_IDLE) {
        idle_.push_back(connection);
    } else {
        // A connection left inside a transaction ends here too, since its next borrower's
        // statements would become part of that transaction.
        PQfinish(connection);
        --open_;
    }
    // Either way one waiter can go on, with the idle connection or the freed slot.
    returned_.notify_one();
}

void PostgresRequestStore::closeIdle() {
    std::lock_guard lock(mutex_);
    for (PGconn* connection : idle_) PQfinish(connection);
    // Lent connections stay counted: with 16 open and 5 idle, open_ becomes 11. Several slots can
    // come free at once, so all waiters are woken.
    open_ -= static_cast<int>(idle_.size());
    idle_.clear();
    returned_.notify_all();
}

// `work` can run twice, so it must reset whatever it collects before filling it.
std::string PostgresRequestStore::withConnection(const std::function<std::string(PGconn*)>& work) {
    std::string error;
    Lease lease = borrow(error);
    if (!lease.get()) return error;
    error = work(lease.get());
    // Only a connection that was idle in the pool is retried: its statement failed on sending
    // or on the database's farewell, before anything ran. A fresh connection that breaks is a
    // fault of the database itself and answered as one.
    if (error.empty() || !lease.pooled() || PQstatus(lease.get()) != CONNECTION_BAD) return error;
    // Given back before the next borrow: in a full pool, threads that each kept a slot while
    // waiting for another could wait forever. giveBack() sees the broken state and closes the
    // connection.
    lease.release();
    // Its idle neighbours were ended by the same restart.
    closeIdle();
    Lease fresh = borrow(error, Pooled::No);
    if (!fresh.get()) return error;
    return work(fresh.get());
}

// All steps share one transaction, and PostgreSQL undoes CREATE and ALTER as well, so a failed
// step leaves the schema as it was. From version 1 the loop runs upgradeSteps[1] and then
// upgradeSteps[2]; at the current version it runs nothing.
std::string PostgresRequestStore::upgradeSchema(PGconn* connection) {
    if (!exec(connection, "BEGIN")) return failure(connection, "cannot begin the schema upgrade");
    std::string error;
    Result locked(PQexec(connection, (std::string("SELECT pg_advisory_xact_lock(") + schemaLockKey + ")").c_str()));
    // The version is read once the lock is held, so a server that had to wait sees the steps the
    // other one committed and skips them. The end of the transaction frees the lock.
    error = locked.ok() ? readSchemaVersion(connection, version_) : failure(connection, "cannot lock the schema");
    for (int next = version_ + 1; error.empty() && next <= currentSchemaVersion; ++next) {
        if (!exec(connection, upgradeSteps[next - 1])) {
            error = failure(connection, "cannot upgrade the schema to version " + std::to_string(next));
            break;
        }
        // Step 3 has just created the places for the facts. Filling them belongs to the same
        // transaction, or a database at version 3 could lack the facts of its older reports.
        if (next == 3) error = backfillFacts(connection);
        if (!error.empty()) break;
        // The version table arrives with step 2, which inserts 1 and has it raised here; step 1
        // has nowhere to record its number.
        if (next >= 2 && !Result(run(connection, "UPDATE schema_version SET version = $1::integer",
                                     {{std::to_string(next), false}}, Answer::Text)).ok())
            error = failure(connection, "cannot set the schema version");
        if (error.empty()) version_ = next;
    }
    if (error.empty() && !exec(connection, "COMMIT")) error = failure(connection, "cannot commit the schema");
    // The result is not needed: if this fails, giveBack() drops a connection that is broken or
    // still in a transaction.
    if (!error.empty()) exec(connection, "ROLLBACK");
    return error;
}

std::string PostgresRequestStore::add(const RecordedRequest& request) {
    const ReportFacts facts = factsOf(request);
    std::vector<Param> params{{request.time}, {request.path}, {request.deviceId}, {request.target}};
    for (auto& param : factParams(facts)) params.push_back(std::move(param));
    // The position is stored because table rows have no order of their own; read() sorts by it to
    // restore the order of the query.
    for (std::size_t i = 0; i < request.params.size(); ++i) {
        params.push_back({std::to_string(i), false});
        params.push_back({request.params[i].first});
        params.push_back({request.params[i].second});
    }
    for (const auto& skill : facts.skills) params.push_back({skill});
    const std::string sql = insertStatement(request.params.size(), facts.skills.size());
    return withConnection([&](PGconn* connection) {
        Result inserted(run(connection, sql, params, Answer::Text));
        return inserted.ok() ? std::string() : failure(connection, "insert request");
    });
}

std::vector<RecordedRequest> PostgresRequestStore::read(const ReceivedRange& range, std::string& error) {
    std::vector<RecordedRequest> requests;
    error = withConnection([&](PGconn* connection) {
        // Starts empty on each run, as withConnection() may repeat it.
        requests.clear();
        // `from` is included and `until` is not, so adjoining ranges share no request. Requests
        // come back by id, whatever their received times are.
        Result rows(run(connection,
            "SELECT r.id, r.received, r.path, r.device_id, r.target, p.key, p.value FROM requests r "
            "LEFT JOIN request_params p ON p.request_id = r.id "
            "WHERE r.received >= $1 AND r.received < $2 ORDER BY r.id, p.position",
            {{range.from}, {range.until.empty() ? std::string(unboundedUntil) : range.until}}, Answer::Binary));
        if (!rows.ok()) return failure(connection, "cannot read requests");
        std::vector<std::int64_t> ids;
        collectRequests(rows, requests, ids);
        return std::string();
    });
    return requests;
}

std::optional<ReportCounts> PostgresRequestStore::countReports(const std::string& fromDay,
    const std::string& untilDay, std::string& error) {
    // Only a store not opened for writing can get here with an older schema, which lacks the
    // columns and tables counted below.
    if (version_ < 3) {
        error = "the database has schema version " + std::to_string(version_) +
                "; the statistics need version 3, which the server writes when it starts on the database";
        return std::nullopt;
    }
    const std::string until = untilDay.empty() ? std::string(unboundedUntil) : untilDay;
    ReportCounts counts;
    // Every count comes back as a binary bigint, every label as its bytes.
    auto query = [&](PGconn* connection, const char* sql, const std::string& path, auto take) {
        // `fromDay` is counted and `untilDay` is not. Without a path the third parameter is left
        // out, since PostgreSQL refuses more parameters than the statement names.
        std::vector<Param> params{{fromDay}, {until}};
        if (!path.empty()) params.push_back({path});
        Result rows(run(connection, sql, params, Answer::Binary));
        if (!rows.ok()) return false;
        for (int row = 0; row < rows.rows(); ++row) take(rows, row);
        return true;
    };
    error = withConnection([&](PGconn* connection) {
        // A repeated run must not add to the groups and sums of the one before.
        counts = {};
        // After a failure `ok` keeps the later queries from running, so the message read at the
        // end is still that of the failed one.
        bool ok = query(connection, "SELECT COUNT(*) FROM requests WHERE day >= $1 AND day < $2", "",
            [&](const Result& rows, int row) { counts.requests = rows.bigint(row, 0); });
        // The groups are split by day but do not carry it: a label reported on three days gives
        // three entries, to be summed for a total.
        for (const auto& path : reportGroupPaths())
            ok = ok && query(connection,
                           "SELECT chart_label, chart_level, chart_bought::bigint, COUNT(*) FROM requests WHERE "
                           "day >= $1 AND day < $2 AND path = $3 GROUP BY day, chart_label, chart_level, chart_bought",
                           path, [&](const Result& rows, int row) {
                               counts.groups.push_back({path, rows.bytes(row, 0), rows.bytes(row, 1),
                                   rows.bigint(row, 2) != 0, rows.bigint(row, 3)});
                           });
        ok = ok && query(connection,
                       "SELECT skill, COUNT(*) FROM held_skills WHERE day >= $1 AND day < $2 GROUP BY skill", "",
                       [&](const Result& rows, int row) { counts.skillsAtDeath[rows.bytes(row, 0)] += rows.bigint(row, 1); });
        // device_days holds one row per device and day, so a device that sent three requests on a
        // day counts once.
        ok = ok && query(connection,
                       "SELECT day, COUNT(*) FROM device_days WHERE day >= $1 AND day < $2 GROUP BY day", "",
                       [&](const Result& rows, int row) {
                           counts.devicesSeen[rows.bytes(row, 0)] = static_cast<int>(rows.bigint(row, 1));
                       });
        // A device has one row here and is therefore new on a single day, the earliest one known
        // for it.
        ok = ok && query(connection,
                       "SELECT first_day, COUNT(*) FROM devices WHERE first_day >= $1 AND first_day < $2 "
                       "GROUP BY first_day", "",
                       [&](const Result& rows, int row) {
                           counts.newDevices[rows.bytes(row, 0)] = static_cast<int>(rows.bigint(row, 1));
                       });
        return ok ? std::string() : failure(connection, "cannot count the reports");
    });
    if (!error.empty()) return std::nullopt;
    return counts;
}

}  // namespace minicade::server
