#pragma once
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "flow/GameplayEvents.h"
#include "flow/MonoSingleton.h"

namespace TamGameplay {

class RankedPlayer;

/// Keeps every RankedPlayer in one list and re-sorts it, best first, once per frame after the
/// frame's updates whenever a score or the membership changed; RankingChanged follows each sort.
class RankingManager : public TamCore::Utils::MonoSingleton<RankingManager> {
public:
    using BasicDelegate = Ink::Callback<void()>;

    /// Raised after each re-sort.
    static inline EventList<void(), RankingManager> RankingChanged;

    /// The entries, best first after a re-sort; the list itself, not a copy. Destroyed entries
    /// read as none until the next re-sort drops them.
    const std::vector<Ink::Ref<RankedPlayer>>& SortedPlayers() const { return m_ranking; }

    /// Appends the entry and marks a change; an entry already present is ignored.
    void RegisterElement(RankedPlayer* rankedElement);
    /// Removes the entry if present; marks nothing, raises nothing.
    void DeregisterElement(const RankedPlayer* rankedElement);
    /// Empties the list without marking a change.
    void Clear() { m_ranking.clear(); }
    /// Index of the entry in the list, -1 when absent.
    int IndexOf(const RankedPlayer* rankedElement) const;

    /// Marks the instance's ranking for a re-sort at the end of this frame.
    static void ScoreChanged();
    static void SendRankingChangedEvent();
    /// Sort order: more points first; on equal points the player's entry first, then names in
    /// descending collation order. A strict weak order for any pair (two player entries fall
    /// through to the name rule).
    static int Compare(const RankedPlayer& x, const RankedPlayer& y);

    bool IsScoreChanged() const { return m_scoreChanged; }
    /// Sorts now if a change is pending and raises RankingChanged (the end-of-frame step).
    void SortIfChanged();

    void LateUpdate() override;

protected:
    void Init() override {}

private:
    std::vector<Ink::Ref<RankedPlayer>> m_ranking;
    std::vector<RankedPlayer*> m_scratch;  // valid during one sort only
    bool m_scoreChanged = false;
};

}  // namespace TamGameplay
