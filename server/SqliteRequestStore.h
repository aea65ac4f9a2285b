#pragma once
// The request store in a SQLite file, or in memory for tests and a quick look. One connection,
// one lock: each call holds it for its whole transaction. The file is watched: once it is removed
// or replaced under the running server, nothing more is written into the old one, so no request
// is acknowledged into a file nobody can open again.
#include <sys/types.h>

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
    std::optional<ReportCounts> countReports(const std::string& fromDay, const std::string& untilDay,
        std::string& error) override;
    int schemaVersion() const override { return version_; }

private:
    // Device and inode of the file the connection opened.
    struct FileIdentity {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const FileIdentity&) const = default;
    };

    SqliteRequestStore(std::string path, Mode mode) : path_(std::move(path)), mode_(mode) {}
    std::string connect();
    void disconnect();
    // Empty while the connection's file is still the one at the path; reconnects to a file
    // put in its place. Called with the lock held.
    std::string checkFile();
    std::string fileChange() const;
    std::string upgradeSchema();
    // Gives the reports stored before version 3 their facts, inside the upgrade's transaction.
    bool backfillFacts();
    std::string readSchemaVersion(int& version);

    std::string path_;
    Mode mode_;
    FileIdentity identity_{};
    sqlite3* db_ = nullptr;
    int version_ = 0;
    std::mutex mutex_;
};

}  // namespace minicade::server
