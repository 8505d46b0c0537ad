#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Component.h"

/// Counts the living crew of both sides from the spawn and death reports, announces the end of
/// the fight when a side has no one left, and restarts the stage one second later. A fight ends
/// once: reports after that change nothing. The fight is judged from the Drive press on, and a
/// drive with no crew of the player's is lost at once. A fight in which no one falls for
/// m_stallSeconds after the drive (crews that cannot reach each other, such as two archers whose
/// vehicles are pressed together, whose arrows arc over each other's heads) is decided then: the
/// side with more crew standing wins, and on equal numbers the enemy does.
class FightManager : public Ink::Component {
public:
    int playerCount = 0;
    int EnemyCount = 0;
    float m_stallSeconds = 60.f;

    template <class B>
    static void Reflect(B& b) { b.Field("m_stallSeconds", &FightManager::m_stallSeconds); }

    /// What LoadLevel calls after its delay instead of the play-through manager's Restart (tests,
    /// tools). With neither, the stage's scene is reloaded on its own (stand-alone stage scenes).
    static inline Ink::Callback<void()> s_restartHook;

    /// Subscribes to the spawn, death and drive reports.
    void Awake() override;
    void OnDestroy() override;
    /// Decides a stalled fight.
    void Update() override;

    /// Counts a spawned crew member of the player's side (true) or the enemy's (false).
    void AddCharacter(bool isPlayer);
    /// Counts a death and ends the fight when a side is wiped out.
    void Kill(bool isPlayer);
    /// Starts the 1 s delay before the restart.
    void LoadLevel();
    /// True once GameFinished has been raised for this fight.
    bool Finished() const { return m_finished; }

private:
    void OnDrive();
    void Finish(bool playerLost);
    void Restart();

    bool m_driving = false;
    bool m_finished = false;
    float m_sinceLastDeath = 0.f;
};
