/*
 * Converts between UTF-8 bytes and code points, one code point at a time. Decode reports how many
 * bytes it used, at least one even for bad input, so a caller that adds length to pos moves
 * forward through any text.
 */
#include "engine/base/Utf8.h"

namespace Ink {

Utf8::Decoded Utf8::Decode(std::string_view s, size_t pos) {
    const auto at = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b0 = at(pos);
    if (b0 < 0x80) return {b0, 1, true};
    // The lead byte fixes the length and the range of the second byte (Unicode table 3-7); the
    // narrower ranges exclude overlong forms, surrogates and values above U+10FFFF.
    uint32_t length = 0, cp = 0;
    uint8_t low = 0x80, high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, cp = b0 & 0x0Fu;
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, cp = b0 & 0x07u;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        // Stray continuation bytes and the leads C0, C1 and F5 to FF end here; the defaults give
        // U+FFFD with length 1.
        return {};
    }
    for (uint32_t k = 1; k < length; ++k) {
        if (pos + k >= s.size()) return {REPLACEMENT, k, false};
        const uint8_t b = at(pos + k);
        // The offending byte is not counted, so decoding resumes on it: E2 82 41 yields one U+FFFD
        // of length 2, then "A".
        if (b < low || b > high) return {REPLACEMENT, k, false};
        // Each continuation byte adds six bits: E2 82 AC builds 0x2, 0x82, then 0x20AC.
        cp = (cp << 6) | (b & 0x3Fu);
        low = 0x80, high = 0xBF;
    }
    return {cp, length, true};
}

void Utf8::Append(uint32_t cp, std::string& out) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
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

}  // namespace Ink
