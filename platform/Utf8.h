#pragma once
// UTF-8 as the files and the screen take it: whether bytes are well-formed (shortest forms, no
// surrogates, nothing beyond U+10FFFF), how many characters they hold, and where a text can be
// cut without splitting a character.
#include <cstddef>
#include <string>
#include <string_view>

namespace minicade {

bool validUtf8(std::string_view text);
// Characters of well-formed text (a malformed byte counts as one).
size_t utf8Length(std::string_view text);
// The longest start of `text` of at most `maxBytes` bytes that ends between characters.
size_t utf8CutAt(std::string_view text, size_t maxBytes);
// The text without its last character.
std::string utf8DropLast(std::string_view text);

}  // namespace minicade
