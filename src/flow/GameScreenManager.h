#pragma once
#include <string>

namespace TamUserInterface {
class Screen;
}

namespace TamGameplay {

/// The seven screen identifiers, their template paths, and forwards to the screen stack.
class GameScreenManager {
public:
    enum class ScreenID : int {
        NONE = 0,
        START_SCREEN = 1,
        GAME_SCREEN = 2,
        LEVEL_COMPLETE = 3,
        STAGE_COMPLETE = 4,
        GAME_OVER = 5,
        LEVEL_SELECT = 6,
    };

    GameScreenManager() = delete;

    /// Pushes the screen's template, disabling the previous screen.
    static TamUserInterface::Screen* PushScreen(ScreenID screen, bool pushBehind = false);
    static TamUserInterface::Screen* ReplaceScreen(ScreenID screen, bool pushBehind = false);
    static void PopScreen();
    /// The template path of the identifier ("NONE" for NONE or an unknown value).
    static const std::string& GetScreenDir(ScreenID screen);
};

}  // namespace TamGameplay
