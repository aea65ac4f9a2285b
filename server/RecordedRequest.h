#pragma once
// One request as the game server stored it.
#include <string>
#include <utility>
#include <vector>

namespace minicade::server {

using QueryParams = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string time;      // received, ISO 8601 UTC with milliseconds: 2024-05-01T12:34:56.789Z
    std::string path;      // decoded path, "/death"
    std::string deviceId;  // the first `id` parameter, empty without one
    std::string target;    // the request target exactly as it arrived, query included
    QueryParams params;    // decoded, in the order they appear in the query
};

// {"time":..,"path":..,"id":..,"target":..,"params":[[key,value],..]} on one line. Bytes that
// are not UTF-8 (a decoded "%FF") are written as U+FFFD rather than failing the line.
std::string toJsonLine(const RecordedRequest& request);

}  // namespace minicade::server
