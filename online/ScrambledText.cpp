/*
 * Converts account texts between plain and scrambled form. Decoding undoes Base64, reads the bytes
 * as UTF-8, applies the mask to each UTF-16 unit and writes UTF-8 again; encoding runs the mask
 * step first and Base64 last. Both directions share one masking function, and a malformed text at
 * any stage ends in nullopt instead of a partial result.
 */
#include "online/ScrambledText.h"

#include <charconv>
#include <vector>

#include "platform/Log.h"
#include "platform/services/Crypto.h"
#include "platform/services/Settings.h"

namespace minicade::Util {

namespace {

using Units = std::vector<char16_t>;

// UTF-8 to UTF-16 code units; nullopt for malformed, overlong or surrogate sequences.
std::optional<Units> toUtf16(std::string_view text) {
    Units out;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow; a stray continuation byte or a
        // lead of 0xF8 and above gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The last byte of the sequence must lie inside the text, so the loop below cannot read
        // past its end.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) return std::nullopt;
        // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
        // three following bytes.
        uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        // The minimum for each length rejects overlong forms: C0 80 yields 0, which is below 0x80.
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        if (cp >= 0x10000) {
            // Splits the 20 bits left after the subtraction into two halves: U+1F600 becomes
            // 0xF600, then the pair D83D DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += extra + 1;
    }
    return out;
}

// Expects a code point that the caller has already checked. For example 0xE9 is written as the
// bytes C3 A9.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16 to UTF-8; nullopt for a lone surrogate, which no UTF-8 text can hold.
std::optional<std::string> toUtf8(const Units& units) {
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t u = units[i];
        // A valid pair is consumed whole below, so a low surrogate met here has no partner.
        if (u >= 0xDC00 && u <= 0xDFFF) return std::nullopt;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return std::nullopt;
            u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        appendUtf8(out, u);
    }
    return out;
}

// Exclusive-or is its own inverse, so the same call scrambles and restores: with mask 3, 0x41
// becomes 0x42 and then 0x41 again. A mask can also turn a unit into a lone surrogate, as 0x41
// with 0xD800 gives 0xD841, and then the result is nullopt.
std::optional<std::string> masked(std::string_view utf8, uint16_t mask) {
    auto units = toUtf16(utf8);
    if (!units) return std::nullopt;
    for (auto& u : *units) u = static_cast<char16_t>(u ^ mask);
    return toUtf8(*units);
}

}  // namespace

// Accepts "31" and "0x1F" as the same mask; the prefix is removed because from_chars does not take
// one.
std::optional<uint16_t> scrambleMask() {
    std::string text = Settings::get("ads.scrambleKey");
    std::string_view digits = text;
    int base = 10;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        digits.remove_prefix(2);
        base = 16;
    }
    unsigned value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // The whole text must be used up, so "12a", a bare "0x" and a leading minus sign are all
    // refused.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value > 0xFFFF) {
        Log::error("the setting ads.scrambleKey is not a 16-bit number; the advertising account cannot be read");
        return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

std::optional<std::string> decode(std::string_view cipherText) {
    auto mask = scrambleMask();
    if (!mask) return std::nullopt;
    return decode(cipherText, *mask);
}

// The Base64 layer comes off first, since the mask was applied to the text beneath it.
std::optional<std::string> decode(std::string_view cipherText, uint16_t mask) {
    auto bytes = base64Decode(cipherText);
    if (!bytes) {
        Log::error("a scrambled account text is not Base64");
        return std::nullopt;
    }
    auto plain = masked(*bytes, mask);
    if (!plain) Log::error("a scrambled account text does not hold UTF-8 text");
    return plain;
}

// Returns nullopt without logging when the text is not valid UTF-8 or the mask yields a lone
// surrogate.
std::optional<std::string> encode(std::string_view plainText, uint16_t mask) {
    auto scrambled = masked(plainText, mask);
    if (!scrambled) return std::nullopt;
    return base64Encode(*scrambled);
}

}  // namespace minicade::Util
