#pragma once
// Reading what the local game server recorded: the requests to one path, one decoded parameter.
#include <string>
#include <vector>

#include "server/GameServer.h"

namespace minicade::testsupport {

inline std::vector<server::RecordedRequest> requestsTo(server::GameServer& server, const std::string& path) {
    std::vector<server::RecordedRequest> out;
    for (auto& r : server.requests())
        if (r.path == path) out.push_back(r);
    return out;
}

inline std::string param(const server::RecordedRequest& r, const std::string& key) {
    for (auto& [k, v] : r.params)
        if (k == key) return v;
    return "<missing>";
}

}  // namespace minicade::testsupport
