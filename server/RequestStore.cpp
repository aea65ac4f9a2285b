#include "server/RequestStore.h"

#include <regex>

#include "server/PostgresRequestStore.h"
#include "server/SqliteRequestStore.h"

namespace minicade::server {

const std::vector<std::string>& reportGroupPaths() {
    static const std::vector<std::string> paths{"/gameStart", "/init", "/death", "/trainroom_learn_skill",
        "/respawn", "/fetchcoin", "/revertAction"};
    return paths;
}

bool isPostgresLocation(const std::string& location) {
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

std::string printableLocation(const std::string& location) {
    if (!isPostgresLocation(location)) return location;
    // The password of "scheme://user:password@host" and of a "password=..." parameter.
    static const std::regex userInfoPassword(R"(^(postgres(?:ql)?://[^:/@?#]*):[^@/?#]*@)");
    static const std::regex passwordParameter(R"(([?&]password=)[^&]*)", std::regex::icase);
    std::string shown = std::regex_replace(location, userInfoPassword, "$1:***@");
    return std::regex_replace(shown, passwordParameter, "$1***");
}

std::unique_ptr<RequestStore> openRequestStore(const std::string& location, RequestStore::Mode mode,
    std::string& error) {
    if (isPostgresLocation(location)) return PostgresRequestStore::open(location, mode, error);
    return SqliteRequestStore::open(location, mode, error);
}

}  // namespace minicade::server
