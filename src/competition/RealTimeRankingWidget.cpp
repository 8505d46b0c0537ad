/*
 * Keeps a fixed set of rows in step with the ranking. Awake subscribes and draws once, so the rows
 * don't wait for the next sort; after that each RankingChanged runs UpdateScore again, until
 * OnDestroy unsubscribes.
 */
#include "competition/RealTimeRankingWidget.h"

#include "competition/RankedPlayer.h"
#include "competition/RankingCell.h"
#include "competition/RankingManager.h"
#include "engine/core/GameObject.h"

namespace TamGameplay {

void RealTimeRankingWidget::Awake() {
    RankingManager::RankingChanged += Ink::Callback<void()>(this, &RealTimeRankingWidget::OnRankingChanged);
    UpdateScore();
}

void RealTimeRankingWidget::OnDestroy() {
    // RankingChanged is static and can outlive this widget, so the subscription must go; it is
    // matched by the same object and method.
    RankingManager::RankingChanged -= Ink::Callback<void()>(this, &RealTimeRankingWidget::OnRankingChanged);
}

void RealTimeRankingWidget::UpdateScore() {
    RankingManager* manager = RankingManager::Instance();
    if (!manager) return;
    const auto& entries = manager->SortedPlayers();
    bool playerShown = false;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        RankingCell* row = m_elements[i].Get();
        if (!row) continue;
        const RankedPlayer* player = i < entries.size() ? entries[i].Get() : nullptr;
        // A row beyond the end of the list, or whose entry is destroyed, is hidden and returns
        // once its slot is filled.
        row->gameObject()->SetActive(player != nullptr);
        if (!player) continue;
        row->Init(*player, static_cast<int>(i));
        playerShown = playerShown || player->IsPlayer();
    }
    RankingCell* extra = m_extraElement.Get();
    if (!extra) return;
    if (playerShown) {
        extra->gameObject()->SetActive(false);
        return;
    }
    extra->gameObject()->SetActive(true);
    const RankedPlayer* found = nullptr;
    size_t foundIndex = 0;
    // Starts past the fixed rows: with three rows and the player at index 7, the extra row shows
    // position 8.
    for (size_t i = m_elements.size(); i < entries.size(); ++i) {
        const RankedPlayer* player = entries[i].Get();
        if (player && player->IsPlayer()) {
            found = player;
            foundIndex = i;
        }
    }
    if (found) extra->Init(*found, static_cast<int>(foundIndex));
}

}  // namespace TamGameplay

using TamGameplay::RealTimeRankingWidget;
INK_REGISTER_TYPE_AS(RealTimeRankingWidget, "RealTimeRankingWidget");
