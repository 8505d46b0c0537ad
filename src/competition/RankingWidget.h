#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutGroup.h"

namespace TamGameplay {

class RankingCell;

/// The full ranking table: before its first frame, one copy of m_cellModel per entry, in rank
/// order, under m_layout. Built once, never refreshed.
class RankingWidget : public Ink::Component {
public:
    Ink::Ref<RankingCell> m_cellModel;
    Ink::Ref<Ink::VerticalLayoutGroup> m_layout;

    template <class B>
    static void Reflect(B& b) { b.Field("m_cellModel", &RankingWidget::m_cellModel).Field("m_layout", &RankingWidget::m_layout); }

    void Start() override;
};

}  // namespace TamGameplay
