/*
 * Converts between UTF-8 bytes and code points, with strict checks when decoding and none when
 * appending.
 */
#include "services/Utf8.h"

namespace TamCore::SaveData {

size_t Utf8::Decode(std::string_view s, size_t i, uint32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    // Reads s[i] before any length check, so i must be below s.size().
    const uint8_t b0 = byte(i);
    const size_t len = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : b0 < 0x80 ? 1 : 0;
    if (len == 0 || b0 > 0xF4 || i + len > s.size()) return 0;
    if (len == 1) {
        cp = b0;
        return 1;
    }
    // The mask strips the length marker: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2 82 AC starts
    // as 2, becomes 0x82, then 0x20AC.
    cp = b0 & (0x3F >> (len - 1));
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Smallest value that needs each length; C0 80 decodes to 0, below 0x80, and is refused.
    static constexpr uint32_t MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < MIN_FOR_LENGTH[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

void Utf8::Append(uint32_t cp, std::string& out) {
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

}  // namespace TamCore::SaveData
