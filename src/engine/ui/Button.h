#pragma once
#include "engine/ui/AuthorEvent.h"
#include "engine/ui/Selectable.h"

namespace Ink {

/// A pressable control: a click (press and release over it) while interactable calls onClick.
class Button : public Selectable, public IPointerClickHandler {
public:
    /// Author-set calls plus listeners added in code.
    AuthorEvent& onClick() { return m_onClick; }
    void OnPointerClick(const PointerEventData& data) override;
    /// Clicks from code (the autoplay): true when the button was active and interactable.
    bool Press();

    template <class B>
    static void Reflect(B& b) {
        Selectable::Reflect(b);
        b.Field("m_onClick", &Button::m_onClick);
    }

private:
    AuthorEvent m_onClick;
};

}  // namespace Ink
