// The statistics page over a large store: 100,000 reports a day (a released game's day) for 10
// days (1 million reports) or 100 days (10 million), the page asked for the last 7 or 30 days, on
// each storage backend. The store is filled by the database itself, as the server would have
// stored those reports: every fact the page counts, the indexes built once the rows are in. The
// parameters table, which the page never reads, stays empty.
//
// Each scenario reports:
//   page_ms       counting the range and drawing the page, once the store is open
//   page_peak_mb  how far the process's peak resident memory rose while doing so
//   requests      the requests the page counted: must be the range's days times 100,000
// Arguments: stored days, days on the page.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "server/DayRange.h"
#include "server/RequestStore.h"
#include "server/Stats.h"
#include "server/StatsPage.h"
#include "support/TestPostgres.h"

using namespace minicade;

namespace {

namespace fs = std::filesystem;
// The fill SQL turns a report's number n into its day by dividing by this, and timePage checks the
// page's count against it, so both sides follow one value.
constexpr long long reportsPerDay = 100000;
constexpr const char* firstDay = "2024-01-01";

// The kinds of reports in the proportions of a player's day, by the report's number modulo 10.
constexpr const char* kindsSql =
    "CASE n % 10 WHEN 0 THEN '/init' WHEN 1 THEN '/gameStart' WHEN 2 THEN '/heartbeat' WHEN 3 THEN '/heartbeat' "
    "WHEN 4 THEN '/death' WHEN 5 THEN '/respawn' WHEN 6 THEN '/fetchcoin' WHEN 7 THEN '/trainroom' "
    "WHEN 8 THEN '/trainroom_learn_skill' ELSE '/levelFinished' END";
// The chart label of each kind: three games and a long tail of 150, five versions, the survive
// buckets, four skills of the training room.
constexpr const char* labelSql =
    "CASE n % 10 WHEN 0 THEN '1.0.' || ((n / 10) % 5) "
    "WHEN 1 THEN CASE WHEN (n / 10) % 4 = 0 THEN 'g' || ((n / 40) % 150) WHEN (n / 10) % 4 = 1 THEN 'tiles' "
    "ELSE 'arena' END "
    "WHEN 4 THEN CASE (n / 10) % 8 WHEN 0 THEN 'under 1 min' WHEN 1 THEN '1-2 min' WHEN 2 THEN '2-5 min' "
    "WHEN 3 THEN '5-10 min' WHEN 4 THEN '10-20 min' WHEN 5 THEN '20-30 min' WHEN 6 THEN '30 min and more' "
    "ELSE 'unreadable' END "
    "WHEN 8 THEN CASE (n / 10) % 4 WHEN 0 THEN 'max_hp' WHEN 1 THEN 'attack_speed' WHEN 2 THEN 'fire' "
    "ELSE 'magnet' END ELSE '' END";
// Integer division picks the level, from 1 to 5, and the leading '' || makes it text in both
// databases. Report 28 is of kind 8 and 28 / 10 = 2, so its level is '3'.
constexpr const char* levelSql = "CASE n % 10 WHEN 8 THEN '' || ((n / 10) % 5 + 1) ELSE '' END";
constexpr const char* boughtSql = "CASE n % 10 WHEN 8 THEN (n / 10) % 2 ELSE 0 END";
// 7919 shares no factor with 20000, so any 20,000 consecutive reports name 20,000 different
// devices, and each device sends five reports a day.
constexpr const char* deviceSql = "'dev' || ((n * 7919) % 20000)";

// The peak resident memory since the last reset, in bytes.
long long peakResident() {
    // The kernel gives the figure in kB after the six characters of "VmHWM:". stoll skips the
    // blanks before the number and stops at the unit. Without such a line the result is 0.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    return 0;
}
// Writing 5 sets the kernel's peak back to the memory resident now. The temporary stream closes at
// the end of the statement, so the write has reached the kernel before the next reading.
void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

void timePage(benchmark::State& state, const std::string& location) {
    std::string error;
    auto store = server::openRequestStore(location, server::RequestStore::Mode::ReadOnly, error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int storedDays = static_cast<int>(state.range(0)), pageDays = static_cast<int>(state.range(1));
    // Stepping to the day after, storedDays - 1 times, gives the last filled day: 10 stored days
    // end on 2024-01-10.
    std::string last = firstDay;
    for (int day = 1; day < storedDays; ++day) last = server::DayRange{last, last}.end();
    // The range ends on the last filled day, and its first day then moves forward until no more
    // than pageDays are left. With 10 stored days and a page of 7 it runs from 2024-01-04 to
    // 2024-01-10, all of them filled.
    auto range = server::makeDayRange("", last, error);
    while (range && static_cast<int>(range->days().size()) > pageDays) range->first = server::DayRange{range->first, range->first}.end();
    double pageMs = 0;
    long long counted = 0, peak = 0;
    for (auto _ : state) {
        // The reset comes before the baseline is read. Otherwise an earlier, higher peak, such as
        // that of filling the store, would hide what this page needs.
        resetPeakResident();
        const long long before = peakResident();
        auto began = std::chrono::steady_clock::now();
        auto stats = server::loadStats(*store, *range, error);
        if (!stats) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(server::renderStatsPage(*stats));
        pageMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        peak = peakResident() - before;
        counted = stats->requests;
    }
    state.counters["page_ms"] = pageMs;
    state.counters["page_peak_mb"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    state.counters["requests"] = static_cast<double>(counted);
    // Each filled day holds exactly reportsPerDay rows, so a 7-day page must count 700,000. A page
    // that is fast because it missed rows fails here.
    if (counted != reportsPerDay * pageDays) state.SkipWithError("the page counted a wrong number of requests");
}

// ---- SQLite ----

bool sqliteRun(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok) std::fprintf(stderr, "%s\n", message ? message : "?");
    // The message is allocated by SQLite and has to go back through its own free function, which
    // accepts null when there was no error.
    sqlite3_free(message);
    return ok;
}

// The store's own schema, its indexes dropped while the rows go in and built again after.
bool fillSqlite(const std::string& path, int days) {
    std::string error;
    // Opening for writing is what sets up the tables. The result is tested but not kept, and the
    // rows go in through a separate plain connection.
    if (!server::openRequestStore(path, server::RequestStore::Mode::ReadWrite, error)) return false;
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    std::vector<std::string> indexes;
    // Indexes that SQLite makes itself for key and unique constraints have no SQL text and cannot
    // be dropped, so they are left out. The callback copies each text because the values last only
    // for the call, and returns 0 to go on to the next row.
    sqlite3_exec(db, "SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL",
        [](void* list, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(list)->push_back(values[0]);
            return 0;
        },
        &indexes, nullptr);
    const std::string count = std::to_string(reportsPerDay * days);
    // Report 250,000 gives 250000 / 100000 = 2, so '+2 days' and 2024-01-03.
    const std::string day = "date('" + std::string(firstDay) + "', '+' || (n / " + std::to_string(reportsPerDay) + ") || ' days')";
    bool ok = sqliteRun(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-1000000; BEGIN");
    // "CREATE INDEX " is 13 characters long, and the name runs from there to " ON ". A UNIQUE
    // index would start differently and needs another way of finding its name.
    for (const auto& index : indexes)
        ok = ok && sqliteRun(db, "DROP INDEX " + index.substr(13, index.find(" ON ") - 13));
    // The inner SELECT names the computed values so that the outer one can join them into the
    // target. Report 14 becomes a '/death' of 2024-01-01 by dev10866, labelled '1-2 min', with the
    // target '/death?id=dev10866'.
    ok = ok && sqliteRun(db,
        "INSERT INTO requests (received, path, device_id, target, day, chart_label, chart_level, chart_bought) "
        "WITH RECURSIVE numbers(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM numbers WHERE n + 1 < " + count + ") "
        "SELECT d || 'T12:00:00.000Z', path, device, path || '?id=' || device, d, label, level, bought FROM "
        "(SELECT " + day + " AS d, " + kindsSql + " AS path, " + deviceSql + " AS device, " + labelSql +
        " AS label, " + levelSql + " AS level, " + boughtSql + " AS bought FROM numbers)");
    // Each death is paired with the three skills. One report in ten is a death, which makes 30,000
    // rows a day. This step and the next two read the filled requests table, so they must follow
    // it.
    ok = ok && sqliteRun(db,
        "INSERT INTO held_skills (request_id, day, skill) SELECT id, day, skill FROM requests, "
        "(SELECT 'max_hp' AS skill UNION ALL SELECT 'attack_speed' UNION ALL SELECT 'fire') WHERE path = '/death'");
    ok = ok && sqliteRun(db, "INSERT INTO device_days (day, device_id) SELECT DISTINCT day, device_id FROM requests");
    // Days are written year first, so the smallest text is the earliest day.
    ok = ok && sqliteRun(db, "INSERT INTO devices (device_id, first_day) SELECT device_id, MIN(day) FROM requests GROUP BY device_id");
    for (const auto& index : indexes) ok = ok && sqliteRun(db, index);
    ok = ok && sqliteRun(db, "COMMIT; ANALYZE");
    sqlite3_close(db);
    return ok;
}

void BM_StatsPage_Sqlite(benchmark::State& state) {
    const int days = static_cast<int>(state.range(0));
    // The name carries the stored days alone, so the 7-day and 30-day pages over 100 days share
    // one file. It also outlasts the process: after a change to the fill SQL, delete it to have
    // the store filled anew.
    fs::path file = fs::temp_directory_path() / ("minicade-bench-stats-" + std::to_string(days) + "d.db");
    // A filled store is kept for the next scenario of the same size.
    if (!fs::exists(file)) {
        // The final name appears only once the fill has succeeded, so an interrupted run leaves a
        // ".filling" file, removed here, and never a half-filled store that the exists check would
        // accept.
        fs::path partial = file.string() + ".filling";
        fs::remove(partial);
        if (!fillSqlite(partial.string(), days)) {
            state.SkipWithError("filling the store failed");
            return;
        }
        fs::rename(partial, file);
    }
    timePage(state, file.string());
}

// ---- PostgreSQL ----

bool postgresRun(PGconn* connection, const std::string& sql) {
    PGresult* result = PQexec(connection, sql.c_str());
    // Statements without rows and queries with rows report success differently, so both count. A
    // null result from PQexec reads as an error, and PQclear accepts it.
    bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    if (!ok) std::fprintf(stderr, "%s\n", PQerrorMessage(connection));
    PQclear(result);
    return ok;
}

std::string postgresDay() {
    // A date takes an integer number of days, while n is a bigint here, hence the cast. to_char
    // then gives the same text as SQLite's date().
    return "to_char(DATE '" + std::string(firstDay) + "' + (n / " + std::to_string(reportsPerDay) + ")::integer, 'YYYY-MM-DD')";
}

bool fillPostgres(const std::string& location, int days) {
    std::string error;
    if (!server::openRequestStore(location, server::RequestStore::Mode::ReadWrite, error)) return false;
    PGconn* connection = PQconnectdb(location.c_str());
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
    std::vector<std::string> indexes;
    // Primary key indexes belong to their constraints and DROP INDEX refuses them, so they stay in
    // place during the fill.
    PGresult* found = PQexec(connection,
        "SELECT indexdef, indexname FROM pg_indexes WHERE schemaname = 'public' AND indexname NOT LIKE '%_pkey'");
    for (int row = 0; row < PQntuples(found); ++row) indexes.push_back(PQgetvalue(found, row, 0));
    std::vector<std::string> names;
    for (int row = 0; row < PQntuples(found); ++row) names.push_back(PQgetvalue(found, row, 1));
    PQclear(found);
    // The path, device, target, label, level and skill columns take bytes rather than text:
    // asBytes("path") gives convert_to(path, 'UTF8').
    const std::string bytes = "convert_to(%, 'UTF8')";
    auto asBytes = [&](const std::string& text) { return replaced(bytes, "%", text); };
    // The texts of the kinds and labels are SQLite's, which PostgreSQL reads the same.
    bool ok = true;
    for (const auto& name : names) ok = ok && postgresRun(connection, "DROP INDEX " + name);
    // generate_series includes its upper end, hence the - 1. Its numbers are bigint because n *
    // 7919 passes 79 billion at 10 million reports, far beyond a 32-bit integer.
    ok = ok && postgresRun(connection,
        "INSERT INTO requests (received, path, device_id, target, day, chart_label, chart_level, chart_bought) "
        "SELECT d || 'T12:00:00.000Z', " + asBytes("path") + ", " + asBytes("device") + ", " +
        asBytes("path || '?id=' || device") + ", d, " + asBytes("label") + ", " + asBytes("level") + ", bought FROM "
        "(SELECT " + postgresDay() + " AS d, " + kindsSql + " AS path, " + deviceSql + " AS device, " +
        labelSql + " AS label, " + levelSql + " AS level, " + boughtSql +
        " AS bought FROM generate_series(0::bigint, " + std::to_string(reportsPerDay * days - 1) + ") AS n) AS g");
    ok = ok && postgresRun(connection,
        "INSERT INTO held_skills (request_id, day, skill) SELECT id, day, convert_to(skill, 'UTF8') FROM requests, "
        "(VALUES ('max_hp'), ('attack_speed'), ('fire')) AS s (skill) WHERE path = convert_to('/death', 'UTF8')");
    ok = ok && postgresRun(connection, "INSERT INTO device_days (day, device_id) SELECT DISTINCT day, device_id FROM requests");
    ok = ok && postgresRun(connection,
        "INSERT INTO devices (device_id, first_day) SELECT device_id, MIN(day) FROM requests GROUP BY device_id");
    for (const auto& index : indexes) ok = ok && postgresRun(connection, index);
    // VACUUM cannot run inside a transaction block, so the statements of this fill are sent one by
    // one without a BEGIN.
    ok = ok && postgresRun(connection, "VACUUM ANALYZE");
    PQfinish(connection);
    return ok;
}

void BM_StatsPage_Postgres(benchmark::State& state) {
    const int days = static_cast<int>(state.range(0));
    const std::string name = "minicade_bench_stats_" + std::to_string(days);
    // Reuse lasts for this process, unlike the SQLite file. A name is added only after a
    // successful fill, so a failed one is tried again by the next scenario of that size.
    static std::vector<std::string> filled;
    std::optional<std::string> location;
    if (std::find(filled.begin(), filled.end(), name) == filled.end()) {
        location = testPostgres().freshDatabase(name);
        if (!location) {
            state.SkipWithError("no PostgreSQL server (Debian package postgresql): skipped");
            return;
        }
        if (!fillPostgres(*location, days)) {
            state.SkipWithError("filling the store failed");
            return;
        }
        filled.push_back(name);
    }
    // The address is asked for by name because location stays empty when the database was filled
    // by an earlier scenario.
    timePage(state, testPostgres().databaseAddress(name));
}

}  // namespace

BENCHMARK(BM_StatsPage_Sqlite)->Args({10, 7})->Args({100, 7})->Args({100, 30})->Iterations(1)->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// Wall time matters here because the counting runs in the database server's process, whose
// processor time the benchmark would not see.
BENCHMARK(BM_StatsPage_Postgres)->Args({10, 7})->Args({100, 7})->Args({100, 30})->Iterations(1)->UseRealTime()
    ->Unit(benchmark::kMillisecond);
