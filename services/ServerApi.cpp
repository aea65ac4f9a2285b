/*
 * Builds the request addresses for the game server and sends them as coroutines that wait for the
 * answer and log it. callApi serves the general reports and heartbeat, and obeys the shared
 * networking switch; initApi sends its own address without consulting that switch. Answers go only
 * to the log, so callers learn nothing of a failure.
 */
#include "services/ServerApi.h"

#include "platform/Log.h"
#include "platform/net/HttpPolling.h"
#include "platform/services/Application.h"
#include "platform/services/Device.h"
#include "platform/services/Settings.h"

namespace minicade::Util {

namespace {
bool keptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == ':' || c == ',';
}

// Logs the outcome of a finished request: "<what> return <body>" or "Error: <text>".
void logAnswer(const HttpRequest& r, std::string_view what) {
    if (r.ok()) Log::info("{0} return {1}", what, r.body());
    else Log::error("Error: {0}", r.error());
}
}  // namespace

// Percent-encodes byte by byte, so a character of several UTF-8 bytes becomes several groups: "a
// b" gives "a%20b" and "é" gives "%C3%A9".
std::string encodeQueryText(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned matters: a negative char would make the shift below index before the start of
    // `hex`.
    for (unsigned char c : text) {
        if (keptAsIs(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string reportUrl(std::string_view api, const OrderedStringMap* params) {
    std::string url = Settings::get("server");
    url += api;
    url += "?id=";
    url += encodeQueryText(deviceInfo().id);
    // The id has already opened the query, so each pair can start with "&"; a null `params` leaves
    // the id alone.
    if (params)
        for (auto& [key, value] : *params) {
            url += '&';
            url += encodeQueryText(key);
            url += '=';
            url += encodeQueryText(value);
        }
    return url;
}

std::string initUrl() {
    const DeviceInfo& d = deviceInfo();
    return Settings::get("server") + format("/init?platform={0}&id={1}&dm={2}&dn={3}&dt={4}&os={5}&v={6}",
                                            encodeQueryText(Settings::get("platform")), encodeQueryText(d.id),
                                            encodeQueryText(d.model), encodeQueryText(d.name),
                                            encodeQueryText(d.type), encodeQueryText(d.os),
                                            encodeQueryText(applicationVersion()));
}

std::string versionUrl() {
    return Settings::get("server") + "/version.txt?platform=" + encodeQueryText(Settings::get("platform")) +
           "&id=" + encodeQueryText(deviceInfo().id);
}

namespace {
// Points at a flag owned elsewhere, which must outlive its use here. Later changes of the flag
// take effect without another call, and null means reports are sent.
const bool* gameNetworking = nullptr;
}  // namespace

void networkingSwitch(const bool* enabled) { gameNetworking = enabled; }
const bool* networkingSwitch() { return gameNetworking; }

// Parameters are taken by value because the coroutine outlives the call: `api` is still needed for
// the log line after the wait.
Routine callApi(std::string api, std::optional<OrderedStringMap> params) {
    if (gameNetworking && !*gameNetworking) co_return;
    std::string url = reportUrl(api, params ? &*params : nullptr);
    Log::info("call api {0}", api);
    auto request = httpGet(Engine::current(), std::move(url));
    co_await untilDone(request);
    logAnswer(*request, api);
}

Routine heartbeat(OrderedStringMap params) { return callApi("/heartbeat", std::move(params)); }

Routine initApi() {
    Log::info("initApi");
    auto request = httpGet(Engine::current(), initUrl());
    co_await untilDone(request);
    logAnswer(*request, "initApi");
}

}  // namespace minicade::Util
