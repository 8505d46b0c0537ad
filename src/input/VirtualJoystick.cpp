/*
 * Turns touch area presses into start, change and stop calls on one receiver and draws the stick
 * that goes with them. A press stores the base in pixels; while it is held, Evaluate measures the
 * finger against that base, moves the base if the finger is too far away, then places the knob and
 * reports the offset. The base is shared by measuring and drawing, so it has to be set before the
 * visuals are placed.
 */
#include "input/VirtualJoystick.h"

#include <algorithm>
#include <cassert>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "input/ControlMeasure.h"
#include "ui/CanvasPositioningExtensions.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(VirtualJoystick, "VirtualJoystick");

void VirtualJoystick::OnEnable() { TouchArea::Input += m_onInput; }

// Once unsubscribed, the joystick would not hear the finger lift, so a held stick sends its stop
// here.
void VirtualJoystick::OnDisable() {
    if (m_mouseDown) {
        if (IJoyControllable* receiver = Receiver()) receiver->ControlStop();
        HideVisuals();
    }
    TouchArea::Input -= m_onInput;
    m_mouseDown = m_moving = false;
}

void VirtualJoystick::Start() {
    m_controllable = Ink::Ref<Ink::Component>(dynamic_cast<Ink::Component*>(GetComponent<IJoyControllable>()));
    // A press that came before there was a receiver was ignored by OnInput, so it is replayed
    // here.
    if (Receiver() && TouchArea::IsInputDown()) OnInput(TouchArea::PressType::DOWN);
}

// OnDisable clears m_mouseDown, so a stick disabled first does not send a second stop.
void VirtualJoystick::OnDestroy() {
    if (!m_mouseDown) return;
    if (IJoyControllable* receiver = Receiver()) receiver->ControlStop();
}

void VirtualJoystick::RegisterControllable(IJoyControllable* receiver, bool useFixedUpdate) {
    // The interface is not a Component, hence the cross-cast; a null receiver passes the assert
    // and clears the handle.
    auto* component = dynamic_cast<Ink::Component*>(receiver);
    assert((component || !receiver) && "register a component that implements IJoyControllable");
    m_controllable = Ink::Ref<Ink::Component>(component);
    m_useFixedUpdate = useFixedUpdate;
}

void VirtualJoystick::DeregisterControllble() { m_controllable.Reset(); }

void VirtualJoystick::RegisterUIVisuals(Ink::GameObject* visuals) {
    m_uiVisuals = Ink::Ref<Ink::GameObject>(visuals);
}

void VirtualJoystick::ResetStickPosition() {
    IJoyControllable* receiver = Receiver();
    if (!receiver) return;
    receiver->ControlChanged({0.f, 0.f});
    // m_moving keeps its value, so a stick already past its dead zone does not have to leave it
    // again.
    m_initialMousePress = ControlMeasure::PointerPosition();
}

IJoyControllable* VirtualJoystick::Receiver() const {
    return dynamic_cast<IJoyControllable*>(m_controllable.Get());
}

void VirtualJoystick::OnInput(TouchArea::PressType press) {
    IJoyControllable* receiver = Receiver();
    if (!receiver) return;
    if (press == TouchArea::PressType::DOWN) {
        m_mouseDown = true;
        receiver->ControlStart();
        m_initialMousePress = ControlMeasure::PointerPosition();
        ShowVisuals();
    } else {
        // Clearing m_moving makes the next press leave the dead zone anew.
        m_mouseDown = m_moving = false;
        receiver->ControlStop();
        HideVisuals();
    }
}

void VirtualJoystick::Update() {
    if (!m_useFixedUpdate) Evaluate();
}

void VirtualJoystick::FixedUpdate() {
    if (m_useFixedUpdate) Evaluate();
}

void VirtualJoystick::Evaluate() {
    if (!m_mouseDown) return;
    IJoyControllable* receiver = Receiver();
    if (!receiver) return;
    const Ink::Vector3 pointer = ControlMeasure::PointerPosition();
    Ink::Vector3 offset;
    if (!ControlMeasure::Measure(pointer, m_initialMousePress, m_deadZone, m_moving, offset)) return;
    // On a 1000 px wide screen with a follow distance of 0.3, a finger 500 px right of the base
    // gives 0.5. That is cut to 0.3 and the base moves 200 px right, to 300 px behind the finger.
    if (Ink::Vec::Magnitude(offset) > m_followDistance) {
        const Ink::Vector3 direction = Ink::Vec::Normalized(offset);
        offset = direction * m_followDistance;
        m_initialMousePress = pointer - direction * (m_followDistance * ControlMeasure::ScreenWidth());
        PlaceVisuals();
    }
    // The knob's lean leaves out m_factor, which scales only the reported value; the check avoids
    // dividing by zero.
    if (m_followDistance > 0.f) PlaceKnob({offset.x / m_followDistance, offset.y / m_followDistance});
    receiver->ControlChanged({m_factor * offset.x, m_factor * offset.y});
}

Ink::RectTransform* VirtualJoystick::Knob() const {
    if (Ink::GameObject* knob = m_knob.Get()) return knob->GetComponent<Ink::RectTransform>();
    Ink::GameObject* visuals = m_uiVisuals.Get();
    if (!visuals) return nullptr;
    // The ring stretches over the visuals; the knob is the piece of a fixed size at their centre.
    const Ink::Transform* t = visuals->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* rect = t->GetChild(i)->gameObject()->GetComponent<Ink::RectTransform>();
            rect && rect->anchorMin() == rect->anchorMax())
            return rect;
    return nullptr;
}

void VirtualJoystick::PlaceKnob(Ink::Vector2 lean) {
    Ink::RectTransform* knob = Knob();
    Ink::GameObject* visuals = m_uiVisuals.Get();
    const auto* ring = visuals ? visuals->GetComponent<Ink::RectTransform>() : nullptr;
    if (!knob || !ring) return;
    // A ring 200 wide and a knob 80 wide leave a radius of 60, so a lean of 0.5 shifts the knob by
    // 30. A knob wider than the ring stays centred.
    const float radius = std::max(0.f, 0.5f * (ring->sizeDelta().x - knob->sizeDelta().x));
    const float length = Ink::Vec::Magnitude(lean);
    if (length > 1.f) lean = lean / length;
    knob->SetAnchoredPosition(lean * radius);
}

void VirtualJoystick::ShowVisuals() {
    Ink::GameObject* visuals = m_uiVisuals.Get();
    if (!visuals) return;
    visuals->SetActive(true);
    PlaceVisuals();
    // Clears the lean left over from the previous press.
    PlaceKnob({0.f, 0.f});
}

void VirtualJoystick::PlaceVisuals() {
    Ink::GameObject* visuals = m_uiVisuals.Get();
    if (!visuals) return;
    // A template placed on a screen cannot name the screen's canvas; the one above the visuals is it.
    const Ink::Canvas* canvas = m_canvas.Get();
    if (!canvas) canvas = visuals->GetComponentInParent<Ink::Canvas>();
    const Ink::Vector3 local = CanvasPositioningExtensions::ScreenToCanvasPosition(canvas, m_initialMousePress);
    // Canvas elements are placed by their rectangle; the transform's position is not used there.
    if (auto* rect = visuals->GetComponent<Ink::RectTransform>()) rect->SetAnchoredPosition({local.x, local.y});
    else visuals->transform()->SetLocalPosition(local);
}

void VirtualJoystick::HideVisuals() {
    if (Ink::GameObject* visuals = m_uiVisuals.Get()) visuals->SetActive(false);
}

}  // namespace TamGameplay
