#pragma once
// Fresh, empty databases for the store tests, one per test: a SQLite file in a scratch folder,
// or a new database in the test PostgreSQL server that tools/test-postgres started (its address
// is in $MINICADE_TEST_POSTGRES, or in the file postgres.url of $MINICADE_DATA_DIR, where ctest's
// fixture puts it). Removed again when the test ends.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace minicade::server::testing {

enum class Backend { Sqlite, Postgres };
std::string backendName(Backend backend);
inline void PrintTo(Backend backend, std::ostream* out) { *out << backendName(backend); }

// The address of the test PostgreSQL server's maintenance database; nullopt when none runs.
std::optional<std::string> testPostgresAddress();

class TestDatabase {
public:
    // Skips the running test (GTEST_SKIP by the caller) when `location()` comes back empty.
    explicit TestDatabase(Backend backend);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& location() const { return location_; }
    // SQL run straight on the database, outside the store (for old schemas and broken tables).
    bool execute(const std::string& sql) const;

private:
    Backend backend_;
    std::filesystem::path folder_;
    std::string name_;
    std::string location_;
};

}  // namespace minicade::server::testing
