#pragma once
#include "economy/CampaignRewards.h"
#include "flow/MonoSingleton.h"

namespace TamGameplay {

/// Counts what happens in the current stage's fight from the battle's events: crew placed and
/// lost on each side, and the time from DRIVE to the end. Starts over with every stage reload.
class FightTally : public TamCore::Utils::MonoSingleton<FightTally> {
public:
    void OnDestroy() override;

    /// Forgets the counts (a new stage).
    void Clear();
    /// The fight so far, with won as given.
    FightOutcome Outcome(bool won, int level) const;

    int PlayerCrewStanding() const { return m_playerSpawned - m_playerFallen; }
    int EnemiesFelled() const { return m_enemyFallen; }

protected:
    void Init() override;

private:
    void OnSpawn(bool isPlayer);
    void OnDie(bool isPlayer);
    void OnDrive();
    void OnFinished(bool playerLost);
    void OnRestarted() { Clear(); }

    int m_playerSpawned = 0;
    int m_playerFallen = 0;
    int m_enemyFallen = 0;
    float m_driveTime = -1.f;
    float m_endTime = -1.f;
    bool m_subscribed = false;
};

}  // namespace TamGameplay
