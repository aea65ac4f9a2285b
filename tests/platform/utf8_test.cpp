// Well-formed UTF-8, character counts and cuts between characters.
#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8.h"

using namespace minicade;

namespace {

TEST(Utf8, WellFormedTextIsToldFromMalformedBytes) {
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {"", true},
        {"ascii", true},
        {"清醒。", true},
        {"\xF0\x9F\x8D\x8E", true},         // U+1F34E, four bytes
        {"\xEF\xBF\xBD", true},             // U+FFFD
        {"\xFF", false},                    // never a UTF-8 byte
        {"\x80", false},                    // a continuation alone
        {"\xE6\xB8", false},                // cut short
        {"\xC0\xAF", false},                // overlong '/'
        {"\xE0\x80\xAF", false},            // overlong, three bytes
        {"\xED\xA0\x80", false},            // a surrogate
        {"\xF4\x90\x80\x80", false},        // beyond U+10FFFF
        {std::string("a\0b", 3), true},
    };
    for (const Case& c : cases) EXPECT_EQ(validUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

TEST(Utf8, LengthsCountCharactersAndCutsKeepThemWhole) {
    const std::string text = "清醒a\xF0\x9F\x8D\x8E";  // 3 + 3 + 1 + 4 bytes
    EXPECT_EQ(utf8Length(text), 4u);
    EXPECT_EQ(utf8Length("\xFF\xFF"), 2u);
    const size_t cuts[][2] = {{0, 0}, {2, 0}, {3, 3}, {5, 3}, {6, 6}, {7, 7}, {9, 7}, {10, 7}, {11, 11}, {50, 11}};
    for (auto [max, expected] : cuts) EXPECT_EQ(utf8CutAt(text, max), expected) << max;
    EXPECT_EQ(utf8DropLast(text), "清醒a");
    EXPECT_EQ(utf8DropLast("清"), "");
}

}  // namespace
