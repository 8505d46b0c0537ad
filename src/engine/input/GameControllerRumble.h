#pragma once
#include <cstdint>

namespace Ink {

/// The rumble motor of the first connected game controller that has one, through SDL. Opens
/// SDL's controller subsystem on first use; a controller plugged in later is found by the next
/// call. Main thread only.
class GameControllerRumble {
public:
    GameControllerRumble() = delete;

    /// True when a connected controller can rumble now.
    static bool Available();
    /// Rumbles that controller: strengths in [0, 1] for the low- and high-frequency motors, for
    /// durationMs milliseconds. False when no controller can rumble.
    static bool Rumble(float low, float high, uint32_t durationMs);
    /// Closes the controller and the subsystem (a later call opens them again).
    static void Shutdown();
};

}  // namespace Ink
