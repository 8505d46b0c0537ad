#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TamGameplay {

class RankingCell;

/// A live ranking: row i shows position i after every re-sort; the optional extra row shows the
/// player when the player is below the fixed rows.
class RealTimeRankingWidget : public Ink::Component {
public:
    std::vector<Ink::Ref<RankingCell>> m_elements;
    Ink::Ref<RankingCell> m_extraElement;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_elements", &RealTimeRankingWidget::m_elements).Field("m_extraElement", &RealTimeRankingWidget::m_extraElement);
    }

    /// Redraws the rows from the current ranking.
    void UpdateScore();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnRankingChanged() { UpdateScore(); }
};

}  // namespace TamGameplay
