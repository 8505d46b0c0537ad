#pragma once
// Breaks UTF-8 text into lines and places glyphs inside a rectangle. Measuring and drawing run the
// same code, so a label measured for layout draws exactly that wide.
#include "engine/base/Math.h"
#include "engine/render/FontSet.h"
#include "engine/render/Rect.h"
#include "engine/render/TextStyle.h"

#include <string_view>
#include <vector>

namespace Ink {

/// A glyph placed on its baseline, in the pixel space of the rectangle it was laid out in.
struct LaidGlyph {
    GlyphRef glyph;
    Vector2 pen;    // pen on the baseline, pixels (baseline and line starts on whole pixels)
    Color color;
    bool italic = false;
};

class TextLayout {
public:
    /// Pixel size actually used for a requested size (half-pixel steps, at least 1).
    static float QuantizeSize(float size);

    /// Lays out text inside rect (wrapping at its width when style.wrap) and replaces glyphs with the
    /// visible glyphs. Keeps its buffers between calls: a repeated layout allocates nothing.
    TextMetrics Layout(const FontSet& fonts, std::string_view utf8, const TextStyle& style, const Rect& rect,
                       const Color& color, std::vector<LaidGlyph>& glyphs);
    /// Size of the text with lines broken at wrapWidth pixels (<= 0: only at line feeds).
    TextMetrics Measure(const FontSet& fonts, std::string_view utf8, const TextStyle& style, float wrapWidth);

    /// State of the rich-text tags at a point of the text.
    struct Markup {
        static constexpr int MAX_COLORS = 4;
        int bold = 0, italic = 0;
        int colorDepth = 0;
        Color colors[MAX_COLORS];
    };

private:
    struct Line {
        uint32_t begin = 0, end = 0;  // byte range
        float width = 0.f;
        Markup markup;                // tags in force at begin
    };
    void BreakLines(const FontSet& fonts, std::string_view utf8, const TextStyle& style, float wrapWidth, float size);
    // Fills line from pos onwards and moves pos past it; false once the text is used up.
    bool BreakOneLine(const FontSet& fonts, std::string_view utf8, const TextStyle& style, float wrapWidth, float size,
                      size_t& pos, Markup& markup, Line& line) const;
    TextMetrics MetricsOf(const FontSet& fonts, const TextStyle& style, float size) const;

    std::vector<Line> m_lines;
};

}  // namespace Ink
