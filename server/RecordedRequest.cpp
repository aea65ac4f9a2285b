/*
 * Turns a stored request into JSON whose keys keep the order in which they are set.
 */
#include "server/RecordedRequest.h"

#include "platform/services/Json.h"

namespace minicade::server {

std::string toJsonLine(const RecordedRequest& request) {
    // Created as an array, so that a request without parameters gives [] and not null.
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const auto& [key, value] : request.params) params.push_back({key, value});
    nlohmann::ordered_json line;
    line["time"] = request.time;
    line["path"] = request.path;
    line["id"] = request.deviceId;
    line["target"] = request.target;
    line["params"] = std::move(params);
    return dumpJson(line, -1, JsonCharacters::Utf8);
}

}  // namespace minicade::server
