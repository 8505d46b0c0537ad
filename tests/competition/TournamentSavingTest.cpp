/*
 * Checks which tournament operations write progress to disk and which change just the running
 * store. The tests save a known baseline, act on the manager, then call Crash and read the values
 * again through a new manager. A value that falls back to the baseline was not saved. The outcome
 * turns on the arguments of CheckTournamentComplete, on the round counters and on whether the
 * manager is active.
 */
#include <string>
#include <vector>

#include "competition/RandomAINameManager.h"
#include "competition/TournamentManagerBase.h"
#include "engine/core/GameObject.h"
#include "services/Tamsel.h"
#include "CompetitionFixture.h"

namespace InkTest {
namespace {

using TamGameplay::RandomAINameManager;
using TamGameplay::Tamsel;
using TamGameplay::TournamentManagerBase;

// The using-declaration makes SetupCompetitors callable from the tests, which need a field of a
// chosen size.
class SavingTournamentManager : public TournamentManagerBase {
public:
    using TournamentManagerBase::SetupCompetitors;
};

/// What reaches the disk: after a crash (no save on the way out) only what was written survives.
class TournamentSavingTest : public CompetitionFixture {
protected:
    void SetUp() override {
        CompetitionFixture::SetUp();
        // The name list is shared static state, so it is reset before a manager exists and again
        // on teardown.
        RandomAINameManager::ResetToBuiltIn();
        m_manager = Make();
    }
    void TearDown() override {
        RandomAINameManager::ResetToBuiltIn();
        CompetitionFixture::TearDown();
    }
    static SavingTournamentManager* Make(bool active = true) {
        auto* m = Ink::GameObject::Create("Tournament")->AddComponent<SavingTournamentManager>();
        m->m_tournamentBadges = {"Sprites/UI/BadgeA", "Sprites/UI/BadgeB"};
        m->m_isActive = active;
        return m;
    }
    /// The app is killed and started again: the store is read back from the disk.
    void Crash() {
        // No Tamsel::Save may be added here, or unsaved changes would survive. The engine reset
        // also discards the old scene, so m_manager has to be replaced and earlier pointers to it
        // must not be used.
        TamCore::Canopy::Shutdown();
        Ink::Engine::Reset();
        Ink::PlayerPrefs::Reset();
        StartServices(true);
        m_manager = Make();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& c : m_manager->GetCompetitorData()) names.push_back(c.GetName());
        return names;
    }

    SavingTournamentManager* m_manager = nullptr;
};

TEST_F(TournamentSavingTest, AWonRoundReachesTheDiskOnlyWhenAskedTo) {
    struct Case { bool saveData; int roundAfterCrash; };
    for (const Case& c : {Case{true, 2}, Case{false, 1}}) {
        SCOPED_TRACE(c.saveData);
        // Both cases start from round 1 of 3 on disk, otherwise the round 2 saved by the first
        // case would leak into the second.
        Tamsel::SetInt(TournamentManagerBase::CURRENT_TOURNAMENT_CURRENT_ROUND, 1);
        Tamsel::SetInt(TournamentManagerBase::CURRENT_TOURNAMENT_FINAL_ROUND, 3);
        Tamsel::Save();
        // The arguments are lost, saveData and start a new tournament. Moving from round 1 to 2 of
        // 3 completes nothing, hence false.
        EXPECT_FALSE(m_manager->CheckTournamentComplete(false, c.saveData, false));
        EXPECT_EQ(m_manager->GetCurrentRound(), 2);
        Crash();
        EXPECT_EQ(m_manager->GetCurrentRound(), c.roundAfterCrash);
    }
}

// A won final that starts a new tournament saves through PopulateNewTournamentData even without
// saveData: the round counter still reads final.
TEST_F(TournamentSavingTest, AWonFinalThatStartsANewTournamentIsSaved) {
    EXPECT_TRUE(m_manager->CheckTournamentComplete(false, false, true));
    Crash();
    EXPECT_EQ(m_manager->GetCurrentTournamentIndex(), 1);
    EXPECT_EQ(m_manager->GetHighestBeatenTournamentIndex(), 0);

    // With both flags off, the second win is gone after the crash and the index is 1 again, as the
    // first win left it.
    EXPECT_TRUE(m_manager->CheckTournamentComplete(false, false, false));
    Crash();
    EXPECT_EQ(m_manager->GetCurrentTournamentIndex(), 1) << "neither saved nor a new tournament: lost";
}

// A loss regenerates the field in the store but writes nothing, whatever saveData says.
TEST_F(TournamentSavingTest, ALossWritesNothingToTheDisk) {
    m_manager->SetupCompetitors(4);
    Tamsel::Save();
    const std::vector<std::string> field = Names();
    // The loss takes precedence even with saveData and the new-tournament flag both set.
    EXPECT_FALSE(m_manager->CheckTournamentComplete(true, true, true));
    // The regenerated field keeps its size of four in the running store; after the crash the saved
    // names return.
    EXPECT_EQ(Names().size(), 4u);
    Crash();
    EXPECT_EQ(Names(), field);
}

// The table amounts to: saved when active and either at the final round or forced. Forcing does
// not help an inactive manager.
TEST_F(TournamentSavingTest, NewTournamentDataIsWrittenWhenActiveAtTheFinalOrForced) {
    struct Case { bool active; int round, finalRound; bool force; bool saved; };
    const Case cases[] = {{true, 3, 3, false, true},  {true, 1, 3, false, false}, {true, 1, 3, true, true},
                          {false, 3, 3, false, false}, {false, 1, 3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.active << ", round " << c.round << "/" << c.finalRound
                                        << (c.force ? ", forced" : ""));
        // The elimination amount is the marker: 0 is saved first, then 7 is set without saving.
        // Reading 7 after the crash proves that PopulateNewTournamentData saved the store.
        Tamsel::SetInt(TournamentManagerBase::CURRENT_TOURNAMENT_ELIMINATION_AMOUNT, 0);
        Tamsel::Save();
        // Set in each pass, because Crash replaces the manager with an active one.
        m_manager->m_isActive = c.active;
        Tamsel::SetInt(TournamentManagerBase::CURRENT_TOURNAMENT_CURRENT_ROUND, c.round);
        Tamsel::SetInt(TournamentManagerBase::CURRENT_TOURNAMENT_FINAL_ROUND, c.finalRound);
        Tamsel::SetInt(TournamentManagerBase::CURRENT_TOURNAMENT_ELIMINATION_AMOUNT, 7);
        m_manager->PopulateNewTournamentData(c.force);
        Crash();
        EXPECT_EQ(m_manager->GetEliminationAmount(), c.saved ? 7 : 0);
    }
}

}  // namespace
}  // namespace InkTest
