#pragma once
// Where the game server keeps every request it received. Two backends share one schema: a
// SQLite file (or memory) for a developer, and a PostgreSQL database that several server
// processes can write into at once. Every call is safe from the server's worker threads.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/RecordedRequest.h"

namespace minicade::server {

// The schema this build writes. Version 1 had the two request tables alone; version 2 added the
// version table and the indexes the statistics read by.
inline constexpr int currentSchemaVersion = 2;

// Received times are ISO 8601 texts, so a range is a pair of texts compared byte by byte:
// "2024-05-01" to "2024-05-03" holds every time of May 1st and 2nd. Empty means unbounded.
struct ReceivedRange {
    std::string from{};
    std::string until{};  // exclusive
};

class RequestStore {
public:
    enum class Mode { ReadWrite, ReadOnly };

    virtual ~RequestStore() = default;

    // Stores one request with its parameters in one transaction; returns an error text, empty
    // on success. A failure stores nothing.
    virtual std::string add(const RecordedRequest& request) = 0;

    // The requests received in `range`, oldest first. `error` receives the reason when reading fails.
    virtual std::vector<RecordedRequest> read(const ReceivedRange& range, std::string& error) = 0;
    std::vector<RecordedRequest> all(std::string& error) { return read({}, error); }

    // For each day ("2024-05-01") in [fromDay, untilDay) the number of devices first seen that
    // day, over everything ever stored. Requests without a device id do not count.
    virtual std::map<std::string, int> newDevicesPerDay(const std::string& fromDay, const std::string& untilDay,
        std::string& error) = 0;

    // The schema version of the opened database.
    virtual int schemaVersion() const = 0;
};

// "postgresql://..." and "postgres://..." name a PostgreSQL database, anything else a SQLite
// file ("" a database in memory). ReadWrite creates or upgrades the schema; ReadOnly never
// writes. Null (and `error`) when the store cannot be opened.
std::unique_ptr<RequestStore> openRequestStore(const std::string& location, RequestStore::Mode mode,
    std::string& error);
bool isPostgresLocation(const std::string& location);
// The location as it may be logged: a password in a connection address becomes "***".
std::string printableLocation(const std::string& location);

}  // namespace minicade::server
