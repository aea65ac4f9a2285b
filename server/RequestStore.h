#pragma once
// Where the game server keeps every request it received. Two backends share one schema: a
// SQLite file (or memory) for a developer, and a PostgreSQL database that several server
// processes can write into at once. Every call is safe from the server's worker threads.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/RecordedRequest.h"

namespace minicade::server {

// The schema this build writes. Version 1 had the two request tables alone; version 2 added the
// version table and the indexes the statistics read by; version 3 the facts of each report the
// statistics group (ReportFacts), worked out for the reports already stored when it upgrades.
inline constexpr int currentSchemaVersion = 3;

// Received times are ISO 8601 texts, so a range is a pair of texts compared byte by byte:
// "2024-05-01" to "2024-05-03" holds every time of May 1st and 2nd. Empty means unbounded.
struct ReceivedRange {
    std::string from{};
    std::string until{};  // exclusive
};

// The stored reports of a range of days, grouped by the database: what the statistics page is
// made of. Its size follows the distinct labels reported, never the number of reports.
struct ReportGroup {
    std::string path;  // one of reportGroupPaths()
    std::string label;
    std::string level;
    bool bought = false;
    long long count = 0;
};
struct ReportCounts {
    long long requests = 0;                          // every request of the range
    std::vector<ReportGroup> groups;                 // per day and facts, for the paths the charts show
    std::map<std::string, long long> skillsAtDeath;  // deaths at which each skill was held
    std::map<std::string, int> devicesSeen;          // per day: devices that sent anything
    std::map<std::string, int> newDevices;           // per day: devices whose first report came that day
};
// The paths whose reports the statistics group.
const std::vector<std::string>& reportGroupPaths();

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

    // The reports of the days ("2024-05-01") in [fromDay, untilDay). Devices are counted by
    // their id; requests without one count as requests only. Nullopt and `error` on failure.
    virtual std::optional<ReportCounts> countReports(const std::string& fromDay, const std::string& untilDay,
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
