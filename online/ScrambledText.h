#pragma once
// The scrambled form in which a build stores its advertising account: each 16-bit code unit of
// the text is combined by exclusive-or with a 16-bit mask, and the result is kept as Base64 of
// its UTF-8 form. The mask is the setting "ads.scrambleKey" (decimal or 0x hexadecimal).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace minicade::Util {

// The plain text, or nullopt (logged without the text) when the Base64 or the UTF-8 inside is
// malformed or the mask setting is unusable.
std::optional<std::string> decode(std::string_view cipherText);
std::optional<std::string> decode(std::string_view cipherText, uint16_t mask);
// The inverse, for making the settings of a build.
std::optional<std::string> encode(std::string_view plainText, uint16_t mask);

// The mask of the settings, or nullopt (logged) when it is not a number from 0 to 0xFFFF.
std::optional<uint16_t> scrambleMask();

}  // namespace minicade::Util
