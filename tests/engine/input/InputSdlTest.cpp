/*
 * Feeds hand-made SDL events to InputSdl::HandleEvent and checks what Input reports. Each group of
 * sends is followed by one BeginFrame, which turns them into the touches, buttons and keys of that
 * frame. Pixel rows count from the top in SDL and from the bottom in Input, so a y of n reads back
 * as HEIGHT - 1 - n.
 */
#include "engine/input/InputSdl.h"

#include "engine/input/Input.h"
#include "engine/input/InputFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace Ink;

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

// Zeroed first, so fields not set here are defined; type is written through both names of SDL's
// event union. SDL_TOUCH_MOUSEID as which marks a mouse event that SDL made from a touch; the
// default 0 is an ordinary mouse.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// x and y are fractions of the window, 0 to 1, not pixels as in the mouse events.
SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

bool Send(const SDL_Event& e) { return InputSdl::HandleEvent(e, WIDTH, HEIGHT); }

}  // namespace

TEST_F(InputTest, SdlMouseIsTouchZeroWithYFlipped) {
    EXPECT_TRUE(Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 0)));
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(100.f, HEIGHT - 1.f));  // top row

    Send(MouseMotion(110, HEIGHT - 1));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::MousePosition(), Vector2(110.f, 0.f));  // bottom row

    // The release carries its own position: 599 - 300 = 299, with no motion event needed.
    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 300));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(120.f, 299.f));

    Send(MouseMotion(5, 10));  // hover
    Input::BeginFrame();
    // Without a button held there is no touch, yet the mouse position still follows.
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MousePosition(), Vector2(5.f, 589.f));
}

TEST_F(InputTest, SdlFingersMapToTouchesAndTheirMouseCopiesAreIgnored) {
    // A touch screen tap arrives as a finger event plus SDL's synthesised mouse events.
    Send(Finger(SDL_FINGERDOWN, 7, 1234, 0.5f, 0.25f));
    EXPECT_TRUE(Send(MouseMotion(400, 150, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 150, SDL_TOUCH_MOUSEID)));
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    // 0.5 of 800 is 400, and 0.25 of 600 is 150 from the top, so 449 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(400.f, HEIGHT - 1.f - 150.f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Send(Finger(SDL_FINGERDOWN, 7, 99, 1.f, 1.f));  // second finger, far corner: clamped to the last pixel
    Send(Finger(SDL_FINGERMOTION, 7, 1234, 0.f, 0.f));
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(0.f, HEIGHT - 1.f));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // 1.0 of 800 would be column 800, past the last one, 799. Likewise row 600 becomes 599, which
    // is 0 from the bottom.
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(WIDTH - 1.f, 0.f));

    Send(Finger(SDL_FINGERUP, 7, 1234, 0.f, 0.f));
    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0, SDL_TOUCH_MOUSEID));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The lifted finger still holds index 0 in the frame it ends, so the second stays at index 1.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, SdlMouseCopiedAsFingerCountsOnce) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    // The reverse copy: SDL_MOUSE_TOUCHID marks a finger event made from the mouse.
    EXPECT_TRUE(Send(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 10.f / WIDTH, 10.f / HEIGHT)));
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, SdlButtonsKeysAndFocus) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1));
    Send(Key(SDL_KEYDOWN, SDLK_a));
    Send(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    EXPECT_FALSE(Send(Key(SDL_KEYDOWN, SDLK_CAPSLOCK)));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

    Send(Key(SDL_KEYDOWN, SDLK_a, 1));  // auto-repeat is no new press
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));

    // No key-up or button-up events are sent here: losing focus has to release what is held, or A
    // and the right button would stay down.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(Send(focus));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Send(quit));
}

TEST(InputSdl, KeyTranslation) {
    struct Case { SDL_Keycode sym; KeyCode key; };
    // Covers the ends of the letter, digit and function key ranges, plus F13 just past the last
    // one. Both Enter keys give Return.
    const Case cases[] = {
        {SDLK_a, KeyCode::A}, {SDLK_k, KeyCode::K}, {SDLK_s, KeyCode::S}, {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0}, {SDLK_9, KeyCode::Alpha9}, {SDLK_F1, KeyCode::F1}, {SDLK_F12, KeyCode::F12},
        {SDLK_SPACE, KeyCode::Space}, {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_F13, KeyCode::None}, {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        EXPECT_EQ(InputSdl::TranslateKey(c.sym), c.key) << KeyName(InputSdl::TranslateKey(c.sym));
    }
}

TEST(InputSdl, HintsTurnOffSynthesisBothWays) {
    // With both hints at 0 SDL makes neither mouse events from touches nor touches from the mouse;
    // the copies tested above are ignored even when they do arrive.
    InputSdl::ConfigureHints();
    ASSERT_NE(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), nullptr);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}
