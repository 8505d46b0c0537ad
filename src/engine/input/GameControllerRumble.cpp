/*
 * Finds a controller with a rumble motor, keeps it open between calls and sends strengths to it.
 * Available and Rumble both go through Controller, which starts the SDL subsystem if needed,
 * reuses the held handle while it is attached and otherwise scans the devices again. Shutdown
 * releases what the shared State holds.
 */
#include "engine/input/GameControllerRumble.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace Ink {
namespace {

struct State {
    bool subsystem = false;
    // Stays set through Shutdown, so after one failed start later calls return without trying SDL
    // again.
    bool failed = false;
    SDL_GameController* controller = nullptr;
};

State& TheState() {
    static State state;
    return state;
}

bool OpenSubsystem(State& s) {
    if (s.subsystem) return true;
    if (s.failed) return false;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        s.failed = true;  // reported once; no controller can rumble on this machine
        Log::Warning(std::string("Game controllers unavailable: ") + SDL_GetError());
        return false;
    }
    s.subsystem = true;
    return true;
}

// The open controller, or the first connected one that has a rumble motor.
SDL_GameController* Controller() {
    State& s = TheState();
    if (!OpenSubsystem(s)) return nullptr;
    if (s.controller && SDL_GameControllerGetAttached(s.controller)) return s.controller;
    if (s.controller) SDL_GameControllerClose(s.controller);
    s.controller = nullptr;
    SDL_GameControllerUpdate();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c)) {
            s.controller = c;
            break;
        }
        // Rumble support is asked of an opened device, so one without it has to be closed again
        // here.
        if (c) SDL_GameControllerClose(c);
    }
    return s.controller;
}

// Clamping keeps the product within Uint16; the fraction is cut off, so 0.5 gives 32767.
Uint16 Strength(float v) { return static_cast<Uint16>(std::clamp(v, 0.f, 1.f) * 65535.f); }

}  // namespace

bool GameControllerRumble::Available() { return Controller() != nullptr; }

bool GameControllerRumble::Rumble(float low, float high, uint32_t durationMs) {
    SDL_GameController* c = Controller();
    return c && SDL_GameControllerRumble(c, Strength(low), Strength(high), durationMs) == 0;
}

void GameControllerRumble::Shutdown() {
    State& s = TheState();
    // The handle goes first, while its subsystem is still running.
    if (s.controller) SDL_GameControllerClose(s.controller);
    s.controller = nullptr;
    if (s.subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s.subsystem = false;
}

}  // namespace Ink
