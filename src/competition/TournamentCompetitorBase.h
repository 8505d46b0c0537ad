#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace TamGameplay {

/// One computer competitor of a tournament: a display name and a badge (an index into the
/// manager's badge list, -1 for none). Stored in the key-value store as part of a list.
class TournamentCompetitorBase {
public:
    std::string m_competitorName;
    int32_t m_tournamentBadgeID = -1;

    TournamentCompetitorBase() = default;
    TournamentCompetitorBase(std::string competitorName, int32_t tournamentBadgeID)
        : m_competitorName(std::move(competitorName)), m_tournamentBadgeID(tournamentBadgeID) {}
    virtual ~TournamentCompetitorBase() = default;

    const std::string& GetName() const { return m_competitorName; }
    int32_t GetBadgeID() const { return m_tournamentBadgeID; }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_competitorName", &TournamentCompetitorBase::m_competitorName)
            .Field("m_tournamentBadgeID", &TournamentCompetitorBase::m_tournamentBadgeID);
    }
};

/// Stored form: {"m_competitorName": ..., "m_tournamentBadgeID": ...}; a missing member keeps its default.
void to_json(nlohmann::json& j, const TournamentCompetitorBase& c);
void from_json(const nlohmann::json& j, TournamentCompetitorBase& c);

}  // namespace TamGameplay
