#pragma once
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "input/ControlMeasure.h"
#include "input/TouchArea.h"

namespace TamGameplay {

/// Shared machinery of the drag and offset controls: listens to the touch area, keeps one
/// receiver (an R implemented by a component, held as a handle), and reports the finger's
/// movement once it has left the dead zone around its press point. The two differ in
/// MovesOrigin: the drag control reports per-frame movement, the offset control the whole offset.
template <class R>
class PointerControl : public Ink::Component {
public:
    /// Listens to the touch area from creation to destruction.
    void Awake() override { TouchArea::Input += m_onInput; }
    void OnDestroy() override { TouchArea::Input -= m_onInput; }

    void Update() override {
        if (!m_mouseDown) return;
        R* receiver = Receiver();
        if (!receiver) return;
        const Ink::Vector3 pointer = ControlMeasure::PointerPosition();
        Ink::Vector3 offset;
        if (!ControlMeasure::Measure(pointer, m_initialMousePress, m_deadZone, m_moving, offset)) return;
        receiver->ControlChanged({m_factor * offset.x, m_factor * offset.y});
        if (MovesOrigin()) m_initialMousePress = pointer;
    }

    /// receiver must be a component (held as a handle, so a destroyed one reads as none); replaces
    /// the previous one. Presses while none is registered are ignored.
    void RegisterControllable(R* receiver) {
        auto* component = dynamic_cast<Ink::Component*>(receiver);
        assert((component || !receiver) && "register a component that implements the receiver interface");
        m_controllable = Ink::Ref<Ink::Component>(component);
    }
    void DeregisterControllble() { m_controllable.Reset(); }
    /// While held, measures from where the finger is now.
    void ResetOffset() {
        if (m_mouseDown) m_initialMousePress = ControlMeasure::PointerPosition();
    }

    bool IsMouseDown() const { return m_mouseDown; }
    bool IsMoving() const { return m_moving; }
    void SetDeadZone(float screenWidths) { m_deadZone = screenWidths; }
    void SetFactor(float factor) { m_factor = factor; }

protected:
    /// True: each report measures from the previous one (per-frame movement).
    virtual bool MovesOrigin() const = 0;
    R* Receiver() const { return dynamic_cast<R*>(m_controllable.Get()); }
    void OnInput(TouchArea::PressType press) {
        R* receiver = Receiver();
        if (!receiver) return;
        if (press == TouchArea::PressType::DOWN) {
            m_mouseDown = true;
            receiver->ControlStart();
            m_initialMousePress = ControlMeasure::PointerPosition();
        } else {
            m_mouseDown = m_moving = false;
            receiver->ControlStop();
        }
    }

    float m_deadZone = 0.05f;  // screen widths
    float m_factor = 1.f;

private:
    Ink::Ref<Ink::Component> m_controllable;
    bool m_mouseDown = false;
    Ink::Vector3 m_initialMousePress{0.f};  // pixels
    bool m_moving = false;
    TouchArea::InputEvent m_onInput{this, &PointerControl::OnInput};
};

}  // namespace TamGameplay
