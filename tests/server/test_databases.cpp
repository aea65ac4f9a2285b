/*
 * Creates one database per TestDatabase object and removes it in the destructor. Names are unique
 * across processes and within one, so tests can run side by side. PostgreSQL databases are created
 * and dropped over the maintenance address, while execute() opens a short connection of its own to
 * the new database. An empty location means that none was created, and callers check for it before
 * anything else.
 */
#include "test_databases.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>

namespace minicade::server::testing {

namespace {

namespace fs = std::filesystem;

// Failing SQL also fails the running test; a failed connection just returns false. CREATE DATABASE
// and DROP DATABASE must each be the only statement in `sql`, as PostgreSQL runs several in one
// string as a transaction and refuses these there.
bool runOnPostgres(const std::string& address, const std::string& sql) {
    PGconn* connection = PQconnectdb(address.c_str());
    bool ok = PQstatus(connection) == CONNECTION_OK;
    if (ok) {
        PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
        PGresult* result = PQexec(connection, sql.c_str());
        ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
        if (!ok) ADD_FAILURE() << sql << ": " << PQerrorMessage(connection);
        PQclear(result);
    }
    // Needed after a failed connection too, since libpq still hands out an object to free.
    PQfinish(connection);
    return ok;
}

// The process id separates test processes, the counter the databases within one. Lower-case
// letters, digits and underscores need no quoting in SQL.
std::string uniqueName() {
    static std::atomic<int> counter{0};
    return "minicade_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
}

}  // namespace

std::string backendName(Backend backend) { return backend == Backend::Sqlite ? "Sqlite" : "Postgres"; }

// The variable goes before the file; an empty value counts as unset in both places.
std::optional<std::string> testPostgresAddress() {
    if (const char* address = std::getenv("MINICADE_TEST_POSTGRES"); address && *address) return std::string(address);
    if (const char* data = std::getenv("MINICADE_DATA_DIR"); data && *data) {
        std::ifstream in(fs::path(data) / "postgres.url");
        std::string address;
        if (std::getline(in, address) && !address.empty()) return address;
    }
    return std::nullopt;
}

TestDatabase::TestDatabase(Backend backend) : backend_(backend), name_(uniqueName()) {
    if (backend == Backend::Sqlite) {
        folder_ = fs::temp_directory_path() / name_;
        // Process ids are reused, so a folder left by a killed run could have this name.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        location_ = (folder_ / "requests.db").string();
        return;
    }
    auto address = testPostgresAddress();
    if (!address) return;
    if (!runOnPostgres(*address, "CREATE DATABASE " + name_)) return;
    // Replaces what follows the last slash: an address ending in "/postgres" then ends in
    // "/minicade_test_4711_0".
    location_ = address->substr(0, address->rfind('/') + 1) + name_;
}

TestDatabase::~TestDatabase() {
    if (backend_ == Backend::Sqlite) {
        // The overload with an error code does not throw, which would end the process in a
        // destructor.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    } else if (!location_.empty()) {
        // PostgreSQL cannot drop the database one is connected to, hence the maintenance address.
        // FORCE ends connections that are still open.
        runOnPostgres(*testPostgresAddress(), "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    }
}

bool TestDatabase::execute(const std::string& sql) const {
    if (backend_ == Backend::Postgres) return runOnPostgres(location_, sql);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(location_.c_str(), &db) == SQLITE_OK;
    char* error = nullptr;
    if (ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (error ? error : "?");
        ok = false;
    }
    sqlite3_free(error);
    sqlite3_close(db);
    return ok;
}

}  // namespace minicade::server::testing
