/*
 * Turns screen identifiers into template paths and hands those to the screen manager, which does
 * the actual stacking.
 */
#include "flow/GameScreenManager.h"

#include <array>

#include "ui/ScreenManager.h"

namespace TamGameplay {

namespace {
const std::array<std::string, 7>& ScreenDir() {
    // The identifier's value is the index, so the order must match ScreenID: GAME_OVER is 5 and
    // picks the sixth entry. A new identifier needs its path at the same position.
    static const std::array<std::string, 7> dirs = {
        "NONE",
        "Prefabs/Screens/StartScreen",
        "Prefabs/Screens/GameScreen",
        "Prefabs/Screens/LevelCompleteScreen",
        "Prefabs/Screens/StageCompleteScreen",
        "Prefabs/Screens/GameOverScreen",
        "Prefabs/Screens/LevelSelectScreen",
    };
    return dirs;
}
}  // namespace

const std::string& GameScreenManager::GetScreenDir(ScreenID screen) {
    // A negative value becomes a huge size_t, so the one bound check below covers both ends: -1
    // and 7 both give "NONE".
    auto index = static_cast<size_t>(screen);
    return index < ScreenDir().size() ? ScreenDir()[index] : ScreenDir()[0];
}

TamUserInterface::Screen* GameScreenManager::PushScreen(ScreenID screen, bool pushBehind) {
    return TamUserInterface::ScreenManager::Instance()->PushScreen(GetScreenDir(screen), pushBehind, true);
}

TamUserInterface::Screen* GameScreenManager::ReplaceScreen(ScreenID screen, bool pushBehind) {
    return TamUserInterface::ScreenManager::Instance()->ReplaceScreen(GetScreenDir(screen), pushBehind);
}

void GameScreenManager::PopScreen() { TamUserInterface::ScreenManager::Instance()->PopScreen(); }

}  // namespace TamGameplay
