/*
 * Measures and lays out text with real fonts and checks line counts, widths, pen positions, tags
 * and fallback glyphs. Most expectations compare two measurements or derive from the font's own
 * metrics, so they do not depend on exact glyph widths. The fixture's tests need the font
 * installed and are skipped without it; the two plain tests at the end make their own objects.
 */
#include "engine/base/Log.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

namespace Ink {
namespace {

// Holds the fonts, the layout and one glyph list for a test. Layout replaces the list's content,
// so a test may call it repeatedly and still find just the glyphs of the last text.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests need no check of
        // their own.
        if (!m_fonts.IsUsable()) GTEST_SKIP() << "DejaVu Sans missing: install fonts-dejavu-core";
    }
    // A wrap width of 0 means no wrapping, so lines then break just at newlines.
    TextMetrics Measure(std::string_view text, const TextStyle& style, float wrap = 0.f) {
        return m_layout.Measure(m_fonts, text, style, wrap);
    }
    FontSet m_fonts;
    TextLayout m_layout;
    std::vector<LaidGlyph> m_glyphs;
};

TEST_F(TextLayoutTest, MeasureScalesWithTextAndSize) {
    TextStyle s;
    s.size = 20;
    EXPECT_EQ(Measure("", s).lines, 0);
    EXPECT_EQ(Measure("", s).width, 0.f);
    TextMetrics one = Measure("Hello", s);
    EXPECT_EQ(one.lines, 1);
    EXPECT_GT(one.width, 30.f);
    EXPECT_LT(one.width, 80.f);
    EXPECT_NEAR(one.height, m_fonts.Metrics(FontFace::Regular, 20).LineHeight(), 1e-3f);
    TextMetrics two = Measure("Hello Hello", s);
    // The longer text is two words and one space, so it exceeds twice the word, but by less than
    // 0.6 of the font size, here 12 pixels.
    EXPECT_GT(two.width, 2.f * one.width);
    EXPECT_LT(two.width, 2.f * one.width + 20.f * 0.6f);
    TextStyle big = s;
    big.size = 40;
    EXPECT_NEAR(Measure("Hello", big).width, 2.f * one.width, 0.05f * one.width);
    TextStyle bold = s;
    bold.bold = true;
    EXPECT_GT(Measure("Hello", bold).width, one.width);
    TextStyle spaced = s;
    spaced.lineSpacing = 1.5f;
    // Spacing scales the height of both lines, the last one included: 2 * 1.5 = 3 single heights.
    EXPECT_NEAR(Measure("a\nb", spaced).height, 3.f * one.height, 1e-3f);
    EXPECT_EQ(Measure("a\nb", s).lines, 2);
}

TEST_F(TextLayoutTest, WrappingKeepsLinesInsideTheWidth) {
    TextStyle s;
    s.size = 16;
    const char* sentence = "The convoy rolls on while the ink lasts, so draw the road with care";
    // Makes sure the sentence is wider than the widest limit below, or the line count would prove
    // nothing.
    ASSERT_GT(Measure(sentence, s).width, 120.f);
    for (float width : {120.f, 60.f, 15.f}) {
        SCOPED_TRACE(width);
        TextMetrics m = Measure(sentence, s, width);
        EXPECT_GT(m.lines, 1);
        // A single glyph wider than the line still takes a line of its own.
        EXPECT_LE(m.width, std::max(width, 16.f));
        EXPECT_NEAR(m.height, static_cast<float>(m.lines) * Measure("x", s).height, 1e-3f);
    }
    // A word without spaces is broken inside once it exceeds the width.
    EXPECT_GT(Measure("Supercalifragilistic", s, 40.f).lines, 2);
}

TEST_F(TextLayoutTest, RichTextTagsTakeNoSpaceAndStyleTheGlyphs) {
    TextStyle rich;
    rich.size = 18;
    rich.richText = true;
    TextStyle bold = rich;
    bold.bold = true;
    TextStyle plain = rich;
    plain.richText = false;
    EXPECT_FLOAT_EQ(Measure("<b>Drive</b>", rich).width, Measure("Drive", bold).width);
    // With rich text off the tags are drawn as ordinary characters, so the same string gets wider.
    EXPECT_GT(Measure("<b>Drive</b>", plain).width, Measure("Drive", bold).width);
    EXPECT_GT(Measure("<x>Drive", rich).width, Measure("Drive", rich).width);  // unknown tags stay text

    m_layout.Layout(m_fonts, "a<color=#ff0000>b<i>c</i></color>d", rich, {0, 0, 300, 40}, Color::White(), m_glyphs);
    // The tags leave four glyphs: a, b, c and d. The c has both styles because the italic tag is
    // nested in the colour, and d is back to the base colour once both are closed.
    ASSERT_EQ(m_glyphs.size(), 4u);
    EXPECT_EQ(m_glyphs[0].color, Color::White());
    EXPECT_EQ(m_glyphs[1].color, Color::Red());
    EXPECT_TRUE(m_glyphs[2].italic);
    EXPECT_EQ(m_glyphs[2].color, Color::Red());
    EXPECT_FALSE(m_glyphs[3].italic);
    EXPECT_EQ(m_glyphs[3].color, Color::White());
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInsideTheRect) {
    TextStyle s;
    s.size = 20;
    Rect r{100, 200, 300, 100};
    float width = Measure("Ink", s).width;
    FontMetrics fm = m_fonts.Metrics(FontFace::Regular, 20);
    struct AlignCase { TextAlign align; float left; float baseline; };
    // Y points up, so a baseline is the top of the text block minus the ascent. For the middle
    // case, a line height of 24 puts the top at 200 + (100 + 24) / 2 = 262 and the bottom at 238,
    // which leaves 38 on either side.
    const AlignCase cases[] = {
        {TextAlign::UpperLeft, r.x, r.YMax() - fm.ascent},
        {TextAlign::MiddleCenter, r.x + (r.width - width) / 2, r.y + (r.height + fm.LineHeight()) / 2 - fm.ascent},
        {TextAlign::LowerRight, r.XMax() - width, r.y + fm.LineHeight() - fm.ascent},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        s.align = c.align;
        m_layout.Layout(m_fonts, "Ink", s, r, Color::White(), m_glyphs);
        ASSERT_EQ(m_glyphs.size(), 3u);
        EXPECT_NEAR(m_glyphs[0].pen.x, c.left, 1.f);
        EXPECT_NEAR(m_glyphs[0].pen.y, c.baseline, 1.f);
    }
}

TEST_F(TextLayoutTest, MalformedUtf8AndMissingGlyphsStillLayOut) {
    TextStyle s;
    // 0xC3 announces a second byte that 'b' is not, so it becomes one replacement and 'b' is kept.
    // 0xF0 0x9F is a four-byte character cut off by the end of the string, and the pair becomes a
    // single replacement.
    const char bad[] = {'a', static_cast<char>(0xC3), 'b', static_cast<char>(0xF0), static_cast<char>(0x9F), 0};
    m_layout.Layout(m_fonts, bad, s, {0, 0, 200, 50}, Color::White(), m_glyphs);
    EXPECT_EQ(m_glyphs.size(), 4u);  // a, U+FFFD, b, U+FFFD
    // These four bytes are well-formed UTF-8 for U+10FFFD, a private-use code point, so this
    // exercises the font lookup and not the decoder.
    m_layout.Layout(m_fonts, "\xF4\x8F\xBF\xBD", s, {0, 0, 200, 50}, Color::White(), m_glyphs);  // in no face
    ASSERT_EQ(m_glyphs.size(), 1u);
    EXPECT_EQ(m_glyphs[0].glyph.glyph, 0);  // the missing-glyph box, not nothing
}

TEST_F(TextLayoutTest, ChineseKanaAndHangulDrawFromTheFallbackFace) {
    if (m_fonts.FallbackCount() == 0) GTEST_SKIP() << "no CJK face: install fonts-wqy-microhei (scripts/bootstrap)";
    struct Case { const char* text; uint32_t codepoint; };
    // Each text is the UTF-8 form of the code point beside it, so layout and a direct Find are
    // asked for the same character.
    const Case cases[] = {{"\xE6\xBC\xA2", 0x6F22}, {"\xE3\x81\xAF", 0x306F}, {"\xE3\x83\x8F", 0x30CF}, {"\xED\x95\x9C", 0xD55C}};
    GlyphRef latin = m_fonts.Find(FontFace::Regular, 'A');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle s;
        m_layout.Layout(m_fonts, c.text, s, {0, 0, 200, 50}, Color::White(), m_glyphs);
        ASSERT_EQ(m_glyphs.size(), 1u);
        EXPECT_NE(m_glyphs[0].glyph.glyph, 0);
        // A font other than the one that serves Latin shows that the glyph came from the fallback.
        EXPECT_NE(m_glyphs[0].glyph.font, latin.font);
        EXPECT_GT(m_fonts.Advance(m_glyphs[0].glyph, 20.f), 5.f);
        // Bold text takes the same fallback.
        EXPECT_NE(m_fonts.Find(FontFace::Bold, c.codepoint).glyph, 0);
    }
}

// Each of the two missing files logs its own error. Measuring with such a font set still returns,
// with zero width.
TEST(FontSet, MissingFontFileLogsAndMeasuresEmpty) {
    LogCapture log;
    FontSet fonts("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
    EXPECT_FALSE(fonts.IsUsable());
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot load font"), 2);
    TextLayout layout;
    EXPECT_EQ(layout.Measure(fonts, "Hello", TextStyle{}, 0.f).width, 0.f);
}

TEST(RenderDevice, MeasureTextMatchesTheDrawnLayout) {
    NullRenderDevice device;
    TextStyle s;
    s.size = 22;
    TextMetrics m = device.MeasureText("Ready, set, draw!", s);
    EXPECT_GT(m.width, 100.f);
    EXPECT_EQ(m.lines, 1);
    // Wrapping at 60 percent of the text's own width must force a second line, whatever the font's
    // exact widths are.
    EXPECT_GT(device.MeasureText("Ready, set, draw!", s, m.width * 0.6f).lines, 1);
}

}  // namespace
}  // namespace Ink
