#include "server/RecordedRequest.h"

#include <nlohmann/json.hpp>

namespace minicade::server {

std::string toJsonLine(const RecordedRequest& request) {
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const auto& [key, value] : request.params) params.push_back({key, value});
    nlohmann::ordered_json line;
    line["time"] = request.time;
    line["path"] = request.path;
    line["id"] = request.deviceId;
    line["target"] = request.target;
    line["params"] = std::move(params);
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace minicade::server
