#pragma once

namespace Ink {

/// SDL is opened on the first call of any SDL function, not when the program starts: a headless
/// run that opens no window, sound card or controller never loads it, nor the display, sound and
/// bus libraries it links. SdlLibrary.cpp defines the SDL functions the engine calls, each
/// forwarding to the library (the browser build links SDL statically instead).
class SdlLibrary {
public:
    SdlLibrary() = delete;
    /// True once SDL has been loaded into this process (by a call, or linked by the program).
    static bool IsLoaded();
};

}  // namespace Ink
