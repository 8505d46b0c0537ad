/*
 * Runs the loop of a play-through: load a stage, start the battle, take its end, settle the pay
 * and move on. In the campaign the finish event only notes a pending result; the next Restart call
 * pays it and shows the result screen, and a further Restart from there swaps the stage. Loading
 * is asynchronous and returns through OnStageUnloaded and OnStageLoaded, with m_restarting held in
 * between. StageComplete and GameOver can also be called without a fight.
 */
#include "flow/GameManager.h"

#include <algorithm>

#include "competition/CampaignLeague.h"
#include "economy/BaseBank.h"
#include "economy/ExperienceManager.h"
#include "economy/InventoryItemData.h"
#include "economy/ScoreManager.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "flow/FightTally.h"
#include "flow/GameScreenManager.h"
#include "flow/GameplayEvents.h"
#include "flow/LevelManager.h"
#include "levels/LevelOrderManager.h"
#include "rewards/IProgressRewardable.h"
#include "rewards/ProgressRewardManager.h"
#include "services/Canopy.h"
#include "services/CanopyCore.h"
#include "services/CanopyGameCore.h"
#include "services/ConfigParams.h"
#include "services/Tamsel.h"
#include "ui/FadeWidget.h"
#include "ui/ScreenManager.h"

namespace TamGameplay {

INK_REGISTER_TYPE(GameManager);

using Screen = GameScreenManager::ScreenID;

void GameManager::Init() {
    // With no config present the member's default stands, which is campaign on.
    if (const ConfigParams* config = ConfigParams::Instance()) m_campaign = config->campaign;
    GameplayEvents::GameFinished += Ink::Callback<void(bool)>(this, &GameManager::OnGameFinished);
    m_subscribed = true;
    // Creates the tally now so that it is subscribed before crew spawn. Left to its first use in
    // PayFight, it would have missed the whole fight.
    FightTally::Instance();
    TamUserInterface::ScreenManager::Instance()->SetRootCanvas(m_canvas.Get());
    GameScreenManager::PushScreen(Screen::START_SCREEN, false);
}

void GameManager::OnDestroy() {
    if (m_subscribed) GameplayEvents::GameFinished -= Ink::Callback<void(bool)>(this, &GameManager::OnGameFinished);
    m_subscribed = false;
}

void GameManager::OnGameFinished(bool playerLost) {
    // Only the first end of a fight counts; a later one, or one raised while the stage is being
    // swapped, is dropped. Nothing is paid here, as Restart does that.
    if (!m_campaign || m_restarting || m_pending != Pending::NONE) return;
    m_pending = playerLost ? Pending::LOST : Pending::WON;
}

// Records each balance before and after its payment, so the result screen can show the change. It
// has to run before StageComplete, which moves the stored progress on, and before the restart
// event, which clears the tally; otherwise the level or the counts would belong to another stage.
void GameManager::PayFight(bool won) {
    FightResult r;
    r.valid = true;
    r.won = won;
    r.outcome = FightTally::Instance()->Outcome(won, TamCore::Canopy::GameCore().GetCurrentLevel());
    if (const CampaignRewards* rewards = m_rewards.Get()) r.pay = rewards->For(r.outcome);
    if (BaseBank* bank = BaseBank::Instance()) {
        r.coinsBefore = bank->Money();
        if (r.pay.coins > 0) bank->AddMoney(r.pay.coins, std::string(won ? "stage_won" : "stage_lost"), "reward");
        r.coinsAfter = bank->Money();
    }
    // The result screen's score panel compares it with the bests and closes the run.
    if (ScoreManager::Exist()) ScoreManager::Instance()->SetScore(r.pay.score);
    if (ExperienceManager::Exist()) {
        ExperienceManager* xp = ExperienceManager::Instance();
        r.xpLevelBefore = xp->Level();
        r.xpFillBefore = xp->CurrentXPNormalized();
        if (r.pay.xp > 0) xp->GiveXP(r.pay.xp);
        r.xpLevelAfter = xp->Level();
        r.xpFillAfter = xp->CurrentXPNormalized();
    }
    if (won && m_rewards.Get()) AdvanceProgressReward(r, m_rewards.Get()->m_rewardProgressPerWin);
    if (CampaignLeague::Exist()) CampaignLeague::Instance()->RecordFight(r.pay.score, won);
    m_lastFight = r;
    Ink::Log::Info(std::string("Fight ") + (won ? "won" : "lost") + ": " + std::to_string(r.pay.coins) + " coins, score " +
                   std::to_string(r.pay.score) + ", " + std::to_string(r.pay.xp) + " XP");
}

void GameManager::AdvanceProgressReward(FightResult& r, float percent) {
    // Each early return leaves rewardItem empty, which readers of LastFight take as no item moved.
    if (!ProgressRewardManager::Exist()) return;
    IProgressRewardable* source = ProgressRewardManager::Instance()->ProgressRewardable();
    if (!source || source->HasUnlockedAllProgressRewardItems()) return;
    const InventoryItemData* item = source->GetNextProgressRewardUnlock();
    if (!item) return;
    r.rewardItem = item->clientID;
    r.rewardBefore = ProgressRewardManager::GetRewardProgressFromClientID(item->clientID);
    // A negative gain counts as 0 and the sum stops at TARGET_PERCENT. From 40, a gain of 25 gives
    // 65 if the target is at least that, and a gain of -5 leaves 40.
    r.rewardAfter = std::clamp(r.rewardBefore + std::max(percent, 0.f), 0.f, ProgressRewardManager::TARGET_PERCENT);
    ProgressRewardManager::SetNewProgressForClientID(item->clientID, r.rewardAfter);
}

void GameManager::ShowFightResult(bool won) {
    PayFight(won);
    // Tells StageComplete and GameOver that m_lastFight was filled just now; without the flag they
    // would blank it before the result screen could read it.
    m_showingFight = true;
    if (won) StageComplete();
    else GameOver();
    m_showingFight = false;
    // Progress and pay must outlive a crash or a killed app.
    Tamsel::Save();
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
    // Completed by anything but a fight (a tool, a test): no pay to show.
    if (!m_showingFight) m_lastFight = {};
    LevelManager* levels = LevelManager::Instance();
    // Asked before CompleteStage, which advances the progress; afterwards the answer would concern
    // the next stage.
    bool last = levels->IsLastStage();
    TamCore::Canopy::GameCore().CompleteStage(levels->CurrentLevelSize(), -1, -1);
    if (last) {
        GameScreenManager::ReplaceScreen(Screen::LEVEL_COMPLETE);
        GameplayEvents::SendLevelCompleteEvent();
    } else {
        GameScreenManager::ReplaceScreen(Screen::STAGE_COMPLETE);
    }
    GameplayEvents::SendStageCompleteEvent();
}

void GameManager::GameOver() {
    if (!m_showingFight) m_lastFight = {};
    GameScreenManager::ReplaceScreen(Screen::GAME_OVER);
    TamCore::Canopy::GameCore().FailStage(-1, -1);
    GameplayEvents::SendGameOverEvent();
}

void GameManager::Restart() {
    // One fight end must never load the stage twice.
    if (m_restarting) return;
    if (m_pending != Pending::NONE) {
        const bool won = m_pending == Pending::WON;
        // Cleared before the result is shown, so that the next call, from the result screen's
        // button, falls through to the reload. A campaign fight thus takes two calls: the first
        // pays, the second restarts.
        m_pending = Pending::NONE;
        ShowFightResult(won);
        return;
    }
    m_restarting = true;
    // A duration of 0 covers the view at once, before the old stage starts to go.
    if (FadeWidget* cover = m_stageCover.Get()) cover->Fade(FadeWidget::FadeAction::FADE_IN, {}, TamEase::Type::NONE, 0);
    // The callback comes a frame later, so the start screen is up and RestartedGame has been
    // raised before the new stage begins to load.
    LevelManager::Instance()->UnloadLastStage(LevelManager::Callback(this, &GameManager::OnStageUnloaded));
    GameScreenManager::ReplaceScreen(Screen::START_SCREEN);
    GameplayEvents::SendRestartGameEvent();
}

void GameManager::OnStageUnloaded() {
    LevelManager::Instance()->LoadCurrentStage(LevelManager::Callback(this, &GameManager::OnStageLoaded));
}

void GameManager::OnStageLoaded() {
    // Lets Restart work again and drops any result still pending, so the new stage begins with no
    // fight to settle.
    m_restarting = false;
    m_pending = Pending::NONE;
    // Only a restart covers the swap; at boot the first frame shown already holds the stage.
    if (FadeWidget* cover = m_stageCover.Get(); cover && cover->gameObject()->activeSelf())
        cover->Fade(FadeWidget::FadeAction::FADE_OUT, {}, TamEase::Type::NONE, m_uncoverTimeMs);
    auto& progress = TamCore::Canopy::GameCore();
    LevelOrderManager* order = LevelOrderManager::Instance();
    // The first scene of the level's stage 0 is the preferred active scene whatever the current
    // stage: on stage 2 it is still chosen if it is loaded.
    auto stageZero = order->GetScenes(progress.GetCurrentLevel(), 0);
    if (!stageZero.empty())
        if (Ink::Scene* s = Ink::SceneManager::GetSceneByName(stageZero.front())) {
            Ink::SceneManager::SetActiveScene(s);
            return;
        }
    // The first scene of stage 0 is not part of what loaded: fall back to the current list. A later
    // stage of a list with one scene per stage never loads stage 0's scene, so only stage 0 warns.
    for (const std::string& name : order->GetScenes(progress.GetCurrentLevel(), progress.GetCurrentStage()))
        if (Ink::Scene* s = Ink::SceneManager::GetSceneByName(name)) {
            (progress.GetCurrentStage() == 0 ? Ink::Log::Warning : Ink::Log::Debug)("GameManager: '" + (stageZero.empty() ? std::string("?") : stageZero.front()) +
                              "' is not loaded; making '" + name + "' the active scene instead");
            Ink::SceneManager::SetActiveScene(s);
            return;
        }
    Ink::Log::Warning("GameManager: no scene of the current stage is loaded; the active scene is unchanged");
}

}  // namespace TamGameplay
