#pragma once
// A PostgreSQL server of one test's own (tools/test-postgres), for a test that restarts it: the
// shared test server stays up for the tests running beside it.
#include <filesystem>
#include <string>

namespace minicade::server::testing {

class ThrowawayPostgres {
public:
    ThrowawayPostgres();
    ~ThrowawayPostgres();
    ThrowawayPostgres(const ThrowawayPostgres&) = delete;
    ThrowawayPostgres& operator=(const ThrowawayPostgres&) = delete;

    // The maintenance database's address; empty without the postgresql package.
    const std::string& address() const { return address_; }
    // Stops the server as an administrator would and starts it again on the same port.
    bool restart() const;

private:
    bool tool(const std::string& command) const;

    std::filesystem::path state_;
    std::string address_;
};

}  // namespace minicade::server::testing
