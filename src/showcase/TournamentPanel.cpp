/*
 * Redraws the tournament display from the manager's state on each Refresh, keeping nothing between
 * calls. The authored slots decide how much is shown, and unassigned texts or images are skipped.
 */
#include "showcase/TournamentPanel.h"

#include "competition/TournamentManagerBase.h"
#include "engine/core/GameObject.h"

namespace TamGameplay {

void TournamentPanel::Refresh(const TournamentManagerBase& manager, const std::string& note) {
    // The index counts from zero, so the first tournament reads as 1; widening to 64 bits keeps
    // the addition from overflowing.
    if (Ink::Text* title = m_title.Get())
        title->SetText("Tournament " + std::to_string(int64_t{manager.GetCurrentTournamentIndex()} + 1) + "  ·  round " +
                       std::to_string(manager.GetCurrentRound()) + "/" + std::to_string(manager.GetFinalRound()));
    if (Ink::Text* line = m_note.Get()) line->SetText(note);
    std::vector<TournamentCompetitorBase> field = manager.GetCompetitorData();
    // Looping over the slots clears leftovers: with 7 slots and 5 competitors, the last two are
    // blanked.
    for (size_t i = 0; i < m_fieldNames.size(); ++i) {
        Ink::Text* name = m_fieldNames[i].Get();
        Ink::Image* badge = i < m_fieldBadges.size() ? m_fieldBadges[i].Get() : nullptr;
        bool shown = i < field.size();
        if (name) name->SetText(shown ? field[i].GetName() : "");
        if (!badge) continue;
        std::string sprite = shown ? manager.GetTournamentBadgeSprite(field[i].GetBadgeID()) : "";
        badge->gameObject()->SetActive(!sprite.empty());
        badge->SetSprite(sprite);
    }
    for (size_t i = 0; i < m_wonBadges.size(); ++i) {
        Ink::Image* badge = m_wonBadges[i].Get();
        if (!badge) continue;
        badge->SetSprite(manager.GetTournamentBadgeSprite(static_cast<int>(i)));
        // A highest index of 2 lights the first three badges. The signed comparison means a
        // negative index lights none.
        bool won = static_cast<int>(i) <= manager.GetHighestBeatenTournamentIndex();
        badge->SetColor(won ? Ink::Color(1.f, 1.f, 1.f, 1.f) : Ink::Color(0.2f, 0.2f, 0.25f, 0.35f));
    }
}

}  // namespace TamGameplay

using TamGameplay::TournamentPanel;
INK_REGISTER_TYPE_AS(TournamentPanel, "TournamentPanel");
