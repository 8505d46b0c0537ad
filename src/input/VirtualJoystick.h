#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "input/IJoyControllable.h"
#include "input/TouchArea.h"

namespace TamGameplay {

/// An on-screen stick for the IJoyControllable on its own object: a press on the touch area puts
/// the stick's base under the finger; the receiver gets the finger's offset from the base, and a
/// finger pulled beyond the follow distance drags the base along. The optional stick visuals show
/// at the base while held, their knob leaning the way the stick is pushed, as far as the ring's
/// edge when the finger is at the follow distance.
class VirtualJoystick : public Ink::Component {
public:
    /// Listens to the touch area while active.
    void OnEnable() override;
    /// A held joystick stops its receiver and hides the stick visuals.
    void OnDisable() override;
    /// Picks the receiver on this object (replacing any registered one); starts it if already held.
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    /// receiver must be a component; useFixedUpdate evaluates once per physics step instead of
    /// once per frame. Before the first frame the receiver is replaced by the one on this object.
    void RegisterControllable(IJoyControllable* receiver, bool useFixedUpdate = false);
    void DeregisterControllble();
    /// The stick visuals (an element anchored at the centre of m_canvas, or of the canvas above it
    /// when m_canvas is none); may be null.
    void RegisterUIVisuals(Ink::GameObject* visuals);
    /// Reports a zero offset and puts the base under the finger; nothing without a receiver.
    void ResetStickPosition();

    bool IsMouseDown() const { return m_mouseDown; }
    bool IsMoving() const { return m_moving; }
    /// The stick's base, pixels from the bottom-left.
    Ink::Vector3 Base() const { return m_initialMousePress; }
    void SetCanvas(Ink::Canvas* canvas) { m_canvas = Ink::Ref<Ink::Canvas>(canvas); }
    void SetLimits(float followDistance, float deadZone, float factor) {
        m_followDistance = followDistance;
        m_deadZone = deadZone;
        m_factor = factor;
    }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_followDistance", &VirtualJoystick::m_followDistance)
            .Field("m_deadZone", &VirtualJoystick::m_deadZone)
            .Field("m_factor", &VirtualJoystick::m_factor)
            .Field("m_canvas", &VirtualJoystick::m_canvas)
            .Field("m_uiVisuals", &VirtualJoystick::m_uiVisuals)
            .Field("m_knob", &VirtualJoystick::m_knob);
    }

private:
    void OnInput(TouchArea::PressType press);
    void Evaluate();
    void ShowVisuals();
    void PlaceVisuals();
    void HideVisuals();
    /// Puts the knob at lean (−1..1 of the ring's free radius on each axis, length at most 1).
    void PlaceKnob(Ink::Vector2 lean);
    Ink::RectTransform* Knob() const;
    IJoyControllable* Receiver() const;

    float m_followDistance = 0.3f;  // screen widths
    float m_deadZone = 0.05f;       // screen widths
    float m_factor = 1.f;
    Ink::Ref<Ink::Canvas> m_canvas;
    Ink::Ref<Ink::GameObject> m_uiVisuals;
    /// The knob inside the visuals; none: the first child of the visuals anchored at one point.
    Ink::Ref<Ink::GameObject> m_knob;
    Ink::Ref<Ink::Component> m_controllable;
    bool m_mouseDown = false;
    Ink::Vector3 m_initialMousePress{0.f};  // pixels
    bool m_moving = false;
    bool m_useFixedUpdate = false;
    TouchArea::InputEvent m_onInput{this, &VirtualJoystick::OnInput};
};

}  // namespace TamGameplay
