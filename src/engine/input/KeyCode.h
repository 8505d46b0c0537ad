#pragma once
#include <cstdint>

namespace Ink {

/// Keys by their meaning on a US layout (the key that types 'a' is A, whatever its position).
/// Escape also stands for the phone's back button.
enum class KeyCode : uint8_t {
    None = 0,
    Backspace, Tab, Return, Escape, Space, Delete,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count,
};

inline constexpr int KEY_CODE_COUNT = static_cast<int>(KeyCode::Count);

/// Short name for logs and scripts ("Space", "A", "F5"); "None" for values outside the enumeration.
const char* KeyName(KeyCode key);

}  // namespace Ink
