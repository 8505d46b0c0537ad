// Tournament numbers at the edge of what the save can hold.
#include <climits>
#include <string>

#include "competition/TournamentManagerBase.h"
#include "showcase/TournamentPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/Tamsel.h"
#include "CompetitionFixture.h"

namespace InkTest {
namespace {

using TamGameplay::Tamsel;
using TamGameplay::TournamentManagerBase;

class TournamentBoundsTest : public CompetitionFixture {};

// The highest index an int can hold must survive being displayed, and winning the final must not
// push it past that limit.
TEST_F(TournamentBoundsTest, TheLargestStoredIndexIsShownAndStaysAfterAWonFinal) {
    auto* manager = Ink::GameObject::Create("Tournament")->AddComponent<TournamentManagerBase>();
    manager->m_tournamentBadges = {"Sprites/UI/BadgeA", "Sprites/UI/BadgeB"};
    Tamsel::SetInt(TournamentManagerBase::CURRENT_TOURNAMENT_INDEX, INT_MAX);

    auto* title = Ink::GameObject::Create("Title")->AddComponent<Ink::Text>();
    auto* panel = Ink::GameObject::Create("Panel")->AddComponent<TamGameplay::TournamentPanel>();
    panel->m_title = Ink::Ref<Ink::Text>(title);
    panel->Refresh(*manager, "");
    // The title counts from one, so index 2147483647 reads as 2147483648, which needs a type wider
    // than 32 bits. Searching backwards from position 0 makes this a starts-with test.
    EXPECT_EQ(title->text().rfind("Tournament 2147483648 ", 0), 0u) << title->text();

    EXPECT_TRUE(manager->CheckTournamentComplete(false, true, false));
    EXPECT_EQ(manager->GetCurrentTournamentIndex(), INT_MAX);
    EXPECT_EQ(manager->GetHighestBeatenTournamentIndex(), INT_MAX);
    // With two badges, wrapping (2147483647 % 2 = 1) and stopping at the last one both give the
    // second badge.
    EXPECT_EQ(manager->GetPlayersCurrentBadge(), "Sprites/UI/BadgeB");
}

TEST_F(TournamentBoundsTest, AStoredFieldKeepsEveryReadableCompetitor) {
    auto* manager = Ink::GameObject::Create("Tournament")->AddComponent<TournamentManagerBase>();
    // Of four elements, the bare 5 and the entry with a numeric name are dropped. Bo stays
    // although his badge ID is -1, so an odd badge does not cost a competitor his place.
    Tamsel::SetString(TournamentManagerBase::CURRENT_TOURNAMENT_COMPETITORS,
                      R"({"savedList":[{"m_competitorName":"Ann","m_tournamentBadgeID":1},5,)"
                      R"({"m_competitorName":3},{"m_competitorName":"Bo","m_tournamentBadgeID":-1}]})");
    const auto field = manager->GetCompetitorData();
    ASSERT_EQ(field.size(), 2u);
    EXPECT_EQ(field[0].GetName(), "Ann");
    EXPECT_EQ(field[1].GetName(), "Bo");
    EXPECT_TRUE(manager->HasActiveTournament());
}

}  // namespace
}  // namespace InkTest
