#pragma once

namespace Ink {

/// What one drain of the window's event queue found besides input.
struct PumpResult {
    bool quit = false;         // window closed or the system asked the program to end
    bool focusLost = false;    // the app went to the background (deliver a pause)
    bool focusGained = false;  // it came back (deliver a resume)
};

/// Drains SDL's event queue once a frame: input goes to Input through InputSdl, window events
/// are reported. The window's size is its drawable size in pixels.
class SdlEventPump {
public:
    static PumpResult Poll(int windowWidth, int windowHeight);
};

}  // namespace Ink
