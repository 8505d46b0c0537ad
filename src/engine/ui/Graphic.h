#pragma once
#include <glm/mat3x3.hpp>

#include "engine/base/Math.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiBehaviour.h"

namespace Ink {

/// What a graphic needs to append its overlay elements: its frame and the branch's alpha and tint.
struct UiDrawContext {
    RenderFrame& frame;
    Rect rect;                 // element's rectangle in its own frame (canvas units)
    glm::mat3 toScreen{1.f};   // frame to screen pixels
    float alpha = 1.f;         // product of the canvas groups above
    Color tint = Color::White();  // state colour of the nearest selectable above
    /// colour × tint with the alpha of the branch applied.
    Color Final(const Color& c) const { return Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha); }
};

/// Base of the visible canvas elements: a colour and whether pointers hit it. One graphic per
/// object: a second one on the same object is neither drawn nor hit.
class Graphic : public UiBehaviour {
public:
    Kind UiKind() const override { return Kind::Graphic; }

    const Color& color() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; }
    /// False: pointers pass through to what lies below.
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool v) { m_raycastTarget = v; }

    /// Appends this element's quads or text to the frame.
    virtual void Draw(const UiDrawContext& ctx) = 0;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_color", &Graphic::m_color).Field("m_raycastTarget", &Graphic::m_raycastTarget);
    }

protected:
    Color m_color = Color::White();
    bool m_raycastTarget = true;
};

}  // namespace Ink
