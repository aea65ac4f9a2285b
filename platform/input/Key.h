#pragma once
// The keys the engine knows. The window backend maps its key codes onto these; scripts name them by
// the enumerator's text ("Space", "A", "Num0", "F1"). Mouse0 to Mouse2 are the mouse buttons (left,
// right, middle), so a field that names "the key that fires" can also name a button.
#include <optional>
#include <string_view>

namespace minicade {

enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Escape, Return, Tab, Backspace, Delete,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,
    Count
};

constexpr int kKeyCount = static_cast<int>(Key::Count);

// The mouse button a Mouse key stands for, or -1.
constexpr int mouseButtonOf(Key key) {
    int i = static_cast<int>(key) - static_cast<int>(Key::Mouse0);
    return i >= 0 && i < 3 ? i : -1;
}

// "A", "Num0", "Space", ...; "None" for Key::None and for values out of range.
std::string_view keyName(Key key);
// The key with that name, ignoring case ("space" is Space); nothing for an unknown name.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace minicade
