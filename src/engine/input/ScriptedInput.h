#pragma once
// Scripted input for tests and the autoplay: queues the same events a device would, stamped with
// the frame that should apply them, so scripts drive the real input path.
#include "engine/input/Input.h"

#include <cstdint>

namespace Ink {

class ScriptedInput {
public:
    /// As a frame argument: the frame after the current one (Input::FrameIndex() + 1).
    static constexpr uint64_t NEXT_FRAME = 0;

    /// Frame arguments are Input::FrameIndex() values; a frame already past applies at the next
    /// BeginFrame. pointer numbers the script's own fingers (0, 1, ...); positions are pixels
    /// from the bottom-left corner.
    static void PointerDown(Vector2 pixels, uint64_t frame = NEXT_FRAME, int pointer = 0);
    static void PointerMove(Vector2 pixels, uint64_t frame = NEXT_FRAME, int pointer = 0);
    static void PointerUp(Vector2 pixels, uint64_t frame = NEXT_FRAME, int pointer = 0);
    static void PointerCancel(uint64_t frame = NEXT_FRAME, int pointer = 0);
    /// Down on frame, up at the same place on the frame after.
    static void Tap(Vector2 pixels, uint64_t frame = NEXT_FRAME, int pointer = 0);
    /// Down on frame, up at the same place frames (at least 1) later: a finger held still.
    static void Hold(Vector2 pixels, uint64_t frames, uint64_t frame = NEXT_FRAME, int pointer = 0);
    /// Down at from on frame, then one move per frame in steps (at least 1) straight to to, then
    /// up at to on the frame after the last move.
    static void Drag(Vector2 from, Vector2 to, int steps, uint64_t frame = NEXT_FRAME, int pointer = 0);

    static void KeyDown(KeyCode key, uint64_t frame = NEXT_FRAME);
    static void KeyUp(KeyCode key, uint64_t frame = NEXT_FRAME);
    /// Down on frame, up on the frame after.
    static void KeyPress(KeyCode key, uint64_t frame = NEXT_FRAME);

    /// The source key of a scripted finger, as Input sees it.
    static PointerKey Pointer(int pointer) { return PointerKey{Input::SCRIPT_DEVICE, pointer}; }
};

}  // namespace Ink
