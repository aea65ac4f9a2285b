#pragma once
// The player-facing text table: key to Chinese text, with `{0}`-style arguments.
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"
#include "skills/DisplayNumber.h"

namespace minicade {

struct TextEntry {
    std::string_view key;
    std::string_view text;
};

class TranslateManager {
public:
    // The language whose table `t` reads. Only "cn" has one.
    static inline std::string lang = "cn";

    // The table of a language, in table order; empty for a language without texts.
    static std::span<const TextEntry> table(std::string_view language);

    // The text of `id` in `lang` with "{0}", "{1}", ... replaced by the arguments. An id that is
    // not in the table comes back unchanged and unformatted. Floating-point arguments are shown
    // through displayNumber.
    template <class... A>
    static std::string t(std::string_view id, const A&... args) {
        return tArgs(id, std::vector<std::string>{argumentText(args)...});
    }
    static std::string tArgs(std::string_view id, const std::vector<std::string>& args);

    // Every character a font asset needs for these texts: the fixed prefix, then every text of
    // the table in table order.
    static std::string concatDictValsForFontAsset(std::span<const TextEntry> table);
    static constexpr std::string_view kFontAssetPrefix = "级0123456789 时停中.继续";

private:
    template <class V>
    static std::string argumentText(const V& v) {
        if constexpr (std::floating_point<V>) return displayNumber(v);
        else return toText(v);
    }
    static void logFontCharactersOnce();
};

}  // namespace minicade
