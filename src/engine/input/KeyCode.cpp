/*
 * Looks up a key's printable name in a table indexed by the KeyCode value.
 */
#include "engine/input/KeyCode.h"

namespace Ink {

const char* KeyName(KeyCode key) {
    static constexpr const char* NAMES[] = {
        "None", "Backspace", "Tab", "Return", "Escape", "Space", "Delete",
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
        "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
        "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    };
    // This checks the number of names, not their order; a key inserted in the enumeration needs
    // its name at the same place here.
    static_assert(sizeof(NAMES) / sizeof(NAMES[0]) == KEY_CODE_COUNT, "one name per key code");
    auto index = static_cast<int>(key);
    // KeyCode is unsigned underneath, so only the upper bound needs a check; Count itself also
    // gives "None".
    return index < KEY_CODE_COUNT ? NAMES[index] : "None";
}

}  // namespace Ink
