/*
 * Converts between bytes and Base64 text. Encode turns three bytes into four characters and pads a
 * short tail. Decode looks each character up in a table built at compile time, gathers four
 * six-bit values and writes up to three bytes.
 */
#include "services/Base64.h"

#include <array>
#include <cstdint>

namespace TamCore::SaveData {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The markers are negative so that they cannot be mistaken for a character's value, 0 to 63.
constexpr int8_t PAD = -2;
constexpr int8_t SPACE = -3;
constexpr int8_t INVALID = -1;

constexpr std::array<int8_t, 256> MakeTable() {
    std::array<int8_t, 256> table {};
    for (auto& t : table) t = INVALID;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(ALPHABET[i])] = static_cast<int8_t>(i);
    table['='] = PAD;
    for (char c : {' ', '\t', '\r', '\n'}) table[static_cast<uint8_t>(c)] = SPACE;
    return table;
}
constexpr auto DECODE = MakeTable();

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    const auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t n = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        // Splits 24 bits into four six-bit indices: "Man" gives 19, 22, 5 and 46, written "TWFu".
        out += ALPHABET[n >> 18];
        out += ALPHABET[(n >> 12) & 63];
        out += ALPHABET[(n >> 6) & 63];
        out += ALPHABET[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Absent bytes count as zero bits: "M" becomes "TQ==" and "Ma" becomes "TWE=".
        uint32_t n = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
        out += ALPHABET[n >> 18];
        out += ALPHABET[(n >> 12) & 63];
        out += rest == 2 ? ALPHABET[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool Base64::Decode(std::string_view text, std::string& bytes) {
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int count = 0;
    int padding = 0;
    bool finished = false;
    for (char c : text) {
        int8_t v = DECODE[static_cast<uint8_t>(c)];
        if (v == SPACE) continue;
        // After a padded group only whitespace may follow.
        if (v == INVALID || finished) return false;
        if (v == PAD) {
            // Padding only completes the last group, after at least two characters of it.
            if (count < 2) return false;
            ++padding;
            // Padding enters the group as zero bits to keep the shifts aligned. The checks below
            // then drop its bytes, so "TQ==" yields one byte.
            v = 0;
        } else if (padding > 0) {
            return false;
        }
        group = group << 6 | static_cast<uint32_t>(v);
        if (++count < 4) continue;
        bytes += static_cast<char>(group >> 16);
        if (padding < 2) bytes += static_cast<char>((group >> 8) & 0xFF);
        if (padding < 1) bytes += static_cast<char>(group & 0xFF);
        finished = padding > 0;
        group = 0;
        count = 0;
    }
    // An incomplete last group fails, while empty text succeeds with no bytes. On failure, bytes
    // may still hold the groups decoded so far.
    return count == 0;
}

}  // namespace TamCore::SaveData
