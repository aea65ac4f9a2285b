/*
 * Measures characters from their lead byte and checks the bytes that follow. Validation stops at
 * the first malformed byte, while counting steps over it as one character. The two cutting
 * functions only look backward past continuation bytes, so they rely on text that is already
 * well-formed.
 */
#include "platform/Utf8.h"

#include <cstdint>

namespace minicade {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed character at `i`, or 0.
size_t characterAt(std::string_view s, size_t i) {
    const auto b = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    // The size test must come before the loop reads ahead: E2 82 at the end of a text needs three
    // bytes, has two, and gives 0.
    if (n == 0 || c > 0xF4 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if (!continuation(b(i + k))) return 0;
    const unsigned char second = b(i + 1);
    if (c == 0xE0 && second < 0xA0) return 0;   // overlong
    if (c == 0xED && second >= 0xA0) return 0;  // surrogate
    if (c == 0xF0 && second < 0x90) return 0;   // overlong
    if (c == 0xF4 && second >= 0x90) return 0;  // beyond U+10FFFF
    return n;
}

}  // namespace

bool validUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = characterAt(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

size_t utf8Length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        const size_t n = characterAt(text, i);
        i += n == 0 ? 1 : n;
    }
    return count;
}

size_t utf8CutAt(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    // The early return keeps text[end] in range. For C3 A9 and a limit of 1, text[1] is a
    // continuation byte, so the cut moves back to 0.
    size_t end = maxBytes;
    while (end > 0 && continuation(static_cast<unsigned char>(text[end]))) --end;
    return end;
}

std::string utf8DropLast(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && continuation(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(0, end > 0 ? end - 1 : 0));
}

}  // namespace minicade
