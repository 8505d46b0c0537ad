/*
 * Translates SDL events into calls on Input's queue. HandleEvent picks a handler by event type;
 * the handlers drop copies SDL made of another device's input, convert positions to drawable
 * pixels with y pointing up, and queue the result. Nothing changes the input state directly here,
 * so presses, releases and cancels keep the order in which SDL delivered them. The return value
 * says whether the event was input, and is also true for input that was deliberately dropped.
 */
#include "engine/input/InputSdl.h"

#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>

namespace Ink {
namespace {

// SDL gives mouse positions in window units, the game works in drawable pixels: they differ on
// high-density screens (a phone's browser at a device pixel ratio of 3).
Vector2 FromWindow(Uint32 windowId, int x, int y, int windowHeight) {
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // Without a window or with a zero size the coordinates stay unscaled, which also avoids a
    // division by zero.
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        if (w > 0 && h > 0 && dw > 0 && dh > 0 && (w != dw || h != dh)) {
            fx *= static_cast<float>(dw) / static_cast<float>(w);
            fy *= static_cast<float>(dh) / static_cast<float>(h);
        }
    }
    // The flip uses the drawable height, so it must follow the scaling. In a 400x800 window with
    // 1200x2400 pixels, (10, 20) scales to (30, 60) and becomes (30, 2339).
    return Vector2(fx, static_cast<float>(windowHeight - 1) - fy);
}

// Finger coordinates are normalised; scaled the way SDL places its own synthesised mouse, so a
// finger and the mouse on the same pixel report the same position.
Vector2 FromFinger(float x, float y, int windowWidth, int windowHeight) {
    float w = static_cast<float>(windowWidth);
    float h = static_cast<float>(windowHeight);
    // A coordinate of 1 would land one pixel outside: at width 100 it gives 100, clamped to 99.
    // The inner max keeps the upper bound from falling below the lower one when the size is 0,
    // which std::clamp does not allow.
    float px = std::clamp(x * w, 0.f, std::max(w - 1.f, 0.f));
    float py = std::clamp(y * h, 0.f, std::max(h - 1.f, 0.f));
    return Vector2(px, h - 1.f - py);
}

bool HandleMouseButton(const SDL_MouseButtonEvent& e, int windowHeight) {
    if (e.which == SDL_TOUCH_MOUSEID) return true;
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    // The left button becomes a pointer contact, like a finger, while right and middle are queued
    // as plain buttons 1 and 2 without a position. Other buttons are reported as not input.
    switch (e.button) {
        case SDL_BUTTON_LEFT: {
            Vector2 p = FromWindow(e.windowID, e.x, e.y, windowHeight);
            if (down) {
                Input::QueuePointerDown(Input::MOUSE_POINTER, p);
            } else {
                Input::QueuePointerUp(Input::MOUSE_POINTER, p);
            }
            return true;
        }
        case SDL_BUTTON_RIGHT: Input::QueueMouseButton(1, down); return true;
        case SDL_BUTTON_MIDDLE: Input::QueueMouseButton(2, down); return true;
        default: return false;
    }
}

bool HandleFinger(const SDL_TouchFingerEvent& e, int windowWidth, int windowHeight) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return true;
    // Finger ids are paired with their device, so equal ids on two touch devices remain separate
    // contacts.
    PointerKey key{static_cast<int64_t>(e.touchId), static_cast<int64_t>(e.fingerId)};
    Vector2 p = FromFinger(e.x, e.y, windowWidth, windowHeight);
    switch (e.type) {
        case SDL_FINGERDOWN: Input::QueuePointerDown(key, p); break;
        case SDL_FINGERMOTION: Input::QueuePointerMove(key, p); break;
        // HandleEvent passes on only down, motion and up, so this case is the release.
        default: Input::QueuePointerUp(key, p); break;
    }
    return true;
}

bool HandleKey(const SDL_KeyboardEvent& e) {
    // Auto-repeat would make a held key read as pressed again every few frames.
    if (e.repeat != 0) return true;
    KeyCode key = InputSdl::TranslateKey(e.keysym.sym);
    // Unmapped keys are reported as not input, except for their repeats, which have already
    // returned true above.
    if (key == KeyCode::None) return false;
    Input::QueueKey(key, e.type == SDL_KEYDOWN);
    return true;
}

bool HandleWindow(const SDL_WindowEvent& e) {
    // Releases that happen while another window has focus never arrive; do not leave them held.
    if (e.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
    // Queued like other events, so presses that came before the focus loss are still seen before
    // they are cancelled.
    Input::QueueCancelAll();
    return true;
}

}  // namespace

// The handlers also check for SDL_TOUCH_MOUSEID and SDL_MOUSE_TOUCHID, so a synthesised copy that
// arrives anyway is still dropped.
void InputSdl::ConfigureHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// The height is needed for mouse and fingers alike, to flip y; the width only scales fingers, as
// mouse x is scaled from the window's own sizes.
bool InputSdl::HandleEvent(const SDL_Event& event, int windowWidth, int windowHeight) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            Input::QueueMouseMove(FromWindow(event.motion.windowID, event.motion.x, event.motion.y, windowHeight));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return HandleMouseButton(event.button, windowHeight);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return HandleFinger(event.tfinger, windowWidth, windowHeight);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return HandleKey(event.key);
        case SDL_WINDOWEVENT: return HandleWindow(event.window);
        // Handled like a focus loss, so nothing stays held while the app is in the background.
        case SDL_APP_WILLENTERBACKGROUND: Input::QueueCancelAll(); return true;
        default: return false;
    }
}

void InputSdl::ApplyCursor() {
    int wanted = Input::CursorVisible() ? SDL_ENABLE : SDL_DISABLE;
    // SDL is asked for the current state first, so the cursor is only touched when the wanted
    // state differs.
    if (SDL_ShowCursor(SDL_QUERY) != wanted) SDL_ShowCursor(wanted);
}

// Letters, digits and function keys are mapped by offset, so KeyCode must keep each of these runs
// unbroken and in SDL's order: SDLK_c is 2 past SDLK_a and gives A + 2, which is C. Keypad digits
// have symbols of their own outside these ranges and end up as None.
KeyCode InputSdl::TranslateKey(int32_t sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

}  // namespace Ink
