/*
 * Fetches the version record, keeps it and announces it when it sorts after the installed version;
 * the record's address is judged only later, when startUpdate is asked to open it. The start step
 * starts device registration and the version check as separate routines, so neither waits for the
 * other's end.
 */
#include "online/AutoUpgrader.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "services/ServerApi.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/net/HttpPolling.h"
#include "platform/services/Application.h"
#include "platform/services/Settings.h"

namespace minicade {

namespace {

std::string lowered(std::string_view s) {
    std::string out(s);
    // The character goes through unsigned char because tolower is undefined for negative values.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// "scheme://authority" of an address, lower-cased; empty without "://".
std::string originOf(std::string_view url) {
    auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    auto end = url.find_first_of("/?#", scheme + 3);
    // Without a path, query or fragment, end is npos and substr takes the whole address.
    return lowered(url.substr(0, end));
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A server body as it may stand in one log line.
std::string loggable(std::string_view body) {
    // Control characters become spaces, so a body with line breaks cannot spread over several log
    // lines.
    std::string out;
    for (char c : body.substr(0, 300)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? ' ' : c;
    if (body.size() > 300) out += "...";
    return out;
}

}  // namespace

bool upgradeAddressAllowed(std::string_view url) {
    std::string origin = originOf(url);
    if (startsWith(origin, "https://")) return true;
    if (!startsWith(origin, "http://")) return false;
    std::string server = originOf(Settings::get("server"));
    // The whole origins must match, port included; a prefix test would also accept a longer host
    // name that begins like the server's. If the configured server is not plain http itself, every
    // http address is refused.
    return startsWith(server, "http://") && origin == server;
}

void AutoUpgrader::onStart() {
    startRoutine(Util::initApi());
    startRoutine(getLatestVersion());
}

void AutoUpgrader::checkUpdates() { startRoutine(getLatestVersion()); }

Routine AutoUpgrader::getLatestVersion() {
    Log::info("fetching version");
    auto request = httpGet(engine(), Util::versionUrl());
    co_await untilDone(request);
    Log::info("fetched version {0}", loggable(request->body()));
    if (!request->ok()) {
        Log::error("Error: {0}", request->error());
        co_return;
    }
    auto info = parseVersionInfo(request->body());
    if (!info) co_return;
    // Stored before the comparison, so listeners and startUpdate work from the same record. A
    // failed request or unreadable record returns earlier and leaves the previous one in place.
    versionInfo = *info;
    Log::info("{0}", loggable(versionInfo.ToString()));
    if (versionSortsBefore(applicationVersion(), versionInfo.version)) {
        Log::info("new version available");
        newVersionDetected.invoke(versionInfo);
    }
}

bool AutoUpgrader::startUpdate() {
    if (!upgradeAddressAllowed(versionInfo.url)) {
        Log::warning("the download address of version '{0}' is not https; it is not opened", loggable(versionInfo.version));
        return false;
    }
    return openUrl(versionInfo.url);
}

}  // namespace minicade
