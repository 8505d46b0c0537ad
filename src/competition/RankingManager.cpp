/*
 * Joins and score changes only raise a flag, and LateUpdate turns however many came in one frame
 * into a single sort and a single event. Between sorts the list keeps its last order, with
 * newcomers at the end.
 */
#include "competition/RankingManager.h"

#include <algorithm>

#include "competition/RankedPlayer.h"

namespace TamGameplay {

void RankingManager::RegisterElement(RankedPlayer* rankedElement) {
    if (!rankedElement || IndexOf(rankedElement) >= 0) return;
    m_ranking.emplace_back(rankedElement);
    ScoreChanged();
}

void RankingManager::DeregisterElement(const RankedPlayer* rankedElement) {
    int index = IndexOf(rankedElement);
    // Erasing keeps the order of the rest, so no sort is needed.
    if (index >= 0) m_ranking.erase(m_ranking.begin() + index);
}

int RankingManager::IndexOf(const RankedPlayer* rankedElement) const {
    if (!rankedElement) return -1;
    Ink::ObjectId id = rankedElement->GetId();
    for (size_t i = 0; i < m_ranking.size(); ++i)
        if (m_ranking[i].Id() == id) return static_cast<int>(i);
    return -1;
}

void RankingManager::ScoreChanged() {
    if (RankingManager* manager = Instance()) manager->m_scoreChanged = true;
}

void RankingManager::SendRankingChangedEvent() {
    if (RankingChanged.Count() > 0) RankingChanged.Raise();
}

int RankingManager::Compare(const RankedPlayer& x, const RankedPlayer& y) {
    // Comparing instead of subtracting avoids overflow on far-apart scores; 10 against 7 gives -1,
    // so x goes first.
    if (x.Points() != y.Points()) return y.Points() > x.Points() ? 1 : -1;
    if (&x == &y) return 0;
    if (x.IsPlayer() != y.IsPlayer()) return x.IsPlayer() ? -1 : 1;
    // The operands are swapped to get descending names: of two tied opponents, "B" precedes "A".
    int names = y.SortKey().compare(x.SortKey());
    return (names > 0) - (names < 0);
}

void RankingManager::SortIfChanged() {
    if (!m_scoreChanged) return;
    m_scratch.clear();
    for (const auto& entry : m_ranking)
        if (RankedPlayer* player = entry.Get()) m_scratch.push_back(player);
    std::sort(m_scratch.begin(), m_scratch.end(),
              [](const RankedPlayer* a, const RankedPlayer* b) { return Compare(*a, *b) < 0; });
    m_ranking.resize(m_scratch.size());
    for (size_t i = 0; i < m_scratch.size(); ++i) m_ranking[i] = Ink::Ref<RankedPlayer>(m_scratch[i]);
    m_scratch.clear();
    // Cleared before the event, so a listener that changes a score gets a new sort next time
    // instead of losing its mark.
    m_scoreChanged = false;
    SendRankingChangedEvent();
}

void RankingManager::LateUpdate() { SortIfChanged(); }

}  // namespace TamGameplay

using TamGameplay::RankingManager;
INK_REGISTER_TYPE_AS(RankingManager, "RankingManager");
