#include "server/PostgresRequestStore.h"

#include <libpq-fe.h>

#include <cstdint>

namespace minicade::server {

namespace {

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
};

// One statement parameter: bytes sent as they are (binary), or a text such as a number.
struct Param {
    std::string value;
    bool binary = true;
};

class Result {
public:
    explicit Result(PGresult* result) : result_(result) {}
    ~Result() { PQclear(result_); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    bool ok() const {
        auto status = PQresultStatus(result_);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    int rows() const { return PQntuples(result_); }
    bool isNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }
    std::string bytes(int row, int column) const {
        return std::string(PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column)));
    }
    // A binary bigint: eight bytes, most significant first.
    std::int64_t bigint(int row, int column) const {
        const auto* data = reinterpret_cast<const unsigned char*>(PQgetvalue(result_, row, column));
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value = value << 8 | data[i];
        return static_cast<std::int64_t>(value);
    }

private:
    PGresult* result_;
};

enum class Answer { Text = 0, Binary = 1 };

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

std::string failure(PGconn* connection, const std::string& what) {
    std::string message = PQerrorMessage(connection);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return what + ": " + message;
}

bool exec(PGconn* connection, const char* sql) { return Result(PQexec(connection, sql)).ok(); }

// "INSERT ... RETURNING id" and the parameters in one statement, so a request is stored whole
// or not at all without a transaction's extra round trips.
std::string insertStatement(std::size_t paramCount) {
    std::string sql = "INSERT INTO requests (received, path, device_id, target) VALUES ($1, $2, $3, $4)";
    if (paramCount == 0) return sql;
    sql = "WITH r AS (" + sql +
          " RETURNING id) INSERT INTO request_params (request_id, position, key, value) "
          "SELECT r.id, v.position, v.key, v.value FROM r, (VALUES ";
    for (std::size_t i = 0; i < paramCount; ++i) {
        std::size_t first = 5 + 3 * i;
        sql += (i ? ", ($" : "($") + std::to_string(first) + "::integer, $" + std::to_string(first + 1) +
               "::bytea, $" + std::to_string(first + 2) + "::bytea)";
    }
    return sql + ") AS v (position, key, value)";
}

// 0 for an empty database, 1 for the first schema (which had no version table).
std::string readSchemaVersion(PGconn* connection, int& version) {
    Result tables(PQexec(connection,
        "SELECT to_regclass('schema_version') IS NOT NULL, to_regclass('requests') IS NOT NULL"));
    if (!tables.ok() || tables.rows() != 1) return failure(connection, "cannot read the schema");
    if (tables.bytes(0, 0) != "t") {
        version = tables.bytes(0, 1) == "t" ? 1 : 0;
        return {};
    }
    Result row(PQexec(connection, "SELECT MAX(version) FROM schema_version"));
    if (!row.ok() || row.rows() != 1 || row.isNull(0, 0)) return failure(connection, "cannot read the schema version");
    version = std::stoi(row.bytes(0, 0));
    return {};
}

}  // namespace

class PostgresRequestStore::Lease {
public:
    Lease(PostgresRequestStore* store, PGconn* connection, bool pooled)
        : store_(store), connection_(connection), pooled_(pooled) {}
    Lease(Lease&& other) noexcept : store_(other.store_), connection_(other.connection_), pooled_(other.pooled_) {
        other.connection_ = nullptr;
    }
    Lease& operator=(Lease&&) = delete;
    ~Lease() { release(); }
    PGconn* get() const { return connection_; }
    // Taken from the pool rather than opened for this lease.
    bool pooled() const { return pooled_; }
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
        Lease lease = store->borrow(error);
        if (!lease.get()) return nullptr;
        if (mode == Mode::ReadWrite) {
            error = store->upgradeSchema(lease.get());
        } else {
            error = readSchemaVersion(lease.get(), store->version_);
        }
    }
    if (error.empty() && store->version_ > currentSchemaVersion)
        error = "the database has schema version " + std::to_string(store->version_) + ", newer than this program's " +
                std::to_string(currentSchemaVersion);
    if (!error.empty()) return nullptr;
    return store;
}

PostgresRequestStore::~PostgresRequestStore() {
    for (PGconn* connection : idle_) PQfinish(connection);
}

PostgresRequestStore::Lease PostgresRequestStore::borrow(std::string& error, Pooled pooled) {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [this] { return !idle_.empty() || open_ < maxConnections; });
    if (!idle_.empty() && (pooled == Pooled::Allowed || open_ >= maxConnections)) {
        PGconn* connection = idle_.back();
        idle_.pop_back();
        if (pooled == Pooled::Allowed) return Lease(this, connection, true);
        // A full pool makes room for the fresh connection.
        PQfinish(connection);
        --open_;
    }
    ++open_;
    lock.unlock();
    PGconn* connection = PQconnectdb(location_.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        error = failure(connection, "cannot connect to the database");
        PQfinish(connection);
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
        PQfinish(connection);
        --open_;
    }
    returned_.notify_one();
}

void PostgresRequestStore::closeIdle() {
    std::lock_guard lock(mutex_);
    for (PGconn* connection : idle_) PQfinish(connection);
    open_ -= static_cast<int>(idle_.size());
    idle_.clear();
    returned_.notify_all();
}

std::string PostgresRequestStore::withConnection(const std::function<std::string(PGconn*)>& work) {
    std::string error;
    Lease lease = borrow(error);
    if (!lease.get()) return error;
    error = work(lease.get());
    // Only a connection that was idle in the pool is retried: its statement failed on sending
    // or on the database's farewell, before anything ran. A fresh connection that breaks is a
    // fault of the database itself and answered as one.
    if (error.empty() || !lease.pooled() || PQstatus(lease.get()) != CONNECTION_BAD) return error;
    lease.release();
    // Its idle neighbours were ended by the same restart.
    closeIdle();
    Lease fresh = borrow(error, Pooled::No);
    if (!fresh.get()) return error;
    return work(fresh.get());
}

std::string PostgresRequestStore::upgradeSchema(PGconn* connection) {
    if (!exec(connection, "BEGIN")) return failure(connection, "cannot begin the schema upgrade");
    std::string error;
    Result locked(PQexec(connection, (std::string("SELECT pg_advisory_xact_lock(") + schemaLockKey + ")").c_str()));
    error = locked.ok() ? readSchemaVersion(connection, version_) : failure(connection, "cannot lock the schema");
    for (int next = version_ + 1; error.empty() && next <= currentSchemaVersion; ++next) {
        if (!exec(connection, upgradeSteps[next - 1])) {
            error = failure(connection, "cannot upgrade the schema to version " + std::to_string(next));
            break;
        }
        if (next >= 2 && !Result(run(connection, "UPDATE schema_version SET version = $1::integer",
                                     {{std::to_string(next), false}}, Answer::Text)).ok())
            error = failure(connection, "cannot set the schema version");
        if (error.empty()) version_ = next;
    }
    if (error.empty() && !exec(connection, "COMMIT")) error = failure(connection, "cannot commit the schema");
    if (!error.empty()) exec(connection, "ROLLBACK");
    return error;
}

std::string PostgresRequestStore::add(const RecordedRequest& request) {
    std::vector<Param> params{{request.time}, {request.path}, {request.deviceId}, {request.target}};
    for (std::size_t i = 0; i < request.params.size(); ++i) {
        params.push_back({std::to_string(i), false});
        params.push_back({request.params[i].first});
        params.push_back({request.params[i].second});
    }
    const std::string sql = insertStatement(request.params.size());
    return withConnection([&](PGconn* connection) {
        Result inserted(run(connection, sql, params, Answer::Text));
        return inserted.ok() ? std::string() : failure(connection, "insert request");
    });
}

std::vector<RecordedRequest> PostgresRequestStore::read(const ReceivedRange& range, std::string& error) {
    std::vector<RecordedRequest> requests;
    error = withConnection([&](PGconn* connection) {
        requests.clear();
        Result rows(run(connection,
            "SELECT r.id, r.received, r.path, r.device_id, r.target, p.key, p.value FROM requests r "
            "LEFT JOIN request_params p ON p.request_id = r.id "
            "WHERE r.received >= $1 AND r.received < $2 ORDER BY r.id, p.position",
            {{range.from}, {range.until.empty() ? std::string(unboundedUntil) : range.until}}, Answer::Binary));
        if (!rows.ok()) return failure(connection, "cannot read requests");
        std::int64_t lastId = -1;
        for (int row = 0; row < rows.rows(); ++row) {
            if (rows.bigint(row, 0) != lastId) {
                lastId = rows.bigint(row, 0);
                requests.push_back({rows.bytes(row, 1), rows.bytes(row, 2), rows.bytes(row, 3), rows.bytes(row, 4), {}});
            }
            if (!rows.isNull(row, 5)) requests.back().params.emplace_back(rows.bytes(row, 5), rows.bytes(row, 6));
        }
        return std::string();
    });
    return requests;
}

std::map<std::string, int> PostgresRequestStore::newDevicesPerDay(const std::string& fromDay,
    const std::string& untilDay, std::string& error) {
    std::map<std::string, int> perDay;
    error = withConnection([&](PGconn* connection) {
        Result rows(run(connection,
            "SELECT first_day, COUNT(*) FROM (SELECT MIN(substr(received, 1, 10)) AS first_day FROM requests "
            "WHERE device_id <> ''::bytea GROUP BY device_id) AS f WHERE first_day >= $1 AND first_day < $2 "
            "GROUP BY first_day",
            {{fromDay}, {untilDay.empty() ? std::string(unboundedUntil) : untilDay}}, Answer::Text));
        if (!rows.ok()) return failure(connection, "cannot count new devices");
        for (int row = 0; row < rows.rows(); ++row) perDay[rows.bytes(row, 0)] = std::stoi(rows.bytes(row, 1));
        return std::string();
    });
    return perDay;
}

}  // namespace minicade::server
