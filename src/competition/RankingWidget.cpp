/*
 * Builds a ranking table at Start by cloning the model cell under the layout, once for each entry
 * that still exists, and letting each clone fill itself. It does not subscribe to the manager's
 * event.
 */
#include "competition/RankingWidget.h"

#include "competition/RankedPlayer.h"
#include "competition/RankingCell.h"
#include "competition/RankingManager.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"

namespace TamGameplay {

void RankingWidget::Start() {
    RankingCell* model = m_cellModel.Get();
    Ink::VerticalLayoutGroup* layout = m_layout.Get();
    if (!model || !layout) {
        Ink::Log::Error("RankingWidget: set m_cellModel and m_layout; the table stays empty");
        return;
    }
    RankingManager* manager = RankingManager::Instance();
    if (!manager) return;
    // A copy made below must not count: take the entries before building.
    std::vector<Ink::Ref<RankedPlayer>> entries = manager->SortedPlayers();
    // Counts rows, not list slots, so a destroyed entry leaves no gap: with the second of three
    // gone, the rows get positions 0 and 1.
    int index = 0;
    for (const auto& entry : entries) {
        const RankedPlayer* player = entry.Get();
        if (!player) continue;
        Ink::GameObject* row = Ink::Instantiate(model->gameObject(), layout->transform());
        row->SetActive(true);
        if (RankingCell* cell = row->GetComponent<RankingCell>()) cell->Init(*player, index);
        ++index;
    }
}

}  // namespace TamGameplay

using TamGameplay::RankingWidget;
INK_REGISTER_TYPE_AS(RankingWidget, "RankingWidget");
