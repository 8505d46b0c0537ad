/*
 * Drives a play-through by pairing each change of state with a screen swap and an event. Init
 * shows the start screen, and Start asks the level manager for the current stage. A restart runs
 * through callbacks: Restart unloads, OnStageUnloaded loads again, and OnStageLoaded lifts the
 * cover and chooses the active scene. The m_restarting flag spans that chain and keeps a second
 * restart out.
 */
#include "flow/GameManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "flow/GameScreenManager.h"
#include "flow/GameplayEvents.h"
#include "flow/LevelManager.h"
#include "levels/LevelOrderManager.h"
#include "services/Canopy.h"
#include "services/CanopyCore.h"
#include "services/CanopyGameCore.h"
#include "ui/FadeWidget.h"
#include "ui/ScreenManager.h"

namespace TamGameplay {

INK_REGISTER_TYPE(GameManager);

using Screen = GameScreenManager::ScreenID;

void GameManager::Init() {
    TamUserInterface::ScreenManager::Instance()->SetRootCanvas(m_canvas.Get());
    GameScreenManager::PushScreen(Screen::START_SCREEN, false);
}

void GameManager::Start() {
    if (LevelManager::Exist()) LevelManager::Instance()->LoadCurrentStage(LevelManager::Callback(this, &GameManager::OnStageLoaded));
    TamCore::Canopy::Core().TryShowIDFAUsingTimeBomb();
}

void GameManager::StartGame() {
    GameScreenManager::ReplaceScreen(Screen::GAME_SCREEN);
    GameplayEvents::SendGameStartedEvent();
}

void GameManager::StageComplete() {
    LevelManager* levels = LevelManager::Instance();
    // IsLastStage reads the stored progress, so it is asked before CompleteStage reports to that
    // same store.
    bool last = levels->IsLastStage();
    TamCore::Canopy::GameCore().CompleteStage(levels->CurrentLevelSize(), -1, -1);
    if (last) {
        GameScreenManager::ReplaceScreen(Screen::LEVEL_COMPLETE);
        GameplayEvents::SendLevelCompleteEvent();
    } else {
        GameScreenManager::ReplaceScreen(Screen::STAGE_COMPLETE);
    }
    // Sent for the last stage too, where listeners get LevelComplete first and StageComplete after
    // it.
    GameplayEvents::SendStageCompleteEvent();
}

void GameManager::GameOver() {
    GameScreenManager::ReplaceScreen(Screen::GAME_OVER);
    TamCore::Canopy::GameCore().FailStage(-1, -1);
    GameplayEvents::SendGameOverEvent();
}

void GameManager::Restart() {
    // One fight end must never load the stage twice.
    if (m_restarting) return;
    m_restarting = true;
    // The cover goes up with time 0, before the unload and the screen swap are asked for, so
    // neither shows.
    if (FadeWidget* cover = m_stageCover.Get()) cover->Fade(FadeWidget::FadeAction::FADE_IN, {}, TamEase::Type::NONE, 0);
    LevelManager::Instance()->UnloadLastStage(LevelManager::Callback(this, &GameManager::OnStageUnloaded));
    GameScreenManager::ReplaceScreen(Screen::START_SCREEN);
    GameplayEvents::SendRestartGameEvent();
}

void GameManager::OnStageUnloaded() {
    // Progress is read afresh by this load, so the stage that comes back is whichever one the
    // store names now.
    LevelManager::Instance()->LoadCurrentStage(LevelManager::Callback(this, &GameManager::OnStageLoaded));
}

void GameManager::OnStageLoaded() {
    // Cleared before anything else, because the early returns below would otherwise leave Restart
    // blocked.
    m_restarting = false;
    // Only a restart covers the swap; at boot the first frame shown already holds the stage.
    if (FadeWidget* cover = m_stageCover.Get(); cover && cover->gameObject()->activeSelf())
        cover->Fade(FadeWidget::FadeAction::FADE_OUT, {}, TamEase::Type::NONE, m_uncoverTimeMs);
    auto& progress = TamCore::Canopy::GameCore();
    LevelOrderManager* order = LevelOrderManager::Instance();
    // The active scene is looked up from stage 0 whatever the current stage is: at stage 2 this
    // finds it only if that scene is loaded as well.
    auto stageZero = order->GetScenes(progress.GetCurrentLevel(), 0);
    if (!stageZero.empty())
        if (Ink::Scene* s = Ink::SceneManager::GetSceneByName(stageZero.front())) {
            Ink::SceneManager::SetActiveScene(s);
            return;
        }
    // The first scene of stage 0 is not part of what loaded: fall back to the current list.
    for (const std::string& name : order->GetScenes(progress.GetCurrentLevel(), progress.GetCurrentStage()))
        if (Ink::Scene* s = Ink::SceneManager::GetSceneByName(name)) {
            Ink::Log::Warning("GameManager: '" + (stageZero.empty() ? std::string("?") : stageZero.front()) +
                              "' is not loaded; making '" + name + "' the active scene instead");
            Ink::SceneManager::SetActiveScene(s);
            return;
        }
    Ink::Log::Warning("GameManager: no scene of the current stage is loaded; the active scene is unchanged");
}

}  // namespace TamGameplay
