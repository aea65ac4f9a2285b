#pragma once
// The request store in a SQLite file, or in memory for tests and a quick look. One connection,
// one lock: each call holds it for its whole transaction.
#include <memory>
#include <mutex>

#include "server/RequestStore.h"

struct sqlite3;

namespace minicade::server {

class SqliteRequestStore final : public RequestStore {
public:
    static std::unique_ptr<RequestStore> open(const std::string& path, Mode mode, std::string& error);
    ~SqliteRequestStore() override;
    SqliteRequestStore(const SqliteRequestStore&) = delete;
    SqliteRequestStore& operator=(const SqliteRequestStore&) = delete;

    std::string add(const RecordedRequest& request) override;
    std::vector<RecordedRequest> read(const ReceivedRange& range, std::string& error) override;
    std::map<std::string, int> newDevicesPerDay(const std::string& fromDay, const std::string& untilDay,
        std::string& error) override;
    int schemaVersion() const override { return version_; }

private:
    explicit SqliteRequestStore(sqlite3* db) : db_(db) {}
    std::string upgradeSchema();
    std::string readSchemaVersion(int& version);

    sqlite3* db_ = nullptr;
    int version_ = 0;
    std::mutex mutex_;
};

}  // namespace minicade::server
