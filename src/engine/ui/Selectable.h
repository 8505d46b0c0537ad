#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace Ink {

/// Colours a selectable multiplies into its branch for each state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.65f, 0.65f, 0.65f, 0.8f};

    template <class B>
    static void Reflect(B& b) {
        b.Field("normalColor", &ColorBlock::normalColor)
            .Field("pressedColor", &ColorBlock::pressedColor)
            .Field("disabledColor", &ColorBlock::disabledColor);
    }
};

/// Base of the controls a pointer can press and select. Not interactable (its own flag, or a canvas
/// group above it) means greyed: the disabled colour tints the control and everything below it.
class Selectable : public UiBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    Kind UiKind() const override { return Kind::Selectable; }

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool v) { m_interactable = v; }
    /// Own flag and every canvas group above (up to one that ignores its parents) allow it.
    bool IsInteractable() const;
    /// True between a pointer-down on it and the matching pointer-up.
    bool IsPressed() const { return m_pressed; }
    /// The tint for the current state.
    Color StateTint() const { return StateTint(GroupsAllowInteraction()); }
    /// The tint when the canvas groups above allow interaction or not (the draw pass knows).
    Color StateTint(bool groupsAllow) const;
    /// Every canvas group above (up to one that ignores its parents) is interactable.
    bool GroupsAllowInteraction() const;
    const ColorBlock& colors() const { return m_colors; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDisable() override { m_pressed = false; }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_interactable", &Selectable::m_interactable).Field("m_colors", &Selectable::m_colors);
    }

protected:
    bool m_interactable = true;
    ColorBlock m_colors;
    bool m_pressed = false;
};

}  // namespace Ink
