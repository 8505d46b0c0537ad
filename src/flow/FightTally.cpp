/*
 * Turns the battle's static events into crew counts and two timestamps, and condenses them into a
 * FightOutcome on request. Spawn and death events move the counters, the finish event stops
 * further deaths from counting, and the restart event resets everything, so Outcome has to be read
 * before a restart is raised. Both times hold -1 until their event has happened.
 */
#include "flow/FightTally.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "flow/GameplayEvents.h"

namespace TamGameplay {

INK_REGISTER_TYPE(FightTally);

void FightTally::Init() {
    GameplayEvents::SpwanPlayer += Ink::Callback<void(bool)>(this, &FightTally::OnSpawn);
    GameplayEvents::PlayerDie += Ink::Callback<void(bool)>(this, &FightTally::OnDie);
    GameplayEvents::DriveVehicle += Ink::Callback<void()>(this, &FightTally::OnDrive);
    GameplayEvents::GameFinished += Ink::Callback<void(bool)>(this, &FightTally::OnFinished);
    GameplayEvents::RestartedGame += Ink::Callback<void()>(this, &FightTally::OnRestarted);
    m_subscribed = true;
}

void FightTally::OnDestroy() {
    // A duplicate that the singleton base destroys in Awake never ran Init, so it has nothing to
    // remove.
    if (!m_subscribed) return;
    GameplayEvents::SpwanPlayer -= Ink::Callback<void(bool)>(this, &FightTally::OnSpawn);
    GameplayEvents::PlayerDie -= Ink::Callback<void(bool)>(this, &FightTally::OnDie);
    GameplayEvents::DriveVehicle -= Ink::Callback<void()>(this, &FightTally::OnDrive);
    GameplayEvents::GameFinished -= Ink::Callback<void(bool)>(this, &FightTally::OnFinished);
    GameplayEvents::RestartedGame -= Ink::Callback<void()>(this, &FightTally::OnRestarted);
    m_subscribed = false;
}

void FightTally::Clear() {
    m_playerSpawned = m_playerFallen = m_enemyFallen = 0;
    m_driveTime = m_endTime = -1.f;
}

void FightTally::OnSpawn(bool isPlayer) {
    if (isPlayer) ++m_playerSpawned;
}

void FightTally::OnDie(bool isPlayer) {
    // Once the fight is decided, nothing that still falls changes what it paid.
    if (m_endTime >= 0.f) return;
    if (isPlayer) ++m_playerFallen;
    else ++m_enemyFallen;
}

void FightTally::OnDrive() {
    // Only the first drive after a Clear sets the start; later ones must not shorten the fight.
    if (m_driveTime < 0.f) m_driveTime = Ink::Time::time();
}

void FightTally::OnFinished(bool) {
    if (m_endTime < 0.f) m_endTime = Ink::Time::time();
}

FightOutcome FightTally::Outcome(bool won, int level) const {
    FightOutcome out;
    out.won = won;
    out.level = level;
    // A loss reports 0 whatever the counts say; a win with 5 placed and 2 fallen reports 3.
    out.crewStanding = won ? std::max(PlayerCrewStanding(), 0) : 0;
    out.enemiesFelled = m_enemyFallen;
    // Without a finish yet, the current time serves as the end. Driving at 12 and finishing at 40
    // gives 28; without a drive the duration is 0.
    const float end = m_endTime >= 0.f ? m_endTime : Ink::Time::time();
    out.seconds = m_driveTime >= 0.f ? std::max(end - m_driveTime, 0.f) : 0.f;
    return out;
}

}  // namespace TamGameplay
