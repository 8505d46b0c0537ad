#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace TamGameplay {

class TournamentManagerBase;

/// Shows a tournament: title and round, the remaining field with each competitor's badge, and
/// the badges of the tournaments the player has won.
class TournamentPanel : public Ink::Component {
public:
    Ink::Ref<Ink::Text> m_title;
    Ink::Ref<Ink::Text> m_note;
    std::vector<Ink::Ref<Ink::Text>> m_fieldNames;
    std::vector<Ink::Ref<Ink::Image>> m_fieldBadges;
    std::vector<Ink::Ref<Ink::Image>> m_wonBadges;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_title", &TournamentPanel::m_title)
            .Field("m_note", &TournamentPanel::m_note)
            .Field("m_fieldNames", &TournamentPanel::m_fieldNames)
            .Field("m_fieldBadges", &TournamentPanel::m_fieldBadges)
            .Field("m_wonBadges", &TournamentPanel::m_wonBadges);
    }

    /// Redraws from the manager's stored state; note is the line under the title.
    void Refresh(const TournamentManagerBase& manager, const std::string& note);
};

}  // namespace TamGameplay
