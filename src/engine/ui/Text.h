#pragma once
#include <cstdint>
#include <string>

#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SizedTextRuns.h"

namespace Ink {

/// A text label in DejaVu Sans (Chinese, kana and Hangul from the fallback face): size in canvas units, colour, alignment inside its rectangle,
/// wrapping, and the rich-text tags <b>, <i>, <color=...> and <size=...> when rich text is on.
/// Laid out at screen resolution, so it stays sharp at any canvas scale.
class Text : public Graphic {
public:
    enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

    void Draw(const UiDrawContext& ctx) override;

    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }
    TextAlign alignment() const { return m_alignment; }
    void SetAlignment(TextAlign a) { m_alignment = a; }
    void SetWrap(bool wrap) { m_wrap = wrap; }
    bool supportRichText() const { return m_richText; }
    void SetRichText(bool rich) { m_richText = rich; }
    void SetFontStyle(FontStyle style) { m_fontStyle = style; }
    /// Size of the text in canvas units, lines broken at wrapWidth canvas units (<= 0: only at line feeds).
    Vector2 PreferredSize(float wrapWidth = 0.f) const;
    /// The style used for drawing at the given screen scale.
    TextStyle StyleAt(float scale) const;

    template <class B>
    static void Reflect(B& b) {
        Graphic::Reflect(b);
        b.Field("m_text", &Text::m_text)
            .Field("m_fontSize", &Text::m_fontSize)
            .Field("m_alignment", &Text::m_alignment)
            .Field("m_wrap", &Text::m_wrap)
            .Field("m_richText", &Text::m_richText)
            .Field("m_fontStyle", &Text::m_fontStyle)
            .Field("m_lineSpacing", &Text::m_lineSpacing);
    }

private:
    std::string m_text;
    float m_fontSize = 36.f;
    TextAlign m_alignment = TextAlign::UpperLeft;
    bool m_wrap = true;
    bool m_richText = true;
    FontStyle m_fontStyle = FontStyle::Normal;
    float m_lineSpacing = 1.f;

    SizedTextRuns m_runs;  // only used when the text has <size> tags
};

}  // namespace Ink
