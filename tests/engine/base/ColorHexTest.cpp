/*
 * Runs Color::FromHex over accepted and refused texts, checking both its result and the colour it
 * leaves behind.
 */
#include "engine/base/Math.h"

#include <gtest/gtest.h>

using Ink::Color;

TEST(ColorFromHex, ReadsSixAndEightDigitsAndRefusesAnythingElse) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    };
    // Six digits leave alpha at 1, and the digits 80 read as 128 / 255. The refused texts include
    // a sign, a space and a 0x prefix, which the standard number parsers would let through.
    const Case cases[] = {
        {"#FF8000", true, {1.f, 128 / 255.f, 0.f, 1.f}},
        {"#ff800080", true, {1.f, 128 / 255.f, 0.f, 128 / 255.f}},
        {"#00000000", true, {0.f, 0.f, 0.f, 0.f}},
        {"#0x1234", false, {}},
        {"#-00001", false, {}},
        {"#+12345", false, {}},
        {"# 12345", false, {}},
        {"#12345 ", false, {}},
        {"#12345G", false, {}},
        {"FF8000", false, {}},
        {"#FF80", false, {}},
        {"#FF800080A", false, {}},
        {"", false, {}},
        {"#", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A starting colour that no accepted case produces, so any write shows.
        Color out(0.5f, 0.5f, 0.5f, 0.5f);
        EXPECT_EQ(Color::FromHex(c.text, out), c.ok);
        const Color expected = c.ok ? c.color : Color(0.5f, 0.5f, 0.5f, 0.5f);  // untouched when refused
        EXPECT_FLOAT_EQ(out.r, expected.r);
        EXPECT_FLOAT_EQ(out.g, expected.g);
        EXPECT_FLOAT_EQ(out.b, expected.b);
        EXPECT_FLOAT_EQ(out.a, expected.a);
    }
}
