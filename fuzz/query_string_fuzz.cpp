// The local server's reading of a request target: path and query split, percent-decoding, and
// the JSON line a stored request is dumped as, which must be JSON whatever bytes were decoded.
#include "FuzzInput.h"
#include "platform/services/Json.h"
#include "server/QueryString.h"
#include "server/RecordedRequest.h"

using namespace minicade;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    std::string_view target = fuzz::text(data, size);
    server::RecordedRequest request;
    request.target = std::string(target);
    request.path = server::percentDecode(target.substr(0, target.find('?')), false);
    request.params = server::parseQuery(target);
    for (const auto& [key, value] : request.params) {
        fuzz::require(key.size() <= target.size() && value.size() <= target.size(), "a decoded text longer than its source");
        if (key == "id" && request.deviceId.empty()) request.deviceId = value;
    }
    fuzz::require(parseJson(server::toJsonLine(request)).has_value(), "a stored request dumped as broken JSON");
    return 0;
}
