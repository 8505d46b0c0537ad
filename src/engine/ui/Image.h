#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace Ink {

/// A rectangle of plain colour or of a sprite (a PNG under assets/, path without extension),
/// optionally filled: only the fill amount of it is shown, cut along one axis.
class Image : public Graphic {
public:
    enum class Type : int32_t { Simple = 0, Filled = 1 };
    enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1 };
    enum class FillOrigin : int32_t { Start = 0, End = 1 };  // left/bottom or right/top

    void Draw(const UiDrawContext& ctx) override;

    const std::string& sprite() const { return m_sprite; }
    void SetSprite(std::string path) { m_sprite = std::move(path); }
    Type type() const { return m_type; }
    void SetType(Type t) { m_type = t; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }
    void SetFillOrigin(FillOrigin o) { m_fillOrigin = o; }
    float fillAmount() const { return m_fillAmount; }
    /// Clamped to [0, 1]; shows only with Type::Filled.
    void SetFillAmount(float amount) { m_fillAmount = Mathf::Clamp01(amount); }
    /// The shown part of rect and of the texture region (0..1) for the current fill settings.
    void FilledRegion(const Rect& rect, Rect& shown, Rect& uv) const;

    template <class B>
    static void Reflect(B& b) {
        Graphic::Reflect(b);
        b.Field("m_sprite", &Image::m_sprite)
            .Field("m_type", &Image::m_type)
            .Field("m_fillMethod", &Image::m_fillMethod)
            .Field("m_fillOrigin", &Image::m_fillOrigin)
            .Field("m_fillAmount", &Image::m_fillAmount);
    }

private:
    std::string m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    FillOrigin m_fillOrigin = FillOrigin::Start;
    float m_fillAmount = 1.f;
};

}  // namespace Ink
