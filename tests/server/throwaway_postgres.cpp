/*
 * Has the tools/test-postgres script start, restart and stop a server, and reads its address from
 * a state file named after this process; after a failed start the address stays empty.
 */
#include "throwaway_postgres.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace minicade::server::testing {

ThrowawayPostgres::ThrowawayPostgres()
    : state_(std::filesystem::temp_directory_path() / ("minicade-own-postgres-" + std::to_string(::getpid()))) {
    if (!tool("start")) return;
    std::ifstream in(state_);
    std::getline(in, address_);
}

// Also runs when the start failed.
ThrowawayPostgres::~ThrowawayPostgres() { tool("stop"); }

bool ThrowawayPostgres::restart() const { return tool("restart"); }

bool ThrowawayPostgres::tool(const std::string& command) const {
    const std::string script = std::string(MINICADE_SOURCE_DIR) + "/tools/test-postgres";
    return std::system((script + " " + command + " " + state_.string() + " >/dev/null").c_str()) == 0;
}

}  // namespace minicade::server::testing
