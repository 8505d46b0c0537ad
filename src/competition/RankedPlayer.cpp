/*
 * A competitor joins the ranking when it awakes, and a score write only flags the manager, so
 * GetPosition keeps giving the old index until the next sort. ChangeName sets no flag, so a new
 * name affects ties only when something else triggers a sort.
 */
#include "competition/RankedPlayer.h"

#include "competition/NameCollator.h"
#include "competition/RankingManager.h"

namespace TamGameplay {

void RankedPlayer::Awake() {
    if (RankingManager* manager = RankingManager::Instance()) manager->RegisterElement(this);
}

void RankedPlayer::OnDestroy() {
    // At shutdown the manager may be gone already; never bring up a new one just to leave it.
    if (RankingManager::Exist()) RankingManager::Instance()->DeregisterElement(this);
}

void RankedPlayer::Init(const std::string& name, bool isPlayer) {
    m_name = name;
    m_isPlayer = isPlayer;
    m_points = 0;
}

void RankedPlayer::ChangeName(const std::string& _name) {
    m_name = _name;
}

void RankedPlayer::AddPoints(int points) {
    // Unsigned addition wraps where signed overflow would be undefined: 2147483647 plus 1 becomes
    // -2147483648.
    m_points = static_cast<int32_t>(static_cast<uint32_t>(m_points) + static_cast<uint32_t>(points));
    RankingManager::ScoreChanged();
}

void RankedPlayer::SetPoints(int points) {
    m_points = points;
    RankingManager::ScoreChanged();
}

int RankedPlayer::GetPosition() const {
    if (!RankingManager::Exist()) return -1;
    return RankingManager::Instance()->IndexOf(this);
}

const std::string& RankedPlayer::SortKey() const {
    // Comparing with the name the key was made from also catches direct writes to the public
    // m_name.
    if (!m_hasSortKey || m_sortKeyOf != m_name) {
        m_sortKey = NameCollator::SortKey(m_name);
        m_sortKeyOf = m_name;
        m_hasSortKey = true;
    }
    return m_sortKey;
}

}  // namespace TamGameplay

using TamGameplay::RankedPlayer;
INK_REGISTER_TYPE_AS(RankedPlayer, "RankedPlayer");
