#pragma once
// The request store in a PostgreSQL database, shared by any number of server processes. Each
// worker thread borrows a connection of the store's own small pool for one statement. A pooled
// connection the database ended since its last use (a restart) is found when the statement fails
// on it: the pool's idle connections are closed and the statement runs once more on a fresh one,
// so a database restart loses no request that reaches the server afterwards. Texts that came in a request are
// kept as bytes (bytea): a decoded "%00" or "%FF" is stored as it arrived.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/RequestStore.h"

typedef struct pg_conn PGconn;

namespace minicade::server {

class PostgresConnection;

class PostgresRequestStore final : public RequestStore {
public:
    static std::unique_ptr<RequestStore> open(const std::string& location, Mode mode, std::string& error);
    ~PostgresRequestStore() override;
    PostgresRequestStore(const PostgresRequestStore&) = delete;
    PostgresRequestStore& operator=(const PostgresRequestStore&) = delete;

    std::string add(const RecordedRequest& request) override;
    std::vector<RecordedRequest> read(const ReceivedRange& range, std::string& error) override;
    std::optional<ReportCounts> countReports(const std::string& fromDay, const std::string& untilDay,
        std::string& error) override;
    int schemaVersion() const override { return version_; }

private:
    explicit PostgresRequestStore(std::string location) : location_(std::move(location)) {}

    // A connection of the pool, given back by its destructor; null (and `error`) when none opens.
    class Lease;
    enum class Pooled { Allowed, No };
    Lease borrow(std::string& error, Pooled pooled = Pooled::Allowed);
    void giveBack(PGconn* connection);
    void closeIdle();
    // Runs `work` (which returns an error text, empty on success) as the header describes.
    std::string withConnection(const std::function<std::string(PGconn*)>& work);
    std::string upgradeSchema(PGconn* connection);

    std::string location_;
    int version_ = 0;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<PGconn*> idle_;
    int open_ = 0;
};

}  // namespace minicade::server
