#pragma once
// Private to the input module: the queued event form and the per-frame state behind Input.
#include "engine/input/Input.h"

#include <array>
#include <vector>

namespace Ink::InputDetail {

enum class EventType : uint8_t {
    PointerDown, PointerMove, PointerUp, PointerCancel, MouseMove, MouseButtonDown, MouseButtonUp,
    KeyDown, KeyUp, CancelAll,
};

struct Event {
    EventType type = EventType::PointerMove;
    uint8_t button = 0;
    KeyCode key = KeyCode::None;
    uint64_t frame = 0;
    PointerKey pointer;
    Vector2 position{0.f};
};

struct Contact {
    PointerKey key;
    Touch touch;
    Vector2 frameStart{0.f};  // position when this frame began, for deltaPosition
    bool began = false;       // began this frame
};

struct ButtonState {
    bool held = false;
    bool down = false;  // went down this frame
    bool up = false;    // went up this frame
};

struct State {
    static constexpr size_t QUEUE_RESERVE = 256;

    State() { queue.reserve(QUEUE_RESERVE); }

    std::array<Contact, Input::MAX_TOUCHES> contacts{};
    int contactCount = 0;
    Vector2 mousePosition{0.f};
    std::array<ButtonState, Input::MOUSE_BUTTON_COUNT> buttons{};
    std::array<ButtonState, KEY_CODE_COUNT> keys{};
    bool cursorVisible = true;
    bool multiTouchEnabled = true;
    bool warnedTooManyTouches = false;
    uint64_t frame = 0;
    std::vector<Event> queue;
};

State& GetState();
/// Retires ended contacts and clears the per-frame flags.
void StartFrame(State& state);
/// Applies the due events in order until one must wait for the next frame.
void Drain(State& state);
/// Derives phases and deltas of the contacts from the applied events.
void FinishFrame(State& state);

}  // namespace Ink::InputDetail
