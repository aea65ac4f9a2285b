/*
 * Turns numbers into text and back without a locale, cuts text into pieces, and fills numbered
 * placeholders. The parsers share one template that accepts the whole input or nothing, and the
 * formatter reads placeholder numbers through the integer one. Trimmed and split pieces are views
 * into the caller's text, which must outlive them.
 */
#include "platform/Text.h"

#include <cmath>

namespace minicade {

namespace {
template <class F>
std::string shortest(F v) {
    char buf[64];
    // The shortest form of a double needs at most 24 characters, so the buffer always suffices.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class T>
std::optional<T> parseWhole(std::string_view s) {
    if (s.empty()) return std::nullopt;
    // from_chars accepts a minus sign but no plus.
    if (s.front() == '+') s.remove_prefix(1);
    T v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // An out-of-range value fails by its error code, "12px" because reading stops at the p.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}
}  // namespace

std::string numberText(double v) { return shortest(v); }
std::string numberText(float v) { return shortest(v); }

std::optional<double> parseDouble(std::string_view s) { return parseWhole<double>(s); }
std::optional<float> parseFloat(std::string_view s) { return parseWhole<float>(s); }
std::optional<long long> parseInt(std::string_view s) { return parseWhole<long long>(s); }

std::string_view trim(std::string_view s) {
    const char* ws = " \t\r\n\f\v";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        auto pos = s.find(sep, start);
        if (pos == std::string_view::npos) {
            // The last piece is pushed even when empty: "a," gives "a" and "", and empty text
            // gives one empty piece.
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, pos - start));
        start = pos + 1;
    }
}

void appendFormatted(std::string& out, std::string_view p, std::span<const std::string> args) {
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if ((c == '{' || c == '}') && i + 1 < p.size() && p[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            auto close = p.find('}', i);
            if (close != std::string_view::npos) {
                auto inner = p.substr(i + 1, close - i - 1);
                // "{1:F2}" has the inner text "1:F2", cut to "1"; with no separator, npos keeps it
                // all.
                auto colon = inner.find_first_of(",:");  // alignment/format parts are ignored
                auto index = parseInt(inner.substr(0, colon));
                if (index && *index >= 0 && static_cast<size_t>(*index) < args.size()) {
                    out += args[static_cast<size_t>(*index)];
                    i = close;
                    continue;
                }
            }
        }
        // A brace whose placeholder failed also lands here: it alone is copied, and the scan
        // resumes right after it.
        out += c;
    }
}

std::string formatArgs(std::string_view p, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(p.size() + 16);
    appendFormatted(out, p, args);
    return out;
}

}  // namespace minicade
