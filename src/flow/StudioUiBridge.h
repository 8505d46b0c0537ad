#pragma once

namespace TamGameplay {

/// Connects the UI's pop-up host and input gate to the studio services (Canopy): the studio
/// canvas, pop-up notifications, button sounds, sound and haptics settings, the input gate.
class StudioUiBridge {
public:
    /// Installs both adapters; call once at boot, after the services started.
    static void Install();
};

}  // namespace TamGameplay
