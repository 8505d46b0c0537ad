/*
 * Converts a competitor to and from a JSON object; reading supplies defaults, so an object without
 * a badge member gives -1 instead of throwing.
 */
#include "competition/TournamentCompetitorBase.h"

#include <nlohmann/json.hpp>

namespace TamGameplay {

void to_json(nlohmann::json& j, const TournamentCompetitorBase& c) {
    j = nlohmann::json{{"m_competitorName", c.m_competitorName}, {"m_tournamentBadgeID", c.m_tournamentBadgeID}};
}

void from_json(const nlohmann::json& j, TournamentCompetitorBase& c) {
    c.m_competitorName = j.value("m_competitorName", std::string());
    c.m_tournamentBadgeID = j.value("m_tournamentBadgeID", -1);
}

}  // namespace TamGameplay
