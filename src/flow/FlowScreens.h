#pragma once
#include "ui/Screen.h"

namespace TamGameplay {

/// The flow's small screens; their handlers are bound to buttons of the screen templates.
class StartScreen : public TamUserInterface::Screen {
public:
    static constexpr const char* SHOP_SCREEN = "Prefabs/Screens/ObjectCustomisationScreen";
    static constexpr const char* UPGRADES_SCREEN = "Prefabs/Screens/UpgradesScreen";
    static constexpr const char* RANKINGS_SCREEN = "Prefabs/Screens/RankingsScreen";

    /// The tap on the start screen: GameManager.StartGame.
    void StartGame();
    /// The convoy's customisation screen, over this one.
    void OpenShop();
    void OpenUpgrades();
    void OpenRankings();

private:
    void Open(const char* screen);
};

/// A screen opened from the start screen; BACK returns to it.
class UpgradesScreen : public TamUserInterface::Screen {
public:
    void Back();
};

class RankingsScreen : public TamUserInterface::Screen {
public:
    void Back();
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
