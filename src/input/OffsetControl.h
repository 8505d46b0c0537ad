#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "input/IOffsetControllable.h"
#include "input/TouchArea.h"

namespace TamGameplay {

/// Turns presses on the touch area into the finger's offset from where it went down, reported
/// every frame to one registered receiver once the finger has left the dead zone around that point.
class OffsetControl : public Ink::Component {
public:
    /// Listens to the touch area from creation to destruction.
    void Awake() override;
    void OnDestroy() override;
    /// A receiver registered while the touch area is already held starts now.
    void Start() override;
    void Update() override;

    /// receiver must be a component (held as a handle, so a destroyed one reads as none); replaces
    /// the previous one. Presses while none is registered are ignored.
    void RegisterControllable(IOffsetControllable* receiver);
    void DeregisterControllble();
    /// While held, measures from where the finger is now.
    void ResetOffset();

    bool IsMouseDown() const { return m_mouseDown; }
    bool IsMoving() const { return m_moving; }
    void SetDeadZone(float screenWidths) { m_deadZone = screenWidths; }
    void SetFactor(float factor) { m_factor = factor; }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_deadZone", &OffsetControl::m_deadZone).Field("m_factor", &OffsetControl::m_factor);
    }

private:
    void OnInput(TouchArea::PressType press);
    IOffsetControllable* Receiver() const;

    float m_deadZone = 0.05f;  // screen widths
    float m_factor = 1.f;
    Ink::Ref<Ink::Component> m_controllable;
    bool m_mouseDown = false;
    Ink::Vector3 m_initialMousePress{0.f};  // pixels
    bool m_moving = false;
    TouchArea::InputEvent m_onInput{this, &OffsetControl::OnInput};
};

}  // namespace TamGameplay
