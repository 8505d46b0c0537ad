#include "flow/FlowScreens.h"

#include "engine/ui/AuthorEvent.h"
#include "flow/GameManager.h"
#include "flow/GameScreenManager.h"

namespace TamGameplay {

INK_REGISTER_TYPE(StartScreen);
INK_REGISTER_TYPE(StageCompleteScreen);
INK_REGISTER_TYPE(LevelCompleteScreen);
INK_REGISTER_TYPE(GameOverScreen);
INK_REGISTER_TYPE(LevelSelectScreen);
INK_REGISTER_METHOD(StartScreen, StartGame);
INK_REGISTER_METHOD(StageCompleteScreen, ResetGame);
INK_REGISTER_METHOD(LevelCompleteScreen, ResetGame);
INK_REGISTER_METHOD(GameOverScreen, ResetGame);

void StartScreen::StartGame() { GameManager::Instance()->StartGame(); }
void StageCompleteScreen::ResetGame() { GameManager::Instance()->Restart(); }
void LevelCompleteScreen::ResetGame() { GameManager::Instance()->Restart(); }
void GameOverScreen::ResetGame() {
    // In the campaign the lost fight's stage is over: TRY AGAIN loads it afresh.
    if (GameManager::Instance()->IsCampaign()) GameManager::Instance()->Restart();
    else GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN);
}

}  // namespace TamGameplay
