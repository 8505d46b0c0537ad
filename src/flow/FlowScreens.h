#pragma once
#include "ui/Screen.h"

namespace TamGameplay {

/// The flow's small screens; their handlers are bound to buttons of the screen templates.
class StartScreen : public TamUserInterface::Screen {
public:
    /// The tap on the start screen: GameManager.StartGame.
    void StartGame();
};

class StageCompleteScreen : public TamUserInterface::Screen {
public:
    /// GameManager.Restart (the stage reloads).
    void ResetGame();
};

class LevelCompleteScreen : public TamUserInterface::Screen {
public:
    void ResetGame();
};

class GameOverScreen : public TamUserInterface::Screen {
public:
    /// Campaign off: shows the start screen only; the stage is not reloaded. Campaign on: the
    /// same stage reloads (TRY AGAIN).
    void ResetGame();
};

class LevelSelectScreen : public TamUserInterface::Screen {};

}  // namespace TamGameplay
