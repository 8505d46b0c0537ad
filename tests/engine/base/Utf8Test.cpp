/*
 * Checks UTF-8 decoding and encoding against well-formed, damaged and boundary input. DecodeAll
 * walks a text by the length each Decode call reports, and the round trip feeds Append's bytes
 * back into Decode.
 */
#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Ink::Utf8;

namespace {
// Decodes the whole text; every ill-formed part reads as one U+FFFD.
std::vector<uint32_t> DecodeAll(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t pos = 0; pos < s.size();) {
        Utf8::Decoded d = Utf8::Decode(s, pos);
        EXPECT_GE(d.length, 1u);
        // A replacement character counts as valid only when the text really spells it out as EF BF
        // BD; otherwise it marks an error.
        EXPECT_EQ(d.valid, d.codepoint != Utf8::REPLACEMENT || s.substr(pos, 3) == "\xEF\xBF\xBD");
        out.push_back(d.codepoint);
        pos += d.length;
    }
    return out;
}
}  // namespace

TEST(Utf8, DecodesWellFormedAndReplacesEachMaximalSubpart) {
    constexpr uint32_t R = Utf8::REPLACEMENT;
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<uint32_t> codepoints;
    };
    // One replacement covers the longest start that could still have become a character: E6 BC at
    // the end gives one, but E0 80 AF gives three, since 80 cannot follow E0. Literals such as
    // "\x80" "a" are split because the hex escape would swallow the letter.
    const Case cases[] = {
        {"ascii", "aZ~", {'a', 'Z', '~'}},
        {"nul", std::string("\0", 1), {0}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "\xE6\xBC\xA2", {0x6F22}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"largest", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"replacement itself", "\xEF\xBF\xBD", {R}},
        {"stray continuation", "\x80" "a", {R, 'a'}},
        {"bytes never used", "\xC0\xC1\xF5\xFF", {R, R, R, R}},
        {"overlong two bytes", "\xC0\xAF", {R, R}},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
        {"overlong four bytes", "\xF0\x80\x80\xAF", {R, R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"cut at the end", "a\xE6\xBC", {'a', R}},
        {"cut by ascii", "\xF0\x9F\x98" "a", {R, 'a'}},
        {"cut by a new lead", "\xE6\xC3\xA9", {R, 0xE9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeAll(c.bytes), c.codepoints);
    }
}

TEST(Utf8, AppendRoundTripsAndRefusesNonScalarValues) {
    // These values sit on the edges where the encoded length changes, such as 7FF with two bytes
    // and 800 with three.
    for (uint32_t cp : {0x41u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        SCOPED_TRACE(cp);
        std::string s;
        Utf8::Append(cp, s);
        Utf8::Decoded d = Utf8::Decode(s, 0);
        EXPECT_TRUE(d.valid);
        EXPECT_EQ(d.codepoint, cp);
        EXPECT_EQ(d.length, s.size());
    }
    // Both ends of the surrogate range and the first value past the Unicode limit.
    for (uint32_t cp : {0xD800u, 0xDFFFu, 0x110000u}) {
        std::string s;
        Utf8::Append(cp, s);
        EXPECT_EQ(s, "\xEF\xBF\xBD") << cp;
    }
}
