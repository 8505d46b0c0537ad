/*
 * Turns scripted gestures into queued Input events with explicit frame stamps. Each call queues
 * its whole gesture at once and returns; the events take effect when Input reaches their frames.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace Ink {
namespace {

// With the current frame at 41, NEXT_FRAME gives 42. Other values pass through unchanged.
uint64_t Resolve(uint64_t frame) { return frame == ScriptedInput::NEXT_FRAME ? Input::FrameIndex() + 1 : frame; }

}  // namespace

void ScriptedInput::PointerDown(Vector2 pixels, uint64_t frame, int pointer) {
    Input::QueuePointerDown(Pointer(pointer), pixels, Resolve(frame));
}

void ScriptedInput::PointerMove(Vector2 pixels, uint64_t frame, int pointer) {
    Input::QueuePointerMove(Pointer(pointer), pixels, Resolve(frame));
}

void ScriptedInput::PointerUp(Vector2 pixels, uint64_t frame, int pointer) {
    Input::QueuePointerUp(Pointer(pointer), pixels, Resolve(frame));
}

void ScriptedInput::PointerCancel(uint64_t frame, int pointer) {
    Input::QueuePointerCancel(Pointer(pointer), Resolve(frame));
}

void ScriptedInput::Tap(Vector2 pixels, uint64_t frame, int pointer) { Hold(pixels, 1, frame, pointer); }

void ScriptedInput::Hold(Vector2 pixels, uint64_t frames, uint64_t frame, int pointer) {
    uint64_t at = Resolve(frame);
    Input::QueuePointerDown(Pointer(pointer), pixels, at);
    // A length of 0 is raised to 1, so the release is never stamped with the frame of the press.
    Input::QueuePointerUp(Pointer(pointer), pixels, at + std::max<uint64_t>(frames, 1));
}

// With 4 steps starting at frame 10, the down is at 10, the moves at 11 to 14 and the up at 15.
void ScriptedInput::Drag(Vector2 from, Vector2 to, int steps, uint64_t frame, int pointer) {
    uint64_t at = Resolve(frame);
    steps = std::max(steps, 1);
    Input::QueuePointerDown(Pointer(pointer), from, at);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        // The last move uses the end point itself, so rounding in the interpolation cannot leave
        // the finger slightly off.
        Input::QueuePointerMove(Pointer(pointer), i == steps ? to : from + (to - from) * t, at + i);
    }
    Input::QueuePointerUp(Pointer(pointer), to, at + steps + 1);
}

void ScriptedInput::KeyDown(KeyCode key, uint64_t frame) { Input::QueueKey(key, true, Resolve(frame)); }
void ScriptedInput::KeyUp(KeyCode key, uint64_t frame) { Input::QueueKey(key, false, Resolve(frame)); }

void ScriptedInput::KeyPress(KeyCode key, uint64_t frame) {
    // Resolved once, so that both stamps count from the same frame.
    uint64_t at = Resolve(frame);
    Input::QueueKey(key, true, at);
    Input::QueueKey(key, false, at + 1);
}

}  // namespace Ink
