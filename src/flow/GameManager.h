#pragma once
#include "economy/CampaignRewards.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "flow/MonoSingleton.h"

class PlatFormContainer;

namespace Ink {
class Canvas;
}

namespace TamGameplay {
class FadeWidget;
}

namespace TamGameplay {

/// The spine of a play-through: shows the start screen, keeps the current stage loaded, starts
/// the battle on a tap and, when the fight is over, either restarts the stage (campaign off) or
/// pays the fight and shows its result: stage or level complete after a win, game over after a
/// loss (campaign on, ConfigParams `campaign`). Also the directory through which the battle finds
/// the player's and enemy's vehicles and the platform container.
class GameManager : public TamCore::Utils::MonoSingleton<GameManager> {
public:
    /// The last fight that ended in campaign play, as its result screen shows it.
    struct FightResult {
        bool valid = false;
        bool won = false;
        FightOutcome outcome;
        FightEarnings pay;
        int64_t coinsBefore = 0;
        int64_t coinsAfter = 0;
        float xpFillBefore = 0.f;
        float xpFillAfter = 0.f;
        int32_t xpLevelBefore = 0;
        int32_t xpLevelAfter = 0;
        /// The progress reward's item a win moved on (empty: none left), and its percent.
        std::string rewardItem;
        float rewardBefore = 0.f;
        float rewardAfter = 0.f;
    };

    Ink::Ref<Ink::Canvas> m_canvas;
    /// Optional full-screen cover: shown from boot and from each restart until the stage has
    /// loaded, so no frame shows an empty world or the start screen over the finished fight.
    Ink::Ref<FadeWidget> m_stageCover;
    int m_uncoverTimeMs = 350;
    /// What a campaign fight pays; none pays nothing.
    Ink::AssetRef<CampaignRewards> m_rewards;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_canvas", &GameManager::m_canvas)
            .Field("m_stageCover", &GameManager::m_stageCover)
            .Field("m_uncoverTimeMs", &GameManager::m_uncoverTimeMs)
            .Field("m_rewards", &GameManager::m_rewards);
    }

    /// The platform container of the current stage (written by the container before its first frame).
    template <class T = PlatFormContainer>
    T* PLatform() const { return m_platform.As<T>().Get(); }
    void SetPLatform(Ink::Component* container) { m_platform = Ink::Ref<Ink::Component>(container); }
    /// First tyre of the player's driving vehicle.
    Ink::Transform* Player() const { return m_player.Get(); }
    void SetPlayer(Ink::Transform* t) { m_player = Ink::Ref<Ink::Transform>(t); }
    /// First tyre of the enemy vehicle.
    Ink::Transform* Enemy() const { return m_enemy.Get(); }
    void SetEnemy(Ink::Transform* t) { m_enemy = Ink::Ref<Ink::Transform>(t); }

    void Start() override;
    void StartGame();
    void StageComplete();
    void GameOver();
    /// Unloads the stage, shows the start screen, raises RestartedGame, then reloads the stage
    /// (the next one after a completed stage). Ignored while a restart is already under way. In
    /// campaign play, the first call after a fight ended shows that fight's result instead.
    void Restart();
    void OnDestroy() override;
    /// True when fights lead to result screens and on through the stages.
    bool IsCampaign() const { return m_campaign; }
    void SetCampaign(bool campaign) { m_campaign = campaign; }
    const FightResult& LastFight() const { return m_lastFight; }
    void OnStageUnloaded();
    void OnStageLoaded();
    bool IsRestarting() const { return m_restarting; }

protected:
    void Init() override;

private:
    enum class Pending { NONE, WON, LOST };
    void OnGameFinished(bool playerLost);
    void ShowFightResult(bool won);
    void PayFight(bool won);
    void AdvanceProgressReward(FightResult& result, float percent);

    Ink::Ref<Ink::Component> m_platform;
    Ink::Ref<Ink::Transform> m_player;
    Ink::Ref<Ink::Transform> m_enemy;
    bool m_restarting = false;
    bool m_campaign = true;
    bool m_subscribed = false;
    bool m_showingFight = false;
    Pending m_pending = Pending::NONE;
    FightResult m_lastFight;
};

}  // namespace TamGameplay
