/*
 * Turns one JSON text into a SaveValue tree by recursive descent. Read runs a Parser into a local
 * value and hands it over only once ParseDocument has consumed the whole text. ParseValue picks a
 * branch from the next character, and objects and arrays call it again with a depth count. The
 * parsing methods share one position and one error message and pass false up the chain at the
 * first failure. Number tokens are checked for shape first and then given a kind by
 * NumberFromText.
 */
#include "services/SaveJsonReader.h"

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>

namespace TamCore::SaveData {
namespace {

// Gives -1 for a character that is not a hex digit; ParseHex4 rejects the escape on that negative
// value.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decimal exponent of the first significant digit of a well-formed number token (saturating), so
// a value beyond the range of double can be told huge from tiny.
int64_t DecimalMagnitude(std::string_view token) {
    if (token.front() == '-') token.remove_prefix(1);
    const size_t e = token.find_first_of("eE");
    int64_t exponent = 0;
    if (e != std::string_view::npos) {
        // A well-formed token has at least one character after the e, so this index is in range. A
        // plus sign needs no case, since the digit test below skips it.
        bool negative = token[e + 1] == '-';
        for (size_t i = e + 1; i < token.size(); ++i)
            if (token[i] >= '0' && token[i] <= '9') exponent = std::min<int64_t>(exponent * 10 + (token[i] - '0'), INT32_MAX);
        if (negative) exponent = -exponent;
        token = token.substr(0, e);
    }
    const size_t point = token.find('.');
    const size_t wholeDigits = point == std::string_view::npos ? token.size() : point;
    const size_t first = token.find_first_not_of("0.");
    // Every digit is zero, so the lowest magnitude is returned and the token counts as tiny
    // whatever its exponent.
    if (first == std::string_view::npos) return INT64_MIN;
    // For 123.4e5 there are 3 whole digits and the first significant digit is at 0, so the
    // position is 2 and the result 7. For 0.00012 the point is at 1 and the digit at 5, which
    // gives -4.
    const int64_t position = first < wholeDigits ? static_cast<int64_t>(wholeDigits - first) - 1
                                                 : -static_cast<int64_t>(first - wholeDigits);
    return position + exponent;
}

// Read straight into a float (not through double), so the text written for any finite float reads
// back as that float, FLT_MAX included. Beyond the float range the nearest float, not infinity, which
// no save text could hold.
float FloatFromText(std::string_view token) {
    float f = 0.f;
    auto result = std::from_chars(token.data(), token.data() + token.size(), f);
    if (result.ec != std::errc::result_out_of_range) return f;
    const bool negative = token.front() == '-';
    // from_chars reports too large and too small with the same code, so the magnitude decides.
    // 1e-50 gives -50 and becomes a zero that keeps its sign; 1e39 gives 39 and is clamped below.
    if (DecimalMagnitude(token) <= 0) return negative ? -0.f : 0.f;
    Ink::Log::Warning("Save number " + std::string(token.substr(0, 24)) +
                      (token.size() > 24 ? "..." : "") + " is beyond the float range; read as the largest float");
    constexpr float largest = std::numeric_limits<float>::max();
    return negative ? -largest : largest;
}

// Serves a single document: the position and the error are not reset. It holds only a view, so the
// text must outlive the parser.
class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    bool ParseDocument(SaveValue& out) {
        SkipSpace();
        if (!ParseValue(out, 0)) return false;
        SkipSpace();
        return m_pos == m_text.size() || Fail("text after the value");
    }

    // The offset is where parsing stopped, because callers return at once after a failure and
    // leave the position as it is.
    std::string Error() const { return m_error + " at byte " + std::to_string(m_pos); }

private:
    bool Fail(const char* why) {
        // The first reason is kept, so a later call cannot hide the original cause.
        if (m_error.empty()) m_error = why;
        return false;
    }
    bool AtEnd() const { return m_pos >= m_text.size(); }
    // At the end this gives a NUL, which matches none of the characters the callers test for, so
    // truncated text runs into their normal failure branches without separate end checks.
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }
    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++m_pos;
    }
    bool Literal(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word) return Fail("unknown literal");
        m_pos += word.size();
        return true;
    }

    bool ParseValue(SaveValue& out, int depth) {
        switch (Peek()) {
            case '{': return ParseObject(out, depth + 1);
            case '[': return ParseArray(out, depth + 1);
            case '"': {
                std::string s;
                if (!ParseString(s)) return false;
                out = SaveValue::String(std::move(s));
                return true;
            }
            // The value is set before the word is checked. On a mismatch the false result makes
            // Read drop the whole tree, so the early value does not get out.
            case 't': out = SaveValue::Bool(true); return Literal("true");
            case 'f': out = SaveValue::Bool(false); return Literal("false");
            case 'n': out = SaveValue(); return Literal("null");
            // Stray characters and the end of the text also land here, and ParseNumber reports
            // them as unexpected.
            default: return ParseNumber(out);
        }
    }

    bool ParseObject(SaveValue& out, int depth) {
        // The outermost container has depth 1, so 128 nested containers pass and the 129th fails.
        // Scalars do not add to the depth.
        if (depth > SaveJsonReader::MAX_DEPTH) return Fail("nesting too deep");
        ++m_pos;
        SaveValue::Object members;
        SkipSpace();
        if (Peek() == '}') {
            ++m_pos;
            out = SaveValue::MakeObject(std::move(members));
            return true;
        }
        for (;;) {
            SkipSpace();
            if (Peek() != '"') return Fail("expected a member name");
            std::string key;
            if (!ParseString(key)) return false;
            SkipSpace();
            if (Peek() != ':') return Fail("expected ':'");
            ++m_pos;
            SkipSpace();
            SaveValue value;
            if (!ParseValue(value, depth)) return false;
            // Repeated names are all kept in text order; SaveValue::FindMember searches from the
            // back, so the last one wins.
            members.emplace_back(std::move(key), std::move(value));
            SkipSpace();
            // After a comma the loop demands another name, so a trailing comma as in {"a":1,} is
            // refused.
            if (Peek() == ',') { ++m_pos; continue; }
            if (Peek() == '}') { ++m_pos; break; }
            return Fail("expected ',' or '}'");
        }
        out = SaveValue::MakeObject(std::move(members));
        return true;
    }

    bool ParseArray(SaveValue& out, int depth) {
        if (depth > SaveJsonReader::MAX_DEPTH) return Fail("nesting too deep");
        ++m_pos;
        SaveValue::Array items;
        SkipSpace();
        if (Peek() == ']') {
            ++m_pos;
            out = SaveValue::MakeArray(std::move(items));
            return true;
        }
        for (;;) {
            SkipSpace();
            SaveValue item;
            // A trailing comma as in [1,] fails here, because ParseValue finds the closing bracket
            // where a value must start.
            if (!ParseValue(item, depth)) return false;
            items.push_back(std::move(item));
            SkipSpace();
            if (Peek() == ',') { ++m_pos; continue; }
            if (Peek() == ']') { ++m_pos; break; }
            return Fail("expected ',' or ']'");
        }
        out = SaveValue::MakeArray(std::move(items));
        return true;
    }

    bool ParseHex4(uint32_t& unit) {
        // Checked before the loop, so the indexing below stays inside the text.
        if (m_pos + 4 > m_text.size()) return Fail("short \\u escape");
        unit = 0;
        for (int k = 0; k < 4; ++k) {
            int h = HexValue(m_text[m_pos + k]);
            if (h < 0) return Fail("bad \\u escape");
            unit = unit * 16 + static_cast<uint32_t>(h);
        }
        m_pos += 4;
        return true;
    }

    // Pairs UTF-16 surrogates; a lone surrogate cannot be UTF-8 and becomes U+FFFD.
    bool ParseUnicodeEscape(std::string& out) {
        uint32_t unit = 0;
        if (!ParseHex4(unit)) return false;
        if (unit >= 0xD800 && unit <= 0xDBFF && m_text.substr(m_pos, 2) == "\\u") {
            size_t save = m_pos;
            m_pos += 2;
            uint32_t low = 0;
            if (!ParseHex4(low)) return false;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                Ink::Utf8::Append(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
                return true;
            }
            m_pos = save;
        }
        Ink::Utf8::Append(unit >= 0xD800 && unit <= 0xDFFF ? Ink::Utf8::REPLACEMENT : unit, out);
        return true;
    }

    // The stored bytes are decoded as UTF-8; what is not valid UTF-8 becomes U+FFFD, so every
    // text read can be written back unchanged.
    void AppendRawUtf8(std::string& out) {
        const Ink::Utf8::Decoded decoded = Ink::Utf8::Decode(m_text, m_pos);
        if (decoded.valid) out.append(m_text.data() + m_pos, decoded.length);
        else Ink::Utf8::Append(Ink::Utf8::REPLACEMENT, out);
        // The length must be at least 1 for invalid bytes too, or ParseString would come back to
        // the same byte forever.
        m_pos += decoded.length;
    }

    bool ParseString(std::string& out) {
        // Steps over the opening quote, which the caller must already have seen.
        ++m_pos;
        for (;;) {
            // Plain ASCII is copied as one run. The run stops at a quote, a backslash, a control
            // character or a byte from 0x80 up, each of which is handled separately below.
            size_t run = m_pos;
            while (run < m_text.size() && m_text[run] != '"' && m_text[run] != '\\' &&
                   static_cast<uint8_t>(m_text[run]) >= 32 && static_cast<uint8_t>(m_text[run]) < 0x80)
                ++run;
            out.append(m_text.data() + m_pos, run - m_pos);
            m_pos = run;
            if (AtEnd()) return Fail("unterminated string");
            if (static_cast<uint8_t>(m_text[m_pos]) >= 0x80) {
                AppendRawUtf8(out);
                continue;
            }
            char c = m_text[m_pos++];
            if (c == '"') return true;
            if (c != '\\') {
                // Steps back so that the reported offset names the control character itself.
                --m_pos;
                return Fail("control character in string");
            }
            if (AtEnd()) return Fail("unterminated string");
            switch (m_text[m_pos++]) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': if (!ParseUnicodeEscape(out)) return false; break;
                default: return Fail("bad escape");
            }
        }
    }

    bool ScanDigits() {
        size_t start = m_pos;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++m_pos;
        return m_pos > start;
    }

    bool ParseNumber(SaveValue& out) {
        size_t start = m_pos;
        if (Peek() == '-') ++m_pos;
        // A leading zero must stand alone. In 012 the token ends after the 0, and the caller then
        // fails on the 1 that follows.
        if (Peek() == '0') {
            ++m_pos;
        } else if (!ScanDigits()) {
            return Fail("unexpected character");
        }
        if (Peek() == '.') {
            ++m_pos;
            if (!ScanDigits()) return Fail("digits expected after '.'");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++m_pos;
            if (Peek() == '+' || Peek() == '-') ++m_pos;
            if (!ScanDigits()) return Fail("digits expected in exponent");
        }
        out = SaveJsonReader::NumberFromText(m_text.substr(start, m_pos - start));
        return true;
    }

    std::string_view m_text;
    size_t m_pos = 0;
    std::string m_error;
};

}  // namespace

SaveValue SaveJsonReader::NumberFromText(std::string_view token) {
    // A point or exponent decides the kind even for a whole value, so 1E+15 becomes a float.
    if (token.find_first_of(".eE") != std::string_view::npos) return SaveValue::Float(FloatFromText(token));
    const char* first = token.data();
    const char* last = token.data() + token.size();
    // Nine characters hold at most 999999999, which fits an int32_t, so the from_chars result
    // needs no check.
    if (token.size() <= 9) {
        int32_t v = 0;
        std::from_chars(first, last, v);
        return SaveValue::Int(v);
    }
    int64_t v = 0;
    // Integers outside the 64-bit range, such as 9223372036854775808, fail here and become the
    // nearest float.
    if (std::from_chars(first, last, v).ec != std::errc()) return SaveValue::Float(FloatFromText(token));
    // The range is symmetric, so -2147483648 becomes a 64-bit int although it would fit an int.
    // SaveValue::ToInt still accepts it.
    if (token.size() <= 11 && v >= -INT32_MAX && v <= INT32_MAX) return SaveValue::Int(static_cast<int32_t>(v));
    return SaveValue::Long(v);
}

bool SaveJsonReader::Read(std::string_view text, SaveValue& out, std::string* error) {
    Parser parser(text);
    // Parsing goes into a local value, so out keeps its old content when the text is malformed.
    SaveValue value;
    if (!parser.ParseDocument(value)) {
        if (error) *error = parser.Error();
        return false;
    }
    out = std::move(value);
    return true;
}

}  // namespace TamCore::SaveData
