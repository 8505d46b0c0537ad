/*
 * Fills the frame's lists, pooling data of variable length: line strips and text elements store an
 * offset and a count into linePoints and text, so those buffers can grow without breaking earlier
 * elements.
 */
#include "engine/render/RenderFrame.h"

namespace Ink {

void RenderFrame::Clear() {
    meshes.clear();
    outlines.clear();
    lines.clear();
    linePoints.clear();
    sprites.clear();
    ui.clear();
    text.clear();
}

void RenderFrame::AddLine(std::span<const Vector3> points, float width, const Color& startColor,
                          const Color& endColor) {
    if (points.size() < 2) return;
    LineStrip strip;
    strip.firstPoint = static_cast<uint32_t>(linePoints.size());
    strip.pointCount = static_cast<uint32_t>(points.size());
    strip.width = width;
    strip.startColor = startColor;
    strip.endColor = endColor;
    linePoints.insert(linePoints.end(), points.begin(), points.end());
    lines.push_back(strip);
}

// The returned reference lets the caller set further fields such as clip, but holds only until the
// next element is added, since ui may reallocate.
UiDraw& RenderFrame::AddUiQuad(const Rect& rect, const Color& color, TextureHandle texture, const Rect& uv) {
    UiDraw& d = ui.emplace_back();
    d.kind = UiDrawKind::Quad;
    d.rect = rect;
    d.color = color;
    d.texture = texture;
    d.uv = uv;
    return d;
}

UiDraw& RenderFrame::AddText(const Rect& rect, std::string_view utf8, const TextStyle& style, const Color& color) {
    UiDraw& d = ui.emplace_back();
    d.kind = UiDrawKind::Text;
    d.rect = rect;
    d.color = color;
    d.style = style;
    // Taken before the append: "Hi" then "Score" in an empty frame get offsets 0 and 2.
    d.textOffset = static_cast<uint32_t>(text.size());
    d.textLength = static_cast<uint32_t>(utf8.size());
    text.append(utf8);
    return d;
}

std::string_view RenderFrame::TextOf(const UiDraw& draw) const {
    // substr throws for an offset past the end, while a length that is too large is merely cut.
    if (draw.kind != UiDrawKind::Text || draw.textOffset > text.size()) return {};
    return std::string_view(text).substr(draw.textOffset, draw.textLength);
}

}  // namespace Ink
