#pragma once
#include <cstdint>

#include "engine/core/Callback.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBehaviour.h"

namespace TamGameplay {

/// The element all gameplay input listens to: presses and releases on it raise the static press
/// event, and IsInputDown tells whether it is held. Buttons drawn above it take their own presses.
class TouchArea : public Ink::UiBehaviour, public Ink::IPointerDownHandler, public Ink::IPointerUpHandler {
public:
    enum class PressType : int32_t { DOWN = 0, UP = 1 };
    using InputEvent = Ink::Callback<void(PressType)>;

    /// The press event; subscribe and unsubscribe swap the list atomically.
    static inline Ink::CallbackList<void(PressType)> Input;

    /// True between a counted press and its release.
    static bool IsInputDown() { return s_pressed; }
    /// Raises Input with the press type (nothing without subscribers).
    static void SendInputEvent(PressType press);

    /// With multi-touch off only the first finger counts: others neither press nor release.
    void OnPointerDown(const Ink::PointerEventData& data) override;
    void OnPointerUp(const Ink::PointerEventData& data) override;
    /// A held area that goes away releases once, so listeners never stay pressed.
    void OnDisable() override;

    bool supportMultiTouch() const { return m_supportMultiTouch; }
    void SetSupportMultiTouch(bool v) { m_supportMultiTouch = v; }

    template <class B>
    static void Reflect(B& b) { b.Field("m_supportMultiTouch", &TouchArea::m_supportMultiTouch); }

private:
    void Release();

    bool m_supportMultiTouch = true;
    int32_t m_lastTouchID = -1;

    static inline bool s_pressed = false;
    friend class TouchAreaReset;
};

}  // namespace TamGameplay
