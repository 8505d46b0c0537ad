/*
 * Turns a label's string and settings into a draw command, or into a size for layout. Both routes
 * take their style from StyleAt: measuring uses scale 1 and stays in canvas units, drawing uses
 * the canvas scale and works in screen pixels. Text with size tags goes to m_runs, all other text
 * becomes one text command.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UiGeometry.h"
#include "engine/world/RenderSystem.h"

namespace Ink {

INK_REGISTER_TYPE(Text);
static const bool s_alignNames = EnumNames<TextAlign>::Register({
    {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
    {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
static const bool s_styleNames = EnumNames<Text::FontStyle>::Register(
    {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});

void Text::SetText(std::string text) { m_text = std::move(text); }

TextStyle Text::StyleAt(float scale) const {
    TextStyle style;
    style.size = m_fontSize * scale;
    style.bold = m_fontStyle == FontStyle::Bold || m_fontStyle == FontStyle::BoldAndItalic;
    style.italic = m_fontStyle == FontStyle::Italic || m_fontStyle == FontStyle::BoldAndItalic;
    style.align = m_alignment;
    style.wrap = m_wrap;
    style.richText = m_richText;
    style.lineSpacing = m_lineSpacing;
    return style;
}

Vector2 Text::PreferredSize(float wrapWidth) const {
    TextMetrics m = RenderSystem::Get().Device().MeasureText(m_text, StyleAt(1.f), wrapWidth);
    return {m.width, m.height};
}

void Text::Draw(const UiDrawContext& ctx) {
    if (m_text.empty()) return;
    // Lay out in screen pixels: the canvas scale goes into the font size, only turning stays in
    // the transform, so glyphs are rasterised at the size they show.
    const float s = UiGeometry::UniformScale(ctx.toScreen);
    // The residual below divides by s, so a zero scale must stop here.
    if (s <= 0.f) return;
    // With s = 2, a rectangle at x 10 and 100 wide is laid out at x 20 and 200 wide. The residual
    // first scales by 1/2, which brings x 20 back to 10 before toScreen applies, so the scale is
    // not counted twice.
    const Rect screenRect(ctx.rect.x * s, ctx.rect.y * s, ctx.rect.width * s, ctx.rect.height * s);
    const glm::mat3 residual = ctx.toScreen * UiGeometry::Scaling({1.f / s, 1.f / s});
    const TextStyle style = StyleAt(s);
    const Color color = ctx.Final(m_color);
    if (m_richText && SizedTextRuns::HasSizeTags(m_text)) {
        m_runs.Draw(ctx.frame, m_text, style, m_fontSize, s, screenRect, residual, color);
        return;
    }
    UiDraw& d = ctx.frame.AddText(screenRect, m_text, style, color);
    d.transform = residual;
}

}  // namespace Ink
