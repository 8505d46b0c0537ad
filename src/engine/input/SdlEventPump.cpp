/*
 * Empties SDL's event queue, noting quit and focus changes while passing every event on to
 * InputSdl. One poll can report both focusLost and focusGained, and their order is not kept.
 */
#include "engine/input/SdlEventPump.h"

#include <SDL.h>

#include "engine/input/InputSdl.h"

namespace Ink {

PumpResult SdlEventPump::Poll(int windowWidth, int windowHeight) {
    PumpResult result;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            result.quit = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                result.focusLost = true;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                result.focusGained = true;
        } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
            result.focusLost = true;
        } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
            result.focusGained = true;
        }
        // Focus and background events go through here too, because InputSdl cancels held input on
        // them.
        InputSdl::HandleEvent(e, windowWidth, windowHeight);
    }
    // Done once after the queue is empty, not once per event.
    InputSdl::ApplyCursor();
    return result;
}

}  // namespace Ink
