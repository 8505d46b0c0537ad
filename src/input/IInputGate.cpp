/*
 * Answers down, held and up queries per finger from the engine's touches, and keeps the gate that
 * callers ask. The engine gate finds the contact by finger id and then judges its phase, so an
 * unknown finger answers false to all three queries.
 */
#include "input/IInputGate.h"

#include "engine/input/Input.h"

namespace TamGameplay {
namespace {

// The function-local static is built on first use, so the slot is ready even during static
// initialisation.
std::shared_ptr<IInputGate>& Installed() {
    static std::shared_ptr<IInputGate> gate;
    return gate;
}

// The contact holding that finger id this frame, if any.
bool FindFinger(int fingerIndex, Ink::Touch& out) {
    if (fingerIndex < 0 || fingerIndex >= Ink::Input::MAX_TOUCHES) return false;
    for (int i = 0; i < Ink::Input::TouchCount(); ++i) {
        Ink::Touch t = Ink::Input::GetTouch(i);
        if (t.fingerId == fingerIndex) {
            out = t;
            return true;
        }
    }
    return false;
}

}  // namespace

bool EngineInputGate::GetMouseButtonDown(int fingerIndex) const {
    Ink::Touch t;
    return FindFinger(fingerIndex, t) && t.phase == Ink::TouchPhase::Began;
}

bool EngineInputGate::GetMouseButton(int fingerIndex) const {
    Ink::Touch t;
    // A contact that began this frame is both down and held; one that ended or was cancelled is up
    // and no longer held.
    return FindFinger(fingerIndex, t) && t.phase != Ink::TouchPhase::Ended && t.phase != Ink::TouchPhase::Canceled;
}

bool EngineInputGate::GetMouseButtonUp(int fingerIndex) const {
    Ink::Touch t;
    return FindFinger(fingerIndex, t) && (t.phase == Ink::TouchPhase::Ended || t.phase == Ink::TouchPhase::Canceled);
}

const IInputGate& InputGate::Get() {
    static EngineInputGate fallback;
    // Use the reference at once: a later Set can destroy this gate.
    if (const IInputGate* g = Installed().get()) return *g;
    return fallback;
}

void InputGate::Set(std::shared_ptr<IInputGate> gate) { Installed() = std::move(gate); }

}  // namespace TamGameplay
