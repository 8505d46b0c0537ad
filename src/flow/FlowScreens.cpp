/*
 * Passes button taps on the flow's screens to the game manager or the screen stack. The start
 * screen either starts the battle or pushes another screen over itself, and that screen's Back
 * pops it again. The result screens lead on through GameManager::Restart, except game over outside
 * the campaign, which only swaps in the start screen.
 */
#include "flow/FlowScreens.h"

#include "competition/CampaignLeague.h"
#include "engine/ui/AuthorEvent.h"
#include "flow/GameManager.h"
#include "flow/GameScreenManager.h"
#include "ui/ScreenManager.h"

namespace TamGameplay {

INK_REGISTER_TYPE(StartScreen);
INK_REGISTER_TYPE(StageCompleteScreen);
INK_REGISTER_TYPE(LevelCompleteScreen);
INK_REGISTER_TYPE(GameOverScreen);
INK_REGISTER_TYPE(LevelSelectScreen);
INK_REGISTER_TYPE(UpgradesScreen);
INK_REGISTER_TYPE(RankingsScreen);
INK_REGISTER_METHOD(StartScreen, StartGame);
INK_REGISTER_METHOD(StartScreen, OpenShop);
INK_REGISTER_METHOD(StartScreen, OpenUpgrades);
INK_REGISTER_METHOD(StartScreen, OpenRankings);
INK_REGISTER_METHOD(UpgradesScreen, Back);
INK_REGISTER_METHOD(RankingsScreen, Back);
INK_REGISTER_METHOD(StageCompleteScreen, ResetGame);
INK_REGISTER_METHOD(LevelCompleteScreen, ResetGame);
INK_REGISTER_METHOD(GameOverScreen, ResetGame);

void StartScreen::StartGame() { GameManager::Instance()->StartGame(); }

void StartScreen::Open(const char* screen) {
    auto* screens = TamUserInterface::ScreenManager::Instance();
    // Only from the top: a second tap in the same frame must not stack two copies.
    if (screens->GetCurrentScreen() != this) return;
    screens->PushScreen(screen, false, true);
}

void StartScreen::OpenShop() { Open(SHOP_SCREEN); }
void StartScreen::OpenUpgrades() { Open(UPGRADES_SCREEN); }
void StartScreen::OpenRankings() {
    // Instance() would create a missing league, hence the Exist() check. The build is requested
    // before the push, so it precedes the opening of the rankings.
    if (CampaignLeague::Exist()) CampaignLeague::Instance()->EnsureBuilt();
    Open(RANKINGS_SCREEN);
}

void UpgradesScreen::Back() {
    // Once another screen is current, a repeated tap does nothing; unchecked, it would pop the
    // screen beneath as well.
    if (TamUserInterface::ScreenManager::Instance()->GetCurrentScreen() == this) GameScreenManager::PopScreen();
}

void RankingsScreen::Back() {
    if (TamUserInterface::ScreenManager::Instance()->GetCurrentScreen() == this) GameScreenManager::PopScreen();
}
// In campaign play the fight was already settled before this screen appeared, so this call goes
// through to the reload instead of showing the result again.
void StageCompleteScreen::ResetGame() { GameManager::Instance()->Restart(); }
void LevelCompleteScreen::ResetGame() { GameManager::Instance()->Restart(); }
void GameOverScreen::ResetGame() {
    // In the campaign the lost fight's stage is over: TRY AGAIN loads it afresh.
    if (GameManager::Instance()->IsCampaign()) GameManager::Instance()->Restart();
    else GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN);
}

}  // namespace TamGameplay
