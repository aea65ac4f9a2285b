#pragma once
// Name tests of the weapons and projectiles ("does the owner's name contain 'enemy'"), asked on
// every shot and contact: compared in place, letter case folded for ASCII, without a lowered copy.
#include <algorithm>
#include <cctype>
#include <string_view>

namespace minicade {

// Whether `text` contains `lowerWord` (given in lower case) in any letter case.
inline bool containsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    auto folded = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
    return std::search(text.begin(), text.end(), lowerWord.begin(), lowerWord.end(), folded) != text.end();
}

}  // namespace minicade
