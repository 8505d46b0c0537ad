#pragma once
// The engine's input state for game code: primary pointer, touches, keys, cursor flag. Every
// source (SDL, scripts) queues events; Input::BeginFrame applies them at one point of the frame,
// so a "this frame" answer holds for exactly one frame. Main thread only.
#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"

#include <cstdint>

namespace Ink {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;             // small id, the lowest free one when the contact began
    Vector2 position{0.f};         // pixels from the bottom-left corner
    Vector2 deltaPosition{0.f};    // pixels moved since the previous frame; zero when Began
    TouchPhase phase = TouchPhase::Began;
};

/// Identifies one contact at its source: a device and a contact id on it.
struct PointerKey {
    int64_t device = 0;
    int64_t id = 0;
    bool operator==(const PointerKey&) const = default;
};

class Input {
public:
    static constexpr int MAX_TOUCHES = 10;
    static constexpr int MOUSE_BUTTON_COUNT = 3;  // 0 primary pointer, 1 right, 2 middle
    static constexpr int64_t MOUSE_DEVICE = -1;
    static constexpr int64_t SCRIPT_DEVICE = -2;
    static constexpr PointerKey MOUSE_POINTER{MOUSE_DEVICE, 0};

    /// Starts a frame: retires touches that ended last frame and applies the queued events that
    /// are due. An event that would hide another of this frame (an up after a down of the same
    /// contact, button or key) and everything queued after it wait for the next frame.
    static void BeginFrame();
    /// Forgets all state and queued events and restores the default settings (tests, restarts).
    static void Reset();
    /// Number of BeginFrame calls since Reset: the index of the current frame, 0 before the first.
    static uint64_t FrameIndex();

    /// Button 0 is the primary pointer: the contact holding finger id 0 (the left mouse button on
    /// desktop, the first finger on a phone). 1 and 2 are the right and middle mouse buttons.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    /// Primary pointer (or hovering mouse) position in pixels from the bottom-left; it keeps the
    /// last position after the pointer lifts.
    static Vector2 MousePosition();

    /// Contacts of this frame, including those that ended or were cancelled this frame, in the
    /// order they began.
    static int TouchCount();
    /// Contact at index in [0, TouchCount()); out of range asserts in debug and gives a default Touch.
    static Touch GetTouch(int index);

    /// Key went down this frame (auto-repeat excluded).
    static bool GetKeyDown(KeyCode key);
    /// Key is held.
    static bool GetKey(KeyCode key);
    /// Key was released this frame.
    static bool GetKeyUp(KeyCode key);

    /// Whether the platform cursor should show; the SDL layer applies it once a frame.
    static bool CursorVisible();
    /// Takes effect at the SDL layer's next InputSdl::ApplyCursor.
    static void SetCursorVisible(bool visible);
    /// When off, a contact that begins while another is held is ignored through its release.
    static bool MultiTouchEnabled();
    /// Contacts already down are kept; the setting applies to contacts that begin later.
    static void SetMultiTouchEnabled(bool enabled);

    /// Sources queue events here. frame is the earliest frame index that applies the event; 0
    /// means the next BeginFrame. Positions are pixels from the bottom-left corner.
    /// Queuing never allocates while fewer than 256 events wait. Events of an unknown or ended
    /// contact are ignored when applied.
    static void QueuePointerDown(PointerKey pointer, Vector2 pixels, uint64_t frame = 0);
    static void QueuePointerMove(PointerKey pointer, Vector2 pixels, uint64_t frame = 0);
    static void QueuePointerUp(PointerKey pointer, Vector2 pixels, uint64_t frame = 0);
    /// The contact ends as Canceled (the system took it away), at its last position.
    static void QueuePointerCancel(PointerKey pointer, uint64_t frame = 0);
    /// Mouse motion: moves the mouse contact while the left button holds it, else only the hover position.
    static void QueueMouseMove(Vector2 pixels, uint64_t frame = 0);
    /// Right (1) or middle (2) button; the left button is the mouse contact (MOUSE_POINTER).
    static void QueueMouseButton(int button, bool down, uint64_t frame = 0);
    static void QueueKey(KeyCode key, bool down, uint64_t frame = 0);
    /// Focus lost: cancels every contact and releases every button and key.
    static void QueueCancelAll(uint64_t frame = 0);
    /// Events waiting in the queue (due or scheduled for later frames).
    static int QueuedCount();
};

}  // namespace Ink
