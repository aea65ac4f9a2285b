#pragma once
// The server's record of the latest version of the game for one store platform.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/services/Json.h"

namespace minicade {

struct VersionInfo {
    std::string version;
    std::string description;
    std::string url;

    static constexpr auto jsonFields() {
        return std::tuple{
            jsonField("version", &VersionInfo::version),
            jsonField("description", &VersionInfo::description),
            jsonField("url", &VersionInfo::url),
        };
    }

    // "version,description,url", for the log.
    std::string ToString() const { return version + "," + description + "," + url; }
};

// The record in a version file's body, or nullopt (logged) when the body is not a JSON object
// of strings or names no version. The texts come back as plain text: control characters other
// than line breaks are dropped and each text is cut to a length a dialog can show.
std::optional<VersionInfo> parseVersionInfo(std::string_view body);

// True when `installed` sorts before `offered` as text, letters without case first. Text, not
// numbers: an installed "1.9" is not older than "1.10", while "1.2" is older than "1.2.1".
bool versionSortsBefore(std::string_view installed, std::string_view offered);

}  // namespace minicade
