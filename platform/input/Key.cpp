/*
 * Translates between keys and their names through one table indexed by the enumerator's value; the
 * lookup by name is a linear search that ignores case.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>

namespace minicade {

namespace {

// A new key needs its name at the same position here as in the enumeration, because the index is
// the only link between them.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "Space", "Escape", "Return", "Tab", "Backspace", "Delete",
    "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
};
// Too few names would leave empty ones at the end of the array, so checking the last one catches a
// forgotten entry.
static_assert(kNames[kKeyCount - 1] == "Mouse2", "one name per key, in the enumeration's order");

// The casts matter: std::tolower is undefined for a negative char, which a non-ASCII byte can be.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view keyName(Key key) {
    int i = static_cast<int>(key);
    return i > 0 && i < kKeyCount ? kNames[static_cast<size_t>(i)] : kNames[0];
}

std::optional<Key> keyFromName(std::string_view name) {
    // Starts at 1, so "None" is an unknown name and does not return Key::None.
    for (int i = 1; i < kKeyCount; ++i)
        if (equalsIgnoringCase(kNames[static_cast<size_t>(i)], name)) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace minicade
