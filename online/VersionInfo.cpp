#include "online/VersionInfo.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"

namespace minicade {

namespace {

constexpr size_t kMaxVersionLength = 64;
constexpr size_t kMaxDescriptionLength = 1000;
constexpr size_t kMaxUrlLength = 2048;

// Drops control characters (keeping line breaks) and cuts at a UTF-8 character boundary.
std::string plainText(std::string_view text, size_t maxBytes, bool keepLineBreaks) {
    std::string out;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        bool control = c < 0x20 || c == 0x7f;
        if (control && !(keepLineBreaks && c == '\n')) continue;
        out += ch;
    }
    if (out.size() > maxBytes) {
        size_t cut = maxBytes;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    return out;
}

}  // namespace

std::optional<VersionInfo> parseVersionInfo(std::string_view body) {
    VersionInfo info;
    if (!fromJsonText(body, info)) {
        Log::warning("the version record is not readable; no update is offered");
        return std::nullopt;
    }
    // Checked once the control characters are gone: a version of only those names none.
    info.version = plainText(info.version, kMaxVersionLength, false);
    if (info.version.empty()) {
        Log::warning("the version record names no version; no update is offered");
        return std::nullopt;
    }
    info.description = plainText(info.description, kMaxDescriptionLength, true);
    // The address is checked where it is opened; an overlong one is kept whole so it is refused.
    if (info.url.size() > kMaxUrlLength + 1) info.url.resize(kMaxUrlLength + 1);
    return info;
}

bool versionSortsBefore(std::string_view installed, std::string_view offered) {
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    auto folded = [&](std::string_view s) {
        std::string out(s);
        std::transform(out.begin(), out.end(), out.begin(), lower);
        return out;
    };
    std::string a = folded(installed), b = folded(offered);
    if (a != b) return a < b;
    return installed < offered;
}

}  // namespace minicade
