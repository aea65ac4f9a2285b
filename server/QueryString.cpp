/*
 * Cuts a request target into its query pairs, splitting on "&" and "=" before decoding each piece,
 * so that an encoded "%26" stays part of its value.
 */
#include "server/QueryString.h"

#include "platform/Text.h"

namespace minicade::server {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string percentDecode(std::string_view text, bool plusIsBlank) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Both digits must exist: a final "%4" is copied as written, while "%41" gives 4 * 16 + 1
        // = 65, "A".
        if (c == '%' && i + 2 < text.size()) {
            int high = hexValue(text[i + 1]);
            int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(plusIsBlank && c == '+' ? ' ' : c);
    }
    return out;
}

QueryParams parseQuery(std::string_view target) {
    QueryParams params;
    auto mark = target.find('?');
    if (mark == std::string_view::npos) return params;
    std::string_view query = target.substr(mark + 1);
    // A fragment is not part of the query: "?a=1#b" gives (a,1).
    if (auto hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
    for (std::string_view group : split(query, '&')) {
        if (group.empty()) continue;
        auto equals = group.find('=');
        // Without "=" `equals` is npos and substr() takes the whole group; "a=b=c" splits at the
        // first one.
        std::string_view key = group.substr(0, equals);
        std::string_view value = equals == std::string_view::npos ? std::string_view{} : group.substr(equals + 1);
        params.emplace_back(percentDecode(key, true), percentDecode(value, true));
    }
    return params;
}

}  // namespace minicade::server
