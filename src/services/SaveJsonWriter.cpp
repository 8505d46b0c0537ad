/*
 * Turns a SaveValue tree or a whole table into compact JSON text made of printable ASCII only.
 * Write chooses the form by kind and recurses through arrays and, by way of WriteMembers, objects;
 * WriteTable does the same for the outermost level. Everything is appended to one string passed
 * down the calls, so nested values need no temporary texts. The kind of a number is not recorded:
 * a float 2 is written as 2 and read back as an int, which the conversions in SaveValue make up
 * for.
 */
#include "services/SaveJsonWriter.h"

#include "engine/base/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace TamCore::SaveData {
namespace {

// A float needs at most 9 significant digits to read back as the same float, so 15 leave room to
// spare. 0.1f is written as 0.100000001490116.
constexpr int SIGNIFICANT_DIGITS = 15;
constexpr char HEX[] = "0123456789abcdef";

// Writes exactly four hex digits, so unit must not exceed 0xFFFF; higher bits would be dropped.
// The array has no terminating NUL, which is why the length is passed to append.
void AppendUnit(uint32_t unit, std::string& out) {
    char esc[6] = {'\\', 'u', HEX[(unit >> 12) & 15], HEX[(unit >> 8) & 15], HEX[(unit >> 4) & 15], HEX[unit & 15]};
    out.append(esc, 6);
}

void AppendEscapedByte(char c, std::string& out) {
    switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: AppendUnit(static_cast<uint8_t>(c), out); break;
    }
}

// Members keep their stored order and repeated names are all written, so a lookup after reading
// back still finds the same last one.
void WriteMembers(const SaveValue::Object& members, std::string& out) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : members) {
        if (!first) out += ',';
        first = false;
        SaveJsonWriter::WriteString(key, out);
        out += ':';
        SaveJsonWriter::Write(value, out);
    }
    out += '}';
}

}  // namespace

void SaveJsonWriter::WriteString(std::string_view s, std::string& out) {
    out += '"';
    size_t i = 0;
    while (i < s.size()) {
        size_t run = i;
        while (run < s.size() && s[run] >= 32 && s[run] <= 126 && s[run] != '"' && s[run] != '\\') ++run;
        out.append(s.data() + i, run - i);
        i = run;
        if (i == s.size()) break;
        // ASCII bytes that ended the run are escaped singly; only bytes from 0x80 up need
        // decoding.
        if (static_cast<uint8_t>(s[i]) < 0x80) {
            AppendEscapedByte(s[i], out);
            ++i;
            continue;
        }
        const Ink::Utf8::Decoded decoded = Ink::Utf8::Decode(s, i);
        uint32_t cp = decoded.codepoint;
        const size_t len = decoded.length;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            AppendUnit(0xD800 + (cp >> 10), out);
            AppendUnit(0xDC00 + (cp & 0x3FF), out);
        } else {
            AppendUnit(cp, out);
        }
        i += len;
    }
    out += '"';
}

void SaveJsonWriter::WriteInteger(int64_t value, std::string& out) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars cannot run
    // out of room.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void SaveJsonWriter::WriteNumber(double value, std::string& out) {
    // Zero leaves early, so negative zero loses its sign.
    if (!std::isfinite(value) || value == 0) {
        out += '0';
        return;
    }
    // Scientific form with 15 significant digits gives the rounded digits and the exponent at once.
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                SIGNIFICANT_DIGITS - 1);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    size_t ePos = text.find('e');
    // atoi needs a terminated string, which a view into the buffer is not, hence the copy. It
    // accepts the sign, so +05 gives 5.
    int exponent = std::atoi(std::string(text.substr(ePos + 1)).c_str());
    std::string digits;
    digits += text[0];
    // The fixed precision guarantees a point at index 1, so the fraction starts at index 2.
    digits.append(text.substr(2, ePos - 2));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    if (negative) out += '-';
    // Exponents from -4 to 14 are written without an exponent: 0.0001 stays plain while 0.00001
    // becomes 1E-05.
    if (exponent > -5 && exponent < SIGNIFICANT_DIGITS) {
        if (exponent < 0) {
            out += "0.";
            // For 0.00025 the exponent is -4 and the digits are 25, so three zeros go in between.
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            // Digits before the point. 1200 has digits 12 and whole 4, so two zeros are added
            // back; 1234.5 has digits 12345 and is split after the fourth.
            size_t whole = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits;
                out.append(whole - digits.size(), '0');
            } else {
                out.append(digits, 0, whole);
                out += '.';
                out.append(digits, whole);
            }
        }
        return;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += exponent < 0 ? "E-" : "E+";
    int magnitude = std::abs(exponent);
    // The exponent has at least two digits, as in 1E-05.
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
}

void SaveJsonWriter::Write(const SaveValue& value, std::string& out) {
    using Kind = SaveValue::Kind;
    switch (value.GetKind()) {
        case Kind::Null: out += "null"; break;
        case Kind::Bool: out += value.AsBool() ? "true" : "false"; break;
        case Kind::Int: WriteInteger(value.AsInt(), out); break;
        case Kind::Long: WriteInteger(value.AsLong(), out); break;
        case Kind::Float: WriteNumber(value.AsFloat(), out); break;
        case Kind::String: WriteString(value.AsString(), out); break;
        case Kind::Array: {
            out += '[';
            bool first = true;
            for (const auto& item : value.AsArray()) {
                if (!first) out += ',';
                first = false;
                Write(item, out);
            }
            out += ']';
            break;
        }
        case Kind::Object: WriteMembers(value.AsObject(), out); break;
    }
}

// Writes the outer object itself, since a table is not a SaveValue; each member then goes through
// Write.
std::string SaveJsonWriter::WriteTable(const SaveTable& table) {
    std::string out;
    out += '{';
    bool first = true;
    for (const auto& [key, value] : table) {
        if (!first) out += ',';
        first = false;
        WriteString(key, out);
        out += ':';
        Write(value, out);
    }
    out += '}';
    return out;
}

}  // namespace TamCore::SaveData
