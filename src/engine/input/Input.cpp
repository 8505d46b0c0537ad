/*
 * Answers game code's questions about pointer, touches, buttons and keys from one shared state,
 * and takes in new input through a queue. The Queue functions only append events, so the answers
 * about contacts, buttons and keys stay the same until BeginFrame applies what is due. Buttons 1
 * and 2 have their own down, held and up flags, while button 0 is worked out from the phase of the
 * contact with finger id 0. The cursor and multi-touch settings bypass the queue and change at
 * once.
 */
#include "engine/input/Input.h"

#include "engine/base/Check.h"
#include "engine/input/InputState.h"

#include <cassert>

namespace Ink {
namespace {

using InputDetail::Event;
using InputDetail::EventType;
using InputDetail::GetState;

// Searches by finger id because the primary contact need not be at index 0. If fingers 0 and 1 are
// down, 0 lifts and another lands later, the newcomer takes id 0 but is listed after finger 1.
// Gives nullptr when no contact has id 0.
const InputDetail::Contact* FindPrimary() {
    const InputDetail::State& s = GetState();
    for (int i = 0; i < s.contactCount; ++i) {
        if (s.contacts[i].touch.fingerId == 0) return &s.contacts[i];
    }
    return nullptr;
}

// Finished contacts remain listed for the frame in which they end, so finding a contact doesn't
// yet mean it is held.
bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Also returns the result, so that with asserts compiled out a bad index makes the queries answer
// false instead of reading past the button array.
bool ValidButton(int button) {
    assert(button >= 0 && button < Input::MOUSE_BUTTON_COUNT && "Input: mouse button must be 0, 1 or 2");
    return button >= 0 && button < Input::MOUSE_BUTTON_COUNT;
}

bool ValidKey(KeyCode key) {
    auto index = static_cast<int>(key);
    assert(index < KEY_CODE_COUNT && "Input: key outside KeyCode");
    return index < KEY_CODE_COUNT;
}

void Push(const Event& e) { GetState().queue.push_back(e); }

Event PointerEvent(EventType type, PointerKey pointer, Vector2 pixels, uint64_t frame) {
    Event e;
    e.type = type;
    e.pointer = pointer;
    e.position = pixels;
    e.frame = frame;
    return e;
}

}  // namespace

void Input::BeginFrame() {
    InputDetail::State& s = GetState();
    // Advanced before the queue is drained: the first call after Reset runs as frame 1, and an
    // event queued for frame 1 is already due in it.
    ++s.frame;
    InputDetail::StartFrame(s);
    InputDetail::Drain(s);
    InputDetail::FinishFrame(s);
}

void Input::Reset() {
    InputDetail::State& s = GetState();
    s.queue.clear();
    // Resetting the count is enough, as lookups here read no contact at or beyond it.
    s.contactCount = 0;
    s.mousePosition = Vector2(0.f);
    s.buttons = {};
    s.keys = {};
    s.cursorVisible = true;
    s.multiTouchEnabled = true;
    s.warnedTooManyTouches = false;
    // Numbering starts over, so frame numbers a source computed before the reset no longer fit.
    s.frame = 0;
}

uint64_t Input::FrameIndex() { return GetState().frame; }

bool Input::GetMouseButtonDown(int button) {
    if (!ValidButton(button)) return false;
    if (button > 0) return GetState().buttons[button].down;
    const InputDetail::Contact* c = FindPrimary();
    return c && c->touch.phase == TouchPhase::Began;
}

bool Input::GetMouseButton(int button) {
    if (!ValidButton(button)) return false;
    if (button > 0) return GetState().buttons[button].held;
    const InputDetail::Contact* c = FindPrimary();
    // True from the Began frame on. In the frame the contact ends this is already false while
    // GetMouseButtonUp is true.
    return c && !IsOver(c->touch.phase);
}

bool Input::GetMouseButtonUp(int button) {
    if (!ValidButton(button)) return false;
    if (button > 0) return GetState().buttons[button].up;
    const InputDetail::Contact* c = FindPrimary();
    // A cancelled contact counts as a release too, so code waiting for the button to come up isn't
    // left hanging.
    return c && IsOver(c->touch.phase);
}

Vector2 Input::MousePosition() { return GetState().mousePosition; }

int Input::TouchCount() { return GetState().contactCount; }

Touch Input::GetTouch(int index) {
    const InputDetail::State& s = GetState();
    INK_CHECK_OR_RETURN(index >= 0 && index < s.contactCount, "Input::GetTouch: index must be below Input::TouchCount()", Touch{});
    return s.contacts[index].touch;
}

// In these three, ValidKey must come first: the && stops an index beyond the key array from being
// used.
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && GetState().keys[static_cast<size_t>(key)].down; }
bool Input::GetKey(KeyCode key) { return ValidKey(key) && GetState().keys[static_cast<size_t>(key)].held; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && GetState().keys[static_cast<size_t>(key)].up; }

bool Input::CursorVisible() { return GetState().cursorVisible; }
void Input::SetCursorVisible(bool visible) { GetState().cursorVisible = visible; }
bool Input::MultiTouchEnabled() { return GetState().multiTouchEnabled; }
void Input::SetMultiTouchEnabled(bool enabled) { GetState().multiTouchEnabled = enabled; }

void Input::QueuePointerDown(PointerKey pointer, Vector2 pixels, uint64_t frame) {
    Push(PointerEvent(EventType::PointerDown, pointer, pixels, frame));
}

void Input::QueuePointerMove(PointerKey pointer, Vector2 pixels, uint64_t frame) {
    Push(PointerEvent(EventType::PointerMove, pointer, pixels, frame));
}

void Input::QueuePointerUp(PointerKey pointer, Vector2 pixels, uint64_t frame) {
    Push(PointerEvent(EventType::PointerUp, pointer, pixels, frame));
}

void Input::QueuePointerCancel(PointerKey pointer, uint64_t frame) {
    // The zero position is only a filler, since a cancelled contact ends where it last was.
    Push(PointerEvent(EventType::PointerCancel, pointer, Vector2(0.f), frame));
}

void Input::QueueMouseMove(Vector2 pixels, uint64_t frame) {
    Push(PointerEvent(EventType::MouseMove, MOUSE_POINTER, pixels, frame));
}

void Input::QueueMouseButton(int button, bool down, uint64_t frame) {
    // Button 0 is refused because its queries look at contacts and would not see a flag set here.
    INK_CHECK_OR_RETURN(button >= 1 && button < MOUSE_BUTTON_COUNT,
                        "Input::QueueMouseButton: only 1 and 2; queue the left button as MOUSE_POINTER down/up");
    Event e;
    e.type = down ? EventType::MouseButtonDown : EventType::MouseButtonUp;
    e.button = static_cast<uint8_t>(button);
    e.frame = frame;
    Push(e);
}

void Input::QueueKey(KeyCode key, bool down, uint64_t frame) {
    // None is dropped quietly, before the range check.
    if (key == KeyCode::None || !ValidKey(key)) return;
    Event e;
    e.type = down ? EventType::KeyDown : EventType::KeyUp;
    e.key = key;
    e.frame = frame;
    Push(e);
}

// Queued like other input, so it takes effect in order with the events around it rather than at
// the moment of the call.
void Input::QueueCancelAll(uint64_t frame) {
    Event e;
    e.type = EventType::CancelAll;
    e.frame = frame;
    Push(e);
}

int Input::QueuedCount() { return static_cast<int>(GetState().queue.size()); }

}  // namespace Ink
