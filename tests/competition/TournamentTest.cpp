/*
 * Checks how a tournament manager keeps rounds, beaten tournaments, competitors and badges in the
 * preference store. Progress is written through Tamsel keys and read back through the manager, so
 * a manager made after a relaunch has to report the same state as the one before. Competitor names
 * come from a shared pool that is reset around each test, which makes the drawn fields
 * predictable. The last fixture repeats the work with no tournament bucket, where writes are
 * dropped.
 */
#include <string>
#include <vector>

#include "competition/RandomAINameManager.h"
#include "competition/TournamentManagerBase.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "services/Tamsel.h"
#include "CompetitionFixture.h"

namespace InkTest {
namespace {

using TamGameplay::RandomAINameManager;
using TamGameplay::Tamsel;
using TamGameplay::TournamentCompetitorBase;
using TamGameplay::TournamentManagerBase;

/// Opens the protected set-up and badge draw to the tests, as a game's manager would use them.
class TestTournamentManager : public TournamentManagerBase {
public:
    using TournamentManagerBase::GetRandomTournamentBadgeID;
    using TournamentManagerBase::SetupCompetitors;
};

// After Relaunch() a test has to call Make() again and store the result, because the old manager
// belongs to the engine state that was dropped.
class TournamentTest : public CompetitionFixture {
protected:
    void SetUp() override {
        CompetitionFixture::SetUp();
        // The pool remembers across managers which names it has handed out, so without this reset
        // the drawn names would depend on the tests run before.
        RandomAINameManager::ResetToBuiltIn();
        m_manager = Make();
    }
    void TearDown() override {
        RandomAINameManager::ResetToBuiltIn();
        CompetitionFixture::TearDown();
    }
    static TestTournamentManager* Make() {
        auto* m = Ink::GameObject::Create("Tournament")->AddComponent<TestTournamentManager>();
        // Three badges make the wrap-around easy to follow: index 3 is BadgeA again.
        m->m_tournamentBadges = {"Sprites/UI/BadgeA", "Sprites/UI/BadgeB", "Sprites/UI/BadgeC"};
        m->m_isActive = true;
        return m;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& c : m_manager->GetCompetitorData()) names.push_back(c.GetName());
        return names;
    }

    TestTournamentManager* m_manager = nullptr;
};

// With nothing stored, the current and the final round are both 1, so one win completes tournament
// 0. The player's badge follows the highest beaten index, which moves from -1 (no badge) to 0
// (BadgeA), while the current sprite follows index 1 (BadgeB).
TEST_F(TournamentTest, FreshStoreCompletesTournamentZeroOnTheFirstWin) {
    EXPECT_EQ(m_manager->GetCurrentRound(), 1);
    EXPECT_TRUE(m_manager->IsFinalRound());
    EXPECT_EQ(m_manager->GetPlayersCurrentBadge(), "");
    EXPECT_TRUE(m_manager->CheckTournamentComplete(false, true, false));
    EXPECT_EQ(m_manager->GetHighestBeatenTournamentIndex(), 0);
    EXPECT_EQ(m_manager->GetCurrentTournamentIndex(), 1);
    EXPECT_EQ(m_manager->GetPlayersCurrentBadge(), "Sprites/UI/BadgeA");
    EXPECT_EQ(m_manager->GetCurrentTournamentSprite(), "Sprites/UI/BadgeB");
}

TEST_F(TournamentTest, RoundsAdvanceToTheFinalAndProgressSurvivesARelaunch) {
    // With three rounds, the first two wins only move the round from 1 to 3; the third one
    // completes the tournament.
    Tamsel::SetInt(TournamentManagerBase::CURRENT_TOURNAMENT_FINAL_ROUND, 3);
    EXPECT_FALSE(m_manager->CheckTournamentComplete(false, true, true));
    EXPECT_FALSE(m_manager->CheckTournamentComplete(false, true, true));
    EXPECT_EQ(m_manager->GetCurrentRound(), 3);
    EXPECT_TRUE(m_manager->IsFinalRound());
    m_manager->SetupCompetitors(4);
    const std::vector<std::string> field = Names();
    // From here on, the round and the competitor names can come only from the store.
    Relaunch();
    m_manager = Make();
    EXPECT_EQ(m_manager->GetCurrentRound(), 3);
    EXPECT_EQ(Names(), field);
    EXPECT_TRUE(m_manager->CheckTournamentComplete(false, true, true));
    EXPECT_EQ(m_manager->GetCurrentTournamentIndex(), 1);
    EXPECT_EQ(m_manager->GetCurrentRound(), 3);  // the next tournament's rounds are the game's to set
}

TEST_F(TournamentTest, ALossRegeneratesAFieldOfTheSameSizeAndKeepsTheRound) {
    Tamsel::SetInt(TournamentManagerBase::CURRENT_TOURNAMENT_FINAL_ROUND, 3);
    // Moves on to round 2 first, so that a round kept after the loss can be told from one set back
    // to 1.
    m_manager->CheckTournamentComplete(false, false, false);
    m_manager->SetupCompetitors(5);
    const std::vector<std::string> before = Names();
    // The pool hands out names in list order, so the first field is entries 0 to 4 and the next
    // one starts at entry 5.
    EXPECT_EQ(before, std::vector<std::string>(RandomAINameManager::NameList().begin(), RandomAINameManager::NameList().begin() + 5));
    // The first argument marks the loss: the round stays at 2 and a new field is drawn, with its
    // size taken from the stored one.
    EXPECT_FALSE(m_manager->CheckTournamentComplete(true, true, true));
    const std::vector<std::string> after = Names();
    // Stops the test on a wrong size, since after[0] is read next.
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[0], RandomAINameManager::NameList()[5]);  // the next names of the pool
    EXPECT_EQ(m_manager->GetCurrentRound(), 2);
}

TEST_F(TournamentTest, CompetitorListOperations) {
    m_manager->SetupCompetitors(0);
    EXPECT_TRUE(m_manager->GetCompetitorData().empty());
    // A negative count gives an empty field, the same as zero.
    m_manager->SetupCompetitors(-3);
    EXPECT_TRUE(m_manager->GetCompetitorData().empty());
    Tamsel::SetList<TournamentCompetitorBase>(TournamentManagerBase::CURRENT_TOURNAMENT_COMPETITORS,
                                              {{"Ada", 1}, {"Ada", -1}, {"Ada", 1}});
    EXPECT_TRUE(m_manager->HasActiveTournament());
    m_manager->RemoveCompetitor(TournamentCompetitorBase("ada", 1));  // names match exactly
    EXPECT_EQ(m_manager->GetCompetitorData().size(), 3u);
    // Name and badge must both match, and only the first match goes: badges 1, -1, 1 become -1, 1.
    m_manager->RemoveCompetitor(TournamentCompetitorBase("Ada", 1));
    auto left = m_manager->GetCompetitorData();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].GetBadgeID(), -1);
    EXPECT_EQ(left[1].GetBadgeID(), 1);
    m_manager->RemoveCompetitor(TournamentCompetitorBase("Ada", -1));
    EXPECT_FALSE(m_manager->HasActiveTournament());  // one competitor left
}

TEST_F(TournamentTest, BadgeDrawsFollowThePercentage) {
    // A fixed seed makes the draws the same on each run.
    Ink::Random::InitState(11);
    // The percentage is the share of competitors without a badge: at 0 each draw gives an index
    // from 0 to 2.
    m_manager->m_competitorBadgePercentage = 0.f;
    for (int i = 0; i < 50; ++i) {
        int id = m_manager->GetRandomTournamentBadgeID();
        EXPECT_GE(id, 0);
        EXPECT_LT(id, 3);
    }
    // Above 1 rather than exactly 1, so that no draw at the edge of the range can still yield a
    // badge.
    m_manager->m_competitorBadgePercentage = 1.1f;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(m_manager->GetRandomTournamentBadgeID(), -1);
    // Back to 0, so that the -1 below can come only from the empty list.
    m_manager->m_competitorBadgePercentage = 0.f;
    m_manager->m_tournamentBadges.clear();
    EXPECT_EQ(m_manager->GetRandomTournamentBadgeID(), -1);  // nothing to draw from
}

// Indices past the end wrap by the number of badges, so 10 gives 10 % 3 = 1, BadgeB. Negative ones
// don't wrap and give an empty string, as does an empty list, where there is no count to divide
// by.
TEST_F(TournamentTest, BadgeLookupsNeverIndexOutOfRange) {
    const struct { int index; const char* sprite; } cases[] = {
        {-1, ""}, {-7, ""}, {0, "Sprites/UI/BadgeA"}, {2, "Sprites/UI/BadgeC"}, {3, "Sprites/UI/BadgeA"}, {10, "Sprites/UI/BadgeB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(m_manager->GetTournamentBadgeSprite(c.index), c.sprite);
    }
    Tamsel::SetInt(TournamentManagerBase::CURRENT_TOURNAMENT_INDEX, 4);
    EXPECT_EQ(m_manager->GetCurrentTournamentSprite(), "Sprites/UI/BadgeB");
    m_manager->m_tournamentBadges.clear();
    EXPECT_EQ(m_manager->GetTournamentBadgeSprite(0), "");
    EXPECT_EQ(m_manager->GetCurrentTournamentSprite(), "");
}

TEST_F(TournamentTest, InstanceIsTheLatestManagerAndNoneOnceDestroyed) {
    TestTournamentManager* second = Make();
    EXPECT_EQ(TournamentManagerBase::Instance(), second);
    // The manager from SetUp is still alive, but Instance() does not fall back to it.
    Ink::DestroyImmediate(second);
    EXPECT_EQ(TournamentManagerBase::Instance(), nullptr);
    Ink::LogCapture log;
    TournamentManagerBase::LoadTournamentArea({});  // no manager: refused with a message, no crash
    EXPECT_EQ(log.Count(Ink::LogLevel::Error, "LoadTournamentArea"), 1);
}

TEST_F(TournamentTest, ResultsAreaIsReturnedOnlyAsItsOwnType) {
    EXPECT_EQ(m_manager->GetResultsArea<TestTournamentManager>(), nullptr);
    // The manager doubles as the results area, which also shows that asking for a base type of the
    // stored object succeeds.
    m_manager->SetResultsArea(m_manager);
    EXPECT_EQ(m_manager->GetResultsArea<TournamentManagerBase>(), m_manager);
    Ink::LogCapture log;
    EXPECT_EQ(m_manager->GetResultsArea<Ink::Transform>(), nullptr);
    EXPECT_EQ(log.Count(Ink::LogLevel::Error, "another type"), 1);
}

// Replaces the manager made by the base set-up, after a relaunch that leaves the tournament bucket
// out.
class TournamentWithoutBucketTest : public TournamentTest {
protected:
    void SetUp() override {
        TournamentTest::SetUp();
        Relaunch(false);  // the game itself registers no tournament bucket
        m_manager = Make();
    }
};

TEST_F(TournamentWithoutBucketTest, WritesAreDroppedWithoutTheTournamentBucket) {
    // The win is still reported as complete, but nothing is kept: the index reads as 0 and the
    // highest beaten as -1, so the same call gives true again at the end.
    EXPECT_TRUE(m_manager->CheckTournamentComplete(false, true, true));
    EXPECT_EQ(m_manager->GetCurrentTournamentIndex(), 0);
    EXPECT_EQ(m_manager->GetHighestBeatenTournamentIndex(), -1);
    m_manager->SetupCompetitors(3);
    EXPECT_TRUE(m_manager->GetCompetitorData().empty());
    EXPECT_TRUE(m_manager->CheckTournamentComplete(false, true, true));  // still "the first win"
}

}  // namespace
}  // namespace InkTest
