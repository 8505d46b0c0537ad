/*
 * Fixes the text form of save data from both sides: what the writer emits for each kind of value,
 * what the reader accepts or refuses, and that written data reads back equal. The text holds no
 * type names, so the reader derives a number's kind from its spelling, and the writer's number
 * format has to fit that. Most tests walk a table of cases, with SCOPED_TRACE naming the one that
 * failed.
 */
#include "services/SaveJsonReader.h"
#include "services/SaveJsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using TamCore::SaveData::SaveJsonReader;
using TamCore::SaveData::SaveJsonWriter;
using TamCore::SaveData::SaveTable;
using TamCore::SaveData::SaveValue;
using Kind = SaveValue::Kind;

namespace {

std::string Written(const SaveValue& v) {
    std::string out;
    SaveJsonWriter::Write(v, out);
    return out;
}

TEST(SaveJsonWriter, EscapesEverythingOutsidePrintableAscii) {
    // The control character case passes its length, because a string built from the literal alone
    // would end at the leading zero byte. A character above U+FFFF needs two escapes: F0 9F 98 80
    // becomes the pair d83d, de00. Invalid bytes become U+FFFD, but not always one for one: the
    // cut sequence E6 BC gives a single one, while C0 AF gives two and ED A0 80 gives three.
    const struct {
        std::string in;
        const char* out;
    } cases[] = {
        {"plain text", R"("plain text")"},
        {"q\"b\\", R"("q\"b\\")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x00\x01\x1f\x7f", 4), R"("\u0000\u0001\u001f\u007f")"},
        {"/", R"("/")"},
        {"caf\xc3\xa9", R"("caf\u00e9")"},
        {"\xe6\xbc\xa2", R"("\u6f22")"},
        {"\xf0\x9f\x98\x80", R"("\ud83d\ude00")"},
        {"bad \xff byte", R"("bad \ufffd byte")"},
        {"cut \xe6\xbc", R"("cut \ufffd")"},
        {"overlong \xc0\xaf", R"("overlong \ufffd\ufffd")"},
        {"surrogate \xed\xa0\x80", R"("surrogate \ufffd\ufffd\ufffd")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(Written(SaveValue::String(c.in)), c.out);
    }
}

TEST(SaveJsonWriter, IntegersExactFloatsInGeneralFormat) {
    // Floats are written with up to 15 significant digits, so 0.1f shows its stored value
    // 0.100000001490116. The exponent form starts at 16 whole digits: 1e15f is stored as
    // 999999986991104, which has 15 and stays plain, while 1125899906842624 has 16 and is rounded
    // to 1.12589990684262E+15. At the small end, 0.0001f is stored just below 0.0001 and so gets
    // an exponent. JSON has no infinity or NaN, and both are written as 0.
    const struct {
        SaveValue value;
        const char* out;
    } cases[] = {
        {SaveValue::Int(7), "7"},
        {SaveValue::Int(INT32_MIN), "-2147483648"},
        {SaveValue::Long(1000000000000000), "1000000000000000"},
        {SaveValue::Long(INT64_MAX), "9223372036854775807"},
        {SaveValue::Long(INT64_MIN), "-9223372036854775808"},
        {SaveValue::Float(0.5f), "0.5"},
        {SaveValue::Float(-2.f), "-2"},
        {SaveValue::Float(0.1f), "0.100000001490116"},
        {SaveValue::Float(1e15f), "999999986991104"},
        {SaveValue::Float(1e16f), "1.00000002725642E+16"},
        {SaveValue::Float(1125899906842624.f), "1.12589990684262E+15"},
        {SaveValue::Float(123456.f), "123456"},
        {SaveValue::Float(0.0001f), "9.99999974737875E-05"},
        {SaveValue::Float(0.00048828125f), "0.00048828125"},
        {SaveValue::Float(3.0517578125e-05f), "3.0517578125E-05"},
        {SaveValue::Float(1e20f), "1.00000002004088E+20"},
        {SaveValue::Float(std::numeric_limits<float>::infinity()), "0"},
        {SaveValue::Float(std::nanf("")), "0"},
        {SaveValue::Bool(true), "true"},
        {SaveValue(), "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(Written(c.value), c.out);
    }
}

TEST(SaveJsonReader, TypesNumbersByTheirText) {
    // A fraction or an exponent makes a Float, even for whole values such as -1.0 or 2e3. Other
    // numbers are Int or Long by size, with one exception to keep: -2147483648 fits an int but
    // reads as Long. Twenty nines exceed a 64-bit integer and fall back to Float. Values beyond
    // the float range clamp to the largest float, which also takes in 3.40282346638529E+38, the
    // 15-digit spelling of that float, rounded slightly upwards.
    const struct {
        const char* text;
        Kind kind;
        double value;
    } cases[] = {
        {"7", Kind::Int, 7},
        {"-0", Kind::Int, 0},
        {"999999999", Kind::Int, 999999999},
        {"-99999999", Kind::Int, -99999999},
        {"2147483647", Kind::Int, 2147483647},
        {"-2147483647", Kind::Int, -2147483647},
        {"-2147483648", Kind::Long, -2147483648.0},
        {"2147483648", Kind::Long, 2147483648.0},
        {"99999999999", Kind::Long, 99999999999.0},
        {"100000000000", Kind::Long, 100000000000.0},
        {"0.5", Kind::Float, 0.5},
        {"-1.0", Kind::Float, -1},
        {"1E+15", Kind::Float, 1e15},
        {"2e3", Kind::Float, 2000},
        {"99999999999999999999", Kind::Float, 1e20},
        {"1e999", Kind::Float, std::numeric_limits<float>::max()},
        {"-1e999", Kind::Float, -std::numeric_limits<float>::max()},
        {"3.40282346638529E+38", Kind::Float, std::numeric_limits<float>::max()},
        {"3.5E+38", Kind::Float, std::numeric_limits<float>::max()},
        {"1e-999", Kind::Float, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SaveValue v;
        ASSERT_TRUE(SaveJsonReader::Read(c.text, v));
        ASSERT_EQ(v.GetKind(), c.kind);
        if (c.kind == Kind::Int) {
            EXPECT_EQ(v.AsInt(), static_cast<int32_t>(c.value));
        } else if (c.kind == Kind::Long) {
            EXPECT_EQ(v.AsLong(), static_cast<int64_t>(c.value));
        } else {
            EXPECT_EQ(v.AsFloat(), static_cast<float>(c.value));
        }
    }
    // Kept out of the table because its double column would round INT64_MAX up to
    // 9223372036854775808, which no longer fits an int64_t.
    SaveValue big;
    ASSERT_TRUE(SaveJsonReader::Read("9223372036854775807", big));
    EXPECT_EQ(big.AsLong(), INT64_MAX);
}

TEST(SaveJsonReader, RefusesMalformedText) {
    const char* cases[] = {
        "", "{", "{\"a\":1,}", "[1,]", "{\"a\" 1}", "{a:1}", "01", "1.", ".5", "-", "1e", "+1", "tru", "nul",
        "\"unterminated", "\"bad \\x escape\"", "\"short \\u12\"", "\"raw \n newline\"", "{} {}", "NaN", "'a'",
    };
    // Each refusal must also fill in the error text. The case with two objects shows that the
    // whole input has to be a single value, with nothing after it.
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        SaveValue v;
        std::string error;
        EXPECT_FALSE(SaveJsonReader::Read(text, v, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(SaveJsonReader, VeryLongNumbersReadAsTheNearestFloat) {
    // Both strings hold 65536 characters, so a 1 followed by zeros and e-65536 is exactly 1. That
    // comes out right only if digits and exponent are weighed together; clamping the digits first
    // would give the largest float or 0. The last two cases use the digits as the exponent itself,
    // which overflows an integer type if it is simply added up.
    const std::string digits(1 << 16, '9'), zeros(1 << 16, '0');
    const float inf = std::numeric_limits<float>::max();  // beyond the range: the largest float
    const struct {
        std::string text;
        float value;
    } cases[] = {
        {digits, inf},
        {"-" + digits, -inf},
        {"1" + zeros + ".5", inf},
        {"0." + zeros + "1", 0.f},
        {"-0." + zeros + "1", -0.f},
        {"0.0000000000000000000000000000000000000000000000000000000000000001e400", inf},
        {"1" + zeros + "e-65536", 1.f},
        {"1e" + digits, inf},
        {"1e-" + digits, 0.f},
    };
    for (const auto& c : cases) {
        // Only the first characters go into the trace, as a full case would print over 65000 of
        // them.
        SCOPED_TRACE(c.text.substr(0, 12));
        SaveValue v;
        ASSERT_TRUE(SaveJsonReader::Read(c.text, v));
        ASSERT_EQ(v.GetKind(), Kind::Float);
        EXPECT_EQ(v.AsFloat(), c.value);
    }
}

TEST(SaveJsonReader, NestingIsBounded) {
    const int limit = SaveJsonReader::MAX_DEPTH;
    SaveValue v;
    // Exactly MAX_DEPTH levels still pass; one more is refused.
    EXPECT_TRUE(SaveJsonReader::Read(std::string(limit, '[') + std::string(limit, ']'), v));
    EXPECT_FALSE(SaveJsonReader::Read(std::string(limit + 1, '[') + std::string(limit + 1, ']'), v));
    // Far beyond the limit: refused, not a stack overflow.
    EXPECT_FALSE(SaveJsonReader::Read(std::string(1 << 20, '['), v));
    std::string objects;
    // The <= opens limit + 1 objects, and the same number of braces closes them, so the text is
    // well formed and only its depth can make it fail.
    for (int i = 0; i <= limit; ++i) objects += "{\"a\":";
    EXPECT_FALSE(SaveJsonReader::Read(objects + "1" + std::string(limit + 1, '}'), v));
}

TEST(SaveJsonReader, DecodesEscapesAndUtf8) {
    SaveValue v;
    ASSERT_TRUE(SaveJsonReader::Read(R"(" \"\\\/\b\f\n\r\t\u00e9\u6F22\ud83d\ude00 \ud800x \udc00 raw é")", v));
    EXPECT_EQ(v.AsString(), " \"\\/\b\f\n\r\t\xc3\xa9\xe6\xbc\xa2\xf0\x9f\x98\x80 \xef\xbf\xbdx \xef\xbf\xbd raw \xc3\xa9");
    // Bytes that are not UTF-8 read as U+FFFD, so the text writes back as it was read.
    ASSERT_TRUE(SaveJsonReader::Read("{\"k\xff\":\"cut \xe6\xbc\"}", v));
    EXPECT_EQ(v.AsObject()[0].first, "k\xef\xbf\xbd");
    EXPECT_EQ(v.AsObject()[0].second.AsString(), "cut \xef\xbf\xbd");
}

TEST(SaveJson, EveryFiniteFloatReadsBackAsItself) {
    std::vector<float> values = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                                 std::nextafter(1.f, 2.f), 1.f / 3.f, 0.1f, -0.f};
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    while (values.size() < 200000) {
        // Random bits, rather than random numbers, spread the samples over all exponents, signs
        // and subnormals. Infinities and NaN are skipped because the writer turns them into 0.
        const uint32_t bits = static_cast<uint32_t>(rng());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float f : values) {
        SaveValue read;
        ASSERT_TRUE(SaveJsonReader::Read(Written(SaveValue::Float(f)), read));
        float back = 0.f;
        // ToFloat is needed here because a whole float loses its kind in the text: -2.f is written
        // as -2 and reads back as Int.
        ASSERT_TRUE(read.ToFloat(back));
        ASSERT_EQ(back, f) << Written(SaveValue::Float(f));
    }
}

TEST(SaveJson, TableOfEveryKindRoundTrips) {
    // The numbers are chosen so that their text gives back their kind: 3.25 has a fraction and the
    // long is far outside the int range. A float of 2 would be written as 2 and return as an Int.
    SaveTable table = {
        {"int", SaveValue::Int(-42)},
        {"long", SaveValue::Long(-1234567890123456789)},
        {"float", SaveValue::Float(3.25f)},
        {"tiny", SaveValue::Float(1.17549435e-38f)},
        {"bool", SaveValue::Bool(false)},
        {"text", SaveValue::String("say \"hi\"\\ \x01\x1f\x7f\n\t caf\xc3\xa9 \xe6\xbc\xa2 \xf0\x9f\x98\x80")},
        {"key with \"quotes\" and \xc3\xa9", SaveValue::String("")},
        {"list", SaveValue::MakeArray({SaveValue::Int(1), SaveValue(), SaveValue::MakeObject({{"x", SaveValue::Bool(true)}})})},
    };
    const std::string text = SaveJsonWriter::WriteTable(table);
    // The two bounds also catch bytes from 0x80 up, whether char is signed (negative) or unsigned
    // (above 126).
    for (char c : text) ASSERT_TRUE(c >= 32 && c <= 126) << "unescaped byte in " << text;
    SaveValue read;
    ASSERT_TRUE(SaveJsonReader::Read(text, read));
    SaveTable back;
    // The reader hands out an object as a sequence of pairs; copying them into a table makes the
    // comparison independent of their order.
    for (const auto& [k, v] : read.AsObject()) back[k] = v;
    EXPECT_EQ(back, table);
}

}  // namespace
