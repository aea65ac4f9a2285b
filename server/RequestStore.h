#pragma once
// The SQLite file in which the game server keeps every request it received. Safe to use from
// the server's worker threads: each call holds the store's lock for its whole transaction.
#include <mutex>
#include <string>
#include <vector>

#include "server/RecordedRequest.h"

struct sqlite3;

namespace minicade::server {

class RequestStore {
public:
    enum class Mode { ReadWrite, ReadOnly };

    RequestStore() = default;
    ~RequestStore();
    RequestStore(const RequestStore&) = delete;
    RequestStore& operator=(const RequestStore&) = delete;

    // Opens (ReadWrite: creates with its schema if missing) the database at `path`; an empty
    // path is a database in memory. Returns an error text, empty on success.
    std::string open(const std::string& path, Mode mode);
    bool isOpen() const { return db_ != nullptr; }

    // Stores one request with its parameters; returns an error text, empty on success.
    std::string add(const RecordedRequest& request);

    // Every stored request, oldest first. `error` receives the reason when reading fails.
    std::vector<RecordedRequest> all(std::string& error);

private:
    std::string createSchema();
    void close();

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace minicade::server
