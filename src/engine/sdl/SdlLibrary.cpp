/*
 * Defines SDL's functions under their own names, so engine code calls them as usual while the real
 * library is bound at run time. The first call of a forwarder goes through Resolve, which asks the
 * one shared Library() object for the function of that name, and the pointer is kept in a static
 * local. If it is null, the forwarder returns a fallback or does nothing. Under Emscripten none of
 * this is compiled and only IsLoaded remains.
 */
#include "engine/sdl/SdlLibrary.h"

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>

#include <string>

#include <SDL.h>

#include "engine/base/SharedLibrary.h"

namespace Ink {
namespace {

// Shared by the loader and IsLoaded, which must name the same library for the check to mean
// anything.
constexpr const char* SONAME = "libSDL2-2.0.so.0";

SharedLibrary& Library() {
    // Never closed: SDL's own exit handlers and threads may run until the process ends.
    static SharedLibrary* s_library = new SharedLibrary{SONAME};
    return *s_library;
}

// The unnamed parameter only lets the compiler deduce the pointer type F; its value is not used.
// The result starts as null, which the macros test for.
template <class F>
F Resolve(F, const char* name) {
    F real = nullptr;
    Library().Bind(real, name);
    return real;
}

// What SDL_GetError reports when the library itself is missing.
const char* MissingError() {
    // Static, so the returned pointer stays valid after the call, as callers of SDL_GetError
    // expect.
    static const std::string s_error = "SDL (" + std::string(SONAME) + ") could not be loaded: " + Library().Error();
    return s_error.c_str();
}

}  // namespace

// RTLD_NOLOAD yields a handle only if the library is already in the process, so asking does not
// load it.
bool SdlLibrary::IsLoaded() { return dlopen(SONAME, RTLD_NOW | RTLD_NOLOAD) != nullptr; }

}  // namespace Ink

// Each forwarder finds its function once; without the library it answers as SDL does on failure.
#define INK_SDL_RETURN(name, fallback, ...)                            \
    static const auto real = Ink::Resolve(&name, #name);              \
    return real ? real(__VA_ARGS__) : fallback
// Without the library the call does nothing, so output parameters, as in SDL_GetWindowSize, keep
// whatever the caller put there. The static is set once, so a null result is not looked up again.
#define INK_SDL_VOID(name, ...)                                        \
    static const auto real = Ink::Resolve(&name, #name);              \
    if (real) real(__VA_ARGS__)

extern "C" {

// The fallback sits in the untaken branch of a conditional, so MissingError runs only when the
// real function is null.
const char* SDL_GetError(void) { INK_SDL_RETURN(SDL_GetError, Ink::MissingError()); }
// SDL reports failure here with a negative number, so a caller's usual error check also covers the
// missing library, and SDL_GetError then gives the reason.
int SDL_InitSubSystem(Uint32 flags) { INK_SDL_RETURN(SDL_InitSubSystem, -1, flags); }
void SDL_QuitSubSystem(Uint32 flags) { INK_SDL_VOID(SDL_QuitSubSystem, flags); }
// Zero flags mean that no subsystem is initialised.
Uint32 SDL_WasInit(Uint32 flags) { INK_SDL_RETURN(SDL_WasInit, 0u, flags); }

// Null is also SDL's answer for a hint that is not set.
const char* SDL_GetHint(const char* name) { INK_SDL_RETURN(SDL_GetHint, nullptr, name); }
SDL_bool SDL_SetHint(const char* name, const char* value) { INK_SDL_RETURN(SDL_SetHint, SDL_FALSE, name, value); }
SDL_bool SDL_SetHintWithPriority(const char* name, const char* value, SDL_HintPriority priority) {
    INK_SDL_RETURN(SDL_SetHintWithPriority, SDL_FALSE, name, value, priority);
}
SDL_bool SDL_ResetHint(const char* name) { INK_SDL_RETURN(SDL_ResetHint, SDL_FALSE, name); }

// Null is what SDL returns when it cannot create a window.
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    INK_SDL_RETURN(SDL_CreateWindow, nullptr, title, x, y, w, h, flags);
}
void SDL_DestroyWindow(SDL_Window* window) { INK_SDL_VOID(SDL_DestroyWindow, window); }
SDL_Window* SDL_GetWindowFromID(Uint32 id) { INK_SDL_RETURN(SDL_GetWindowFromID, nullptr, id); }
void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) { INK_SDL_VOID(SDL_GetWindowSize, window, w, h); }
void SDL_SetWindowSize(SDL_Window* window, int w, int h) { INK_SDL_VOID(SDL_SetWindowSize, window, w, h); }
const char* SDL_GetCurrentVideoDriver(void) { INK_SDL_RETURN(SDL_GetCurrentVideoDriver, nullptr); }
int SDL_ShowCursor(int toggle) { INK_SDL_RETURN(SDL_ShowCursor, -1, toggle); }
// Zero means no event is pending, so a loop that polls until the queue is empty ends at once.
int SDL_PollEvent(SDL_Event* event) { INK_SDL_RETURN(SDL_PollEvent, 0, event); }

SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) { INK_SDL_RETURN(SDL_GL_CreateContext, nullptr, window); }
void SDL_GL_DeleteContext(SDL_GLContext context) { INK_SDL_VOID(SDL_GL_DeleteContext, context); }
int SDL_GL_MakeCurrent(SDL_Window* window, SDL_GLContext context) {
    INK_SDL_RETURN(SDL_GL_MakeCurrent, -1, window, context);
}
void SDL_GL_ResetAttributes(void) { INK_SDL_VOID(SDL_GL_ResetAttributes); }
int SDL_GL_SetAttribute(SDL_GLattr attr, int value) { INK_SDL_RETURN(SDL_GL_SetAttribute, -1, attr, value); }
int SDL_GL_SetSwapInterval(int interval) { INK_SDL_RETURN(SDL_GL_SetSwapInterval, -1, interval); }
void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) { INK_SDL_VOID(SDL_GL_GetDrawableSize, window, w, h); }
void SDL_GL_SwapWindow(SDL_Window* window) { INK_SDL_VOID(SDL_GL_SwapWindow, window); }

// Zero is not a valid device id in SDL but its failure value. The obtained spec is left unwritten
// in that case.
SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowed_changes) {
    INK_SDL_RETURN(SDL_OpenAudioDevice, 0u, device, iscapture, desired, obtained, allowed_changes);
}
void SDL_CloseAudioDevice(SDL_AudioDeviceID dev) { INK_SDL_VOID(SDL_CloseAudioDevice, dev); }
void SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) { INK_SDL_VOID(SDL_PauseAudioDevice, dev, pause_on); }
void SDL_LockAudioDevice(SDL_AudioDeviceID dev) { INK_SDL_VOID(SDL_LockAudioDevice, dev); }
void SDL_UnlockAudioDevice(SDL_AudioDeviceID dev) { INK_SDL_VOID(SDL_UnlockAudioDevice, dev); }

// With no joysticks reported, a loop over device indices has nothing to visit.
int SDL_NumJoysticks(void) { INK_SDL_RETURN(SDL_NumJoysticks, 0); }
SDL_bool SDL_IsGameController(int joystick_index) { INK_SDL_RETURN(SDL_IsGameController, SDL_FALSE, joystick_index); }
SDL_GameController* SDL_GameControllerOpen(int joystick_index) {
    INK_SDL_RETURN(SDL_GameControllerOpen, nullptr, joystick_index);
}
void SDL_GameControllerClose(SDL_GameController* controller) { INK_SDL_VOID(SDL_GameControllerClose, controller); }
SDL_bool SDL_GameControllerGetAttached(SDL_GameController* controller) {
    INK_SDL_RETURN(SDL_GameControllerGetAttached, SDL_FALSE, controller);
}
SDL_bool SDL_GameControllerHasRumble(SDL_GameController* controller) {
    INK_SDL_RETURN(SDL_GameControllerHasRumble, SDL_FALSE, controller);
}
// -1 is also what SDL returns for a controller without rumble, so both cases look alike to the
// caller.
int SDL_GameControllerRumble(SDL_GameController* controller, Uint16 low, Uint16 high, Uint32 duration_ms) {
    INK_SDL_RETURN(SDL_GameControllerRumble, -1, controller, low, high, duration_ms);
}
void SDL_GameControllerUpdate(void) { INK_SDL_VOID(SDL_GameControllerUpdate); }

}  // extern "C"

#else
namespace Ink {
// A constant is enough, since SDL is part of the program itself in this build.
bool SdlLibrary::IsLoaded() { return true; }
}  // namespace Ink
#endif
