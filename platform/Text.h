#pragma once
// Locale-free number text and `{0}`-style composite formatting.
#include <charconv>
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace minicade {

// Shortest text that reads back to the same value ("0.3", "30", "1e+20").
std::string numberText(double v);
std::string numberText(float v);
template <std::integral T>
    requires(!std::same_as<T, bool>)
std::string numberText(T v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Whole-text parses without locale: leading/trailing blanks are not accepted, nor is a partial read.
std::optional<double> parseDouble(std::string_view s);
std::optional<float> parseFloat(std::string_view s);
std::optional<long long> parseInt(std::string_view s);

std::string_view trim(std::string_view s);
std::vector<std::string_view> split(std::string_view s, char sep);

inline std::string toText(std::string_view s) { return std::string(s); }
inline std::string toText(const std::string& s) { return s; }
inline std::string toText(const char* s) { return s ? s : ""; }
inline std::string toText(char c) { return std::string(1, c); }
inline std::string toText(bool b) { return b ? "True" : "False"; }
inline std::string toText(float v) { return numberText(v); }
inline std::string toText(double v) { return numberText(v); }
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string toText(T v) { return numberText(v); }

// Replaces "{0}", "{1}", ... with the arguments; "{{" and "}}" are literal braces.
// A placeholder without an argument stays as written.
std::string formatArgs(std::string_view pattern, const std::vector<std::string>& args);
// The same, appended to `out` (whose storage a caller may keep between lines).
void appendFormatted(std::string& out, std::string_view pattern, std::span<const std::string> args);

template <class... A>
std::string format(std::string_view pattern, const A&... args) {
    return formatArgs(pattern, std::vector<std::string>{toText(args)...});
}

}  // namespace minicade
