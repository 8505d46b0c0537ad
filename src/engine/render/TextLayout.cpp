/*
 * Turns a string into line ranges first and placed glyphs second. BreakLines walks the text
 * through NextItem, which yields a tag or a character at a time and updates the markup state, and
 * stores each line in m_lines with the markup in force at its start. MetricsOf and the placing
 * loop in Layout then read m_lines, so BreakLines has to run before them. Layout walks the same
 * bytes again with the same faces, advances and kerning, which is why both passes must change
 * together.
 */
#include "engine/render/TextLayout.h"

#include "engine/base/Utf8.h"

namespace Ink {
namespace {

// Names match in lower case only; whatever is not in the table is tried as a hex colour.
bool NamedColor(std::string_view name, Color& out) {
    struct Named { const char* name; Color color; };
    static constexpr Named NAMES[] = {
        {"black", {0, 0, 0, 1}},       {"white", {1, 1, 1, 1}},        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},    {"lime", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},        {"magenta", {1, 0, 1, 1}},
    };
    for (const auto& n : NAMES) {
        if (name == n.name) {
            out = n.color;
            return true;
        }
    }
    return Color::FromHex(name, out);
}

// Applies a recognised tag at pos ("<b>", "</i>", "<color=#ff0000>", ...); unknown tags are text.
bool ApplyTag(std::string_view s, size_t pos, TextLayout::Markup& m, size_t& next) {
    size_t close = s.find('>', pos);
    // Limits a tag to 23 bytes between the brackets, so a stray '<' in ordinary text is not paired
    // with a '>' far away.
    if (close == std::string_view::npos || close - pos > 24) return false;
    std::string_view tag = s.substr(pos + 1, close - pos - 1);
    next = close + 1;
    if (tag == "b") return ++m.bold, true;
    if (tag == "i") return ++m.italic, true;
    // Bold and italic are counters so that nested tags work: after "<b><b>x</b>" the text is still
    // bold. A closing tag without an opening one leaves the count at 0 but is still swallowed.
    if (tag == "/b") return m.bold = m.bold > 0 ? m.bold - 1 : 0, true;
    if (tag == "/i") return m.italic = m.italic > 0 ? m.italic - 1 : 0, true;
    if (tag == "/color") return m.colorDepth = m.colorDepth > 0 ? m.colorDepth - 1 : 0, true;
    if (tag.starts_with("color=")) {
        std::string_view value = tag.substr(6);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        Color c;
        // An unknown colour leaves the markup untouched, and the whole tag then shows as text.
        if (!NamedColor(value, c)) return false;
        // Deeper nesting than the stack keeps the last colour; closing tags still balance.
        m.colors[m.colorDepth < TextLayout::Markup::MAX_COLORS ? m.colorDepth : TextLayout::Markup::MAX_COLORS - 1] = c;
        if (m.colorDepth < TextLayout::Markup::MAX_COLORS) ++m.colorDepth;
        return true;
    }
    return false;
}

enum class ItemKind { End, Tag, Char };
struct Item {
    ItemKind kind = ItemKind::End;
    uint32_t codepoint = 0;
    size_t next = 0;
};

Item NextItem(std::string_view s, size_t pos, bool rich, TextLayout::Markup& markup) {
    Item item;
    if (pos >= s.size()) return item;
    size_t tagEnd = 0;
    // When ApplyTag refuses, the '<' falls through and is decoded as an ordinary character.
    if (rich && s[pos] == '<' && ApplyTag(s, pos, markup, tagEnd)) return {ItemKind::Tag, 0, tagEnd};
    item.kind = ItemKind::Char;
    const Utf8::Decoded decoded = Utf8::Decode(s, pos);
    item.codepoint = decoded.codepoint;
    item.next = pos + decoded.length;
    if (item.codepoint == '\t') item.codepoint = ' ';
    return item;
}

// Only bold picks another face; italic travels as a flag on each laid glyph.
FontFace FaceOf(const TextStyle& style, const TextLayout::Markup& m) {
    return style.bold || m.bold > 0 ? FontFace::Bold : FontFace::Regular;
}

}  // namespace

// Rounds to the nearest half pixel: 14.3 doubles to 28.6, rounds to 29 and gives 14.5. Measure and
// Layout both pass through here, so they agree on the size.
float TextLayout::QuantizeSize(float size) {
    float q = std::round(size * 2.f) * 0.5f;
    return q < 1.f ? 1.f : q;
}

void TextLayout::BreakLines(const FontSet& fonts, std::string_view s, const TextStyle& style, float wrapWidth,
                            float size) {
    m_lines.clear();
    // Leaves no lines at all, so the metrics come out as zero width, height and line count.
    if (s.empty() || !fonts.IsUsable()) return;
    Markup markup;
    size_t pos = 0;
    bool more = true;
    while (more) {
        // The end defaults to the end of the text, which the last line keeps. Text ending in a
        // line feed gets one more, empty line: "ab\n" makes two.
        Line line{static_cast<uint32_t>(pos), static_cast<uint32_t>(s.size()), 0.f, markup};
        more = BreakOneLine(fonts, s, style, wrapWidth, size, pos, markup, line);
        m_lines.push_back(line);
    }
}

bool TextLayout::BreakOneLine(const FontSet& fonts, std::string_view s, const TextStyle& style, float wrapWidth,
                              float size, size_t& pos, Markup& markup, Line& line) const {
    float x = 0.f;
    GlyphRef previous{};
    bool hasPrevious = false;
    // The latest place to break: the byte after the last space, the width before that space, and
    // the markup there.
    size_t breakPos = 0;
    float breakWidth = 0.f;
    Markup breakMarkup;
    for (;;) {
        size_t before = pos;
        Markup markupBefore = markup;
        Item item = NextItem(s, pos, style.richText, markup);
        if (item.kind == ItemKind::End) {
            line.width = x;
            return false;
        }
        pos = item.next;
        if (item.kind == ItemKind::Tag || item.codepoint == '\r') continue;
        if (item.codepoint == '\n') {
            line.end = static_cast<uint32_t>(before);
            line.width = x;
            return true;
        }
        GlyphRef g = fonts.Find(FaceOf(style, markup), item.codepoint);
        float advance = fonts.Advance(g, size) + (hasPrevious ? fonts.Kerning(previous, g, size) : 0.f);
        // A space never causes a wrap itself, so spaces at the end of a line may run past
        // wrapWidth; they draw nothing. With advances of 10 and wrapWidth 35, "ab cd" records a
        // break at byte 3 with width 20; 'c' would reach 40, so the line ends there and "cd"
        // starts the next. The test x > 0 lets the first glyph stay however narrow the rectangle
        // is, so each line moves forward.
        if (item.codepoint == ' ') {
            breakPos = item.next;
            breakWidth = x;
            breakMarkup = markup;
        } else if (wrapWidth > 0.f && x > 0.f && x + advance > wrapWidth) {
            // Break after the line's last space, or inside a word wider than the line.
            bool atSpace = breakPos > line.begin;
            line.end = static_cast<uint32_t>(atSpace ? breakPos : before);
            line.width = atSpace ? breakWidth : x;
            pos = line.end;
            // The bytes after the break are read again for the next line, so the markup must go
            // back too, or tags among them would count twice.
            markup = atSpace ? breakMarkup : markupBefore;
            return true;
        }
        x += advance;
        previous = g;
        hasPrevious = true;
    }
}

TextMetrics TextLayout::MetricsOf(const FontSet& fonts, const TextStyle& style, float size) const {
    TextMetrics m;
    m.lines = static_cast<int>(m_lines.size());
    for (const Line& l : m_lines) m.width = l.width > m.width ? l.width : m.width;
    // Line height comes from the regular face even for bold text, and Layout uses the same formula
    // to space its baselines.
    m.height = static_cast<float>(m.lines) * fonts.Metrics(FontFace::Regular, size).LineHeight() * style.lineSpacing;
    return m;
}

TextMetrics TextLayout::Measure(const FontSet& fonts, std::string_view utf8, const TextStyle& style, float wrapWidth) {
    float size = QuantizeSize(style.size);
    BreakLines(fonts, utf8, style, wrapWidth, size);
    return MetricsOf(fonts, style, size);
}

TextMetrics TextLayout::Layout(const FontSet& fonts, std::string_view s, const TextStyle& style, const Rect& rect,
                               const Color& color, std::vector<LaidGlyph>& glyphs) {
    glyphs.clear();
    float size = QuantizeSize(style.size);
    BreakLines(fonts, s, style, style.wrap ? rect.width : 0.f, size);
    TextMetrics metrics = MetricsOf(fonts, style, size);
    FontMetrics font = fonts.Metrics(FontFace::Regular, size);
    float lineHeight = font.LineHeight() * style.lineSpacing;
    // Relies on the order of TextAlign, three columns to a row: MiddleRight is 5, so row 1 and
    // column 2.
    int row = static_cast<int>(style.align) / 3, column = static_cast<int>(style.align) % 3;
    // y grows upwards, so top is the upper edge of the text block. Centring a block 40 high in a
    // rectangle from 0 to 100 gives 70, and the block spans 70 down to 30.
    float top = row == 0 ? rect.YMax()
              : row == 1 ? rect.y + (rect.height + metrics.height) * 0.5f
                         : rect.y + metrics.height;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        // Rounded per line from the unrounded top, so rounding errors do not add up down the
        // block.
        float baseline = std::round(top - font.ascent - static_cast<float>(i) * lineHeight);
        float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - line.width) * 0.5f : rect.XMax() - line.width;
        x = std::round(x);
        // Starts from the markup saved at the line's start, since a tag opened on an earlier line
        // still applies.
        Markup markup = line.markup;
        GlyphRef previous{};
        bool hasPrevious = false;
        for (size_t pos = line.begin; pos < line.end;) {
            Item item = NextItem(s, pos, style.richText, markup);
            pos = item.next;
            if (item.kind != ItemKind::Char || item.codepoint == '\r' || item.codepoint == '\n') continue;
            GlyphRef g = fonts.Find(FaceOf(style, markup), item.codepoint);
            if (hasPrevious) x += fonts.Kerning(previous, g, size);
            if (item.codepoint != ' ') {
                // The innermost open colour tag replaces the base colour, but its alpha is
                // multiplied by the base alpha, so fading the whole text fades tagged parts as
                // well.
                Color c = markup.colorDepth > 0 ? markup.colors[markup.colorDepth - 1].WithAlpha(
                                                      markup.colors[markup.colorDepth - 1].a * color.a)
                                                : color;
                glyphs.push_back({g, {x, baseline}, c, style.italic || markup.italic > 0});
            }
            // Spaces push no glyph but still advance the pen and take part in kerning, as they did
            // while breaking lines.
            x += fonts.Advance(g, size);
            previous = g;
            hasPrevious = true;
        }
    }
    return metrics;
}

}  // namespace Ink
