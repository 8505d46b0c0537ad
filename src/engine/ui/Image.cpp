/*
 * Draws a textured or plain quad, optionally cut down to a fill amount. Draw asks FilledRegion for
 * the visible rectangle and its texture region, then adds the quad in the element's own frame with
 * ctx.toScreen as its transform.
 */
#include "engine/ui/Image.h"

#include "engine/world/RenderSystem.h"

namespace Ink {

INK_REGISTER_TYPE(Image);
static const bool s_typeNames = EnumNames<Image::Type>::Register({{"Simple", 0}, {"Filled", 1}});
static const bool s_methodNames = EnumNames<Image::FillMethod>::Register({{"Horizontal", 0}, {"Vertical", 1}});
static const bool s_originNames = EnumNames<Image::FillOrigin>::Register({{"Start", 0}, {"End", 1}});

void Image::FilledRegion(const Rect& rect, Rect& shown, Rect& uv) const {
    shown = rect;
    uv = Rect(0.f, 0.f, 1.f, 1.f);
    if (m_type != Type::Filled) return;
    const float f = Mathf::Clamp01(m_fillAmount);
    const bool fromEnd = m_fillOrigin == FillOrigin::End;
    if (m_fillMethod == FillMethod::Horizontal) {
        shown.width = rect.width * f;
        uv.width = f;
        // Rectangle and texture region shrink by the same share, so the picture is cropped, not
        // squeezed. At 0.25 from the end, a 200 wide image shows its last 50 units with uv.x at
        // 0.75.
        if (fromEnd) {
            shown.x = rect.XMax() - shown.width;
            uv.x = 1.f - f;
        }
    } else {
        shown.height = rect.height * f;
        uv.height = f;
        if (fromEnd) {
            shown.y = rect.YMax() - shown.height;
            uv.y = 1.f - f;
        }
    }
}

void Image::Draw(const UiDrawContext& ctx) {
    Rect shown, uv;
    FilledRegion(ctx.rect, shown, uv);
    // A fill of 0 leaves no area, so no quad is added.
    if (shown.width <= 0.f || shown.height <= 0.f) return;
    TextureHandle texture = m_sprite.empty() ? TextureHandle{} : RenderSystem::Get().Texture(m_sprite);
    UiDraw& d = ctx.frame.AddUiQuad(shown, ctx.Final(m_color), texture, uv);
    d.transform = ctx.toScreen;
}

}  // namespace Ink
