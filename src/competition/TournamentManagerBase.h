#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "competition/TournamentCompetitorBase.h"
#include "engine/base/Log.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "levels/SceneReference.h"
#include "services/Tamsel.h"

namespace TamGameplay {

/// Base of a game's tournament manager: the tournament's progress in the key-value store (bucket
/// "BUCKET_TOURNAMENT", which a game using tournaments must register), the field of computer
/// competitors with names from RandomAINameManager and optional badges, round and tournament
/// progress, and the results-area scene. Badges are sprite paths; a badge id indexes m_tournamentBadges.
class TournamentManagerBase : public Ink::Component {
public:
    using Action = Ink::Callback<void()>;

    static constexpr const char* TOURNAMENT_AREA_KEY = "TOURNAMENT_AREA_KEY";
    static constexpr const char* CURRENT_TOURNAMENT_INDEX = "CURRENT_TOURNAMENT_INDEX";
    static constexpr const char* HIGHEST_BEATEN_TOURNAMENT_INDEX = "HIGHEST_BEATEN_TOURNAMENT_INDEX";
    static constexpr const char* CURRENT_TOURNAMENT_TITLE = "CURRENT_TOURNAMENT_TITLE";
    static constexpr const char* CURRENT_TOURNAMENT_ELIMINATION_AMOUNT = "CURRENT_TOURNAMENT_ELIMINATION_AMOUNT";
    static constexpr const char* CURRENT_TOURNAMENT_CURRENT_ROUND = "CURRENT_TOURNAMENT_CURRENT_ROUND";
    static constexpr const char* CURRENT_TOURNAMENT_FINAL_ROUND = "CURRENT_TOURNAMENT_FINAL_ROUND";
    static constexpr const char* CURRENT_TOURNAMENT_COMPETITORS = "CURRENT_TOURNAMENT_COMPETITORS";

    SceneReference m_resultsAreaScene;
    float m_competitorBadgePercentage = 0.5f;
    std::vector<std::string> m_tournamentBadges;
    Ink::Ref<Ink::GameObject> m_resultsArea;
    int32_t m_loopIndex = 0;
    bool m_isActive = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_resultsAreaScene", &TournamentManagerBase::m_resultsAreaScene)
            .Field("m_competitorBadgePercentage", &TournamentManagerBase::m_competitorBadgePercentage)
            .Field("m_tournamentBadges", &TournamentManagerBase::m_tournamentBadges)
            .Field("m_resultsArea", &TournamentManagerBase::m_resultsArea)
            .Field("m_loopIndex", &TournamentManagerBase::m_loopIndex)
            .Field("m_isActive", &TournamentManagerBase::m_isActive);
    }

    /// The manager created last; none once it is destroyed.
    static TournamentManagerBase* Instance() { return s_instance.Get(); }

    bool IsActive() const { return m_isActive; }

    /// After a round: a loss regenerates a field of the same size and returns false; a win moves
    /// to the next round, or on the final round records the tournament as beaten, moves to the
    /// next tournament and returns true. With saveData the store is written (not after a loss).
    virtual bool CheckTournamentComplete(bool playerFailed, bool saveData, bool generateNewTournament);
    /// Writes the store to disk when active and on the final round (or forced).
    void PopulateNewTournamentData(bool forceOverwrite);
    /// True when more than one competitor is stored.
    bool HasActiveTournament() const;

    /// A new list holding the stored competitors.
    template <class T = TournamentCompetitorBase>
    std::vector<T> GetCompetitorData() const {
        return Tamsel::GetList<T>(CURRENT_TOURNAMENT_COMPETITORS);
    }
    /// Removes the first stored competitor with the same name (exact) and badge id; stores the list back.
    template <class T>
    void RemoveCompetitor(const T& competitorBase) {
        std::vector<T> list = GetCompetitorData<T>();
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->GetName() == competitorBase.GetName() && it->GetBadgeID() == competitorBase.GetBadgeID()) {
                list.erase(it);
                break;
            }
        Tamsel::SetList<T>(CURRENT_TOURNAMENT_COMPETITORS, list);
    }

    int32_t GetCurrentTournamentIndex() const;
    int32_t GetHighestBeatenTournamentIndex() const;
    int32_t GetEliminationAmount() const;
    int32_t GetCurrentRound() const;
    int32_t GetFinalRound() const;
    bool IsFinalRound() const { return GetCurrentRound() == GetFinalRound(); }

    /// The badge sprite of index: "" (none) for a negative index or an empty list; an index past
    /// the end wraps around the list, so tournament numbers beyond it reuse the badges in turn.
    std::string GetTournamentBadgeSprite(int index) const;
    std::string GetCurrentTournamentSprite() const;
    /// The badge of the highest tournament won; "" when none was won.
    std::string GetPlayersCurrentBadge() const;
    /// Always none in the base.
    const char* GetCurrentTournamentClientID() const { return nullptr; }

    /// The registered results area as T; none when none is registered or it is not a T (an error).
    template <class T>
    T* GetResultsArea() const {
        Ink::Component* area = m_resultsAreaComponent.Get();
        if (!area) return nullptr;
        T* typed = dynamic_cast<T*>(area);
        if (!typed) Ink::Log::Error("TournamentManagerBase.GetResultsArea: the registered results area is another type");
        return typed;
    }
    template <class T>
    void SetResultsArea(T* component) { m_resultsAreaComponent = Ink::Ref<Ink::Component>(component); }

    /// Loads Instance's results-area scene additively under TOURNAMENT_AREA_KEY; callback once loaded.
    static void LoadTournamentArea(Action callback);
    static void UnloadTournamentArea(Action callback);

    virtual void CacheSettings() {}
    virtual void GameSettingsReceived() {}

    void Awake() override;

protected:
    /// Stores a new field of competitorCount competitors (name, then badge, for each); <= 0: empty.
    virtual void SetupCompetitors(int competitorCount);
    /// -1 (no badge) when a uniform draw in [0, 1] is below m_competitorBadgePercentage or there
    /// are no badges, else a uniform index into the badges.
    int32_t GetRandomTournamentBadgeID() const;

private:
    static inline Ink::Ref<TournamentManagerBase> s_instance;
    Ink::Ref<Ink::Component> m_resultsAreaComponent;
};

}  // namespace TamGameplay
