#pragma once
#include <string>
#include <vector>

#include "engine/core/Callback.h"

enum class CharcterType : int;
class CharacterData;

namespace TamGameplay {

/// A callback list that anyone may subscribe to and unsubscribe from, but only Owner may raise.
template <class Sig, class Owner>
class EventList {
public:
    using CallbackType = Ink::Callback<Sig>;
    EventList& operator+=(const CallbackType& cb) { m_list.Add(cb); return *this; }
    EventList& operator-=(const CallbackType& cb) { m_list.Remove(cb); return *this; }
    void Add(const CallbackType& cb) { m_list.Add(cb); }
    void Remove(const CallbackType& cb) { m_list.Remove(cb); }
    /// Entries in the list (dead targets included).
    int Count() const { return m_list.Count(); }

private:
    friend Owner;
    template <class... A>
    void Raise(A&&... args) const { m_list.Invoke(std::forward<A>(args)...); }
    Ink::CallbackList<Sig> m_list;
};

/// The game's event hub: static callback lists through which its parts tell each other what
/// happened. Events are raised only through the Send operations below; open slots may be
/// invoked by anyone. Everything runs on the main thread, in subscription order.
class GameplayEvents {
public:
    using BasicDelegate = ::Ink::Callback<void()>;
    using IntDelegate = ::Ink::Callback<void(int)>;
    using StringDelegate = ::Ink::Callback<void(const std::string&)>;
    using BoolDelegate = ::Ink::Callback<void(bool)>;
    using FloatDelegate = ::Ink::Callback<void(float)>;
    using LongDelegate = ::Ink::Callback<void(int64_t)>;

    GameplayEvents() = delete;

    static inline EventList<void(), GameplayEvents> DummyEvent;
    /// Crew type to spawn under the pointer; returns how many of that type remain.
    static inline ::Ink::CallbackList<int(CharcterType)> SpawnEnemy;
    /// The stage's crew list, published on game start.
    static inline ::Ink::CallbackList<void(const std::vector<CharacterData*>&)> Data;
    /// Remaining ink, 1.0 = full.
    static inline ::Ink::CallbackList<void(float)> Ink;
    static inline ::Ink::CallbackList<void()> DriveVehicle;
    /// True for a player's crew member, false for an enemy's.
    static inline ::Ink::CallbackList<void(bool)> SpwanPlayer;
    static inline ::Ink::CallbackList<void(bool)> PlayerDie;
    /// True when the player's crew was wiped out.
    static inline ::Ink::CallbackList<void(bool)> GameFinished;
    static inline EventList<void(), GameplayEvents> LevelComplete;
    static inline EventList<void(), GameplayEvents> StageComplete;
    static inline EventList<void(), GameplayEvents> GameOver;
    static inline EventList<void(), GameplayEvents> RestartedGame;
    static inline EventList<void(), GameplayEvents> GameStarted;
    static inline EventList<void(), GameplayEvents> LevelGeneratedEvent;

    static void SendDummyEvent() { DummyEvent.Raise(); }
    static void SendLevelCompleteEvent() { LevelComplete.Raise(); }
    static void SendStageCompleteEvent() { StageComplete.Raise(); }
    static void SendGameOverEvent() { GameOver.Raise(); }
    static void SendRestartGameEvent() { RestartedGame.Raise(); }
    static void SendGameStartedEvent() { GameStarted.Raise(); }
    static void SendLevelGeneratedEvent() { LevelGeneratedEvent.Raise(); }

    /// Entry counts of all fourteen lists in declaration order (dead targets included).
    static std::vector<std::pair<const char*, int>> ListenerCounts();
};

}  // namespace TamGameplay
