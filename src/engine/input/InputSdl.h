#pragma once
// Feeds SDL's events into Input. The mouse is read from mouse events and touch screens from
// finger events; the copies SDL synthesises of one as the other are ignored, so a tap counts once.
#include "engine/input/KeyCode.h"

#include <cstdint>

union SDL_Event;

namespace Ink {

class InputSdl {
public:
    /// Turns off SDL's touch-to-mouse and mouse-to-touch synthesis; call before SDL_Init.
    static void ConfigureHints();
    /// Queues the input carried by one SDL event, given the window's drawable size in pixels (the
    /// coordinates the game draws and hit-tests in; mouse positions are scaled to it from window
    /// units); y is flipped so the origin is the bottom-left pixel. Returns false for events that
    /// are not input.
    static bool HandleEvent(const SDL_Event& event, int windowWidth, int windowHeight);
    /// Shows or hides the system cursor to match Input::CursorVisible(); once a frame, video initialised.
    static void ApplyCursor();
    /// Our key for an SDL key symbol (SDL_Keycode); KeyCode::None for keys we do not map.
    static KeyCode TranslateKey(int32_t sdlKeycode);
};

}  // namespace Ink
