/*
 * Splits text into runs of one colour by scanning for colour tags with a stack of the open
 * colours. Text collects in a buffer that is flushed before each stack change, since a run takes
 * the colour on top at that moment. A tag that doesn't parse stays in the output as plain text.
 */
#include "platform/ui/RichText.h"

#include <optional>

namespace minicade {

namespace {

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> parseHexColor(std::string_view s) {
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
    int v[4] = {0, 0, 0, 255};
    // Each step reads two digits: "#ff8000" gives 255, 128, 0 and keeps the alpha of 255.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        auto hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
        if (!hi || !lo) return std::nullopt;
        v[i / 2] = *hi * 16 + *lo;
    }
    return Color::rgba8(v[0], v[1], v[2], v[3]);
}

constexpr std::string_view kOpen = "<color=", kClose = "</color>";

}  // namespace

std::vector<TextRun> parseColorTags(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        // Joins neighbours of equal colour, so an empty tag pair between "a" and "b" still yields
        // one run "ab".
        if (!runs.empty() && runs.back().color == stack.back()) runs.back().text += current;
        else runs.push_back({current, stack.back()});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        std::string_view rest = text.substr(i);
        // The base colour is never popped; a closing tag without an open one is kept as text.
        if (rest.starts_with(kClose) && stack.size() > 1) {
            flush();
            stack.pop_back();
            i += kClose.size();
            continue;
        }
        if (rest.starts_with(kOpen)) {
            size_t end = rest.find('>');
            auto color = end == std::string_view::npos ? std::nullopt
                                                       : parseHexColor(rest.substr(kOpen.size(), end - kOpen.size()));
            if (color) {
                flush();
                // Alpha is scaled by the base, not by the enclosing tag, so nested tags don't fade
                // further.
                stack.push_back(color->withAlpha(color->a * base.a));
                i += end + 1;
                continue;
            }
        }
        current += text[i++];
    }
    flush();
    return runs;
}

std::string stripColorTags(std::string_view text) {
    std::string out;
    for (const TextRun& r : parseColorTags(text, Color::white())) out += r.text;
    return out;
}

}  // namespace minicade
