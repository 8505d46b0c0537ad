/*
 * Exercises two kinds of progress: experience that climbs through a table of level targets, and
 * run scores that are folded into best scores. The experience tests write their table as a
 * temporary asset, wake a manager over it and follow GiveXP through the level, the remaining XP
 * and the broadcast bar fill. The score tests set or add to a run score, commit it with
 * UpdateScores and read the bests per placement. In both, static events are recorded through
 * callbacks owned by the fixture's listener, and a restart shows which values were really saved.
 */
#include "EconomyFixture.h"

#include "economy/ExperienceManager.h"
#include "economy/ScoreManager.h"
#include "engine/base/Log.h"
#include "services/Tamsel.h"

using namespace TamGameplay;

namespace {

class ExperienceTest : public InkTest::EconomyFixture {
protected:
    /// A manager object with an Experience over the table targets.
    ExperienceManager* MakeManager(const std::vector<int>& targets, bool accumulative = true, bool resetOnLevelUp = false,
                                   bool save = false) {
        nlohmann::json levels = nlohmann::json::array();
        for (int t : targets) levels.push_back({{"nextLevelXP", t}});
        // The counter gives each call its own asset path, so a second manager in the same test
        // reads a newly written table.
        const std::string path = "Configs/Economy/XP" + std::to_string(++m_tables);
        WriteAsset(path, {{"type", "ExpData"}, {"levelData", levels}});
        Ink::GameObject* go = Ink::GameObject::Create("Experience");
        // Both components are added while the object is inactive, because the table path and the
        // flags have to be in place before they wake.
        go->SetActive(false);
        auto* xp = go->AddComponent<Experience>();
        xp->m_xpData.path = path;
        xp->m_accumulativeXP = accumulative;
        xp->m_resetXPOnLevelUp = resetOnLevelUp;
        go->AddComponent<ExperienceManager>()->m_saveBetweenBoots = save;
        go->SetActive(true);
        // Subscribed after activation, so anything raised while the object wakes is not in m_fills
        // or m_levelUps.
        ExperienceManager::XPChanged += ExperienceManager::FloatDelegate::Lambda(
            [this](float fill) { m_fills.push_back(fill); }, Listener());
        ExperienceManager::LevelUp += ExperienceManager::LevelUpDelegate::Lambda(
            [this](int32_t level) { m_levelUps.push_back(level); }, Listener());
        return ExperienceManager::Instance();
    }
    int m_tables = 0;
    std::vector<float> m_fills;
    std::vector<int32_t> m_levelUps;
};

TEST_F(ExperienceTest, AccumulativeLevelsUpOncePerCallUpToAFullTable) {
    ExperienceManager* xp = MakeManager({100, 250, 450});
    EXPECT_EQ(xp->MaxLevel(), 3);
    // Targets here are running totals: 120 passes 100, and the bar then shows (120 - 100) / (250 -
    // 100) = 20/150.
    xp->GiveXP(120);
    EXPECT_EQ(xp->Level(), 1);
    EXPECT_EQ(xp->CurrentXP(), 120);
    EXPECT_NEAR(xp->CurrentXPNormalized(), 20.f / 150.f, 1e-6f);
    // The total of 620 is already past both 250 and 450, yet one call moves one level; the gift of
    // 0 below is enough to trigger the next check.
    xp->GiveXP(500);
    EXPECT_EQ(xp->Level(), 2) << "one level per call";
    EXPECT_EQ(xp->CurrentXP(), 620);
    xp->GiveXP(0);
    EXPECT_EQ(xp->Level(), 3);
    EXPECT_FLOAT_EQ(xp->CurrentXPNormalized(), 1.f) << "a finished table is full, not 0/0";
    xp->GiveXP(1000);
    EXPECT_EQ(xp->Level(), 3);
    EXPECT_EQ(xp->CurrentXP(), 620) << "past the table nothing changes";
    EXPECT_EQ(m_levelUps, (std::vector<int32_t>{1, 2, 3}));
    // A call that levels up broadcasts a full bar, not the fraction CurrentXPNormalized() gives
    // afterwards (20/150 after the first gift). The call on the finished table broadcasts 1 too.
    EXPECT_EQ(m_fills, (std::vector<float>{1.f, 1.f, 1.f, 1.f}));
}

TEST_F(ExperienceTest, PerLevelTargetsCarryTheRestOrReset) {
    // Targets count from zero at each level here. With 100 per level, carrying over gives 130 -
    // 100 = 30, then 60, then 110 - 100 = 10; with a reset the first gift leaves 0, then 30, then
    // 80, which is no second level-up.
    struct Case { const char* name; bool accumulative, reset; std::vector<int32_t> xpAfter; std::vector<float> fills; };
    const Case cases[] = {
        {"rest carries over", false, false, {30, 60, 10}, {1.f, 0.6f, 1.f}},
        {"reset on level-up", false, true, {0, 30, 80}, {1.f, 0.3f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the engine between cases, which removes the previous manager and retires the old
        // callbacks; otherwise fills would be recorded twice.
        Kill();
        m_fills.clear();
        ExperienceManager* xp = MakeManager({100, 100}, c.accumulative, c.reset);
        const int32_t gifts[] = {130, 30, 50};
        for (size_t i = 0; i < 3; ++i) {
            xp->GiveXP(gifts[i]);
            EXPECT_EQ(xp->CurrentXP(), c.xpAfter[i]) << "gift " << i;
        }
        for (size_t i = 0; i < m_fills.size(); ++i) EXPECT_NEAR(m_fills[i], c.fills[i], 1e-6f) << "fill " << i;
    }
}

TEST_F(ExperienceTest, SavedExperienceResumesAfterARestart) {
    ExperienceManager* xp = MakeManager({100, 250, 450}, true, false, true);
    xp->GiveXP(120);
    xp->GiveXP(40);
    Restart();
    // Saving has to be switched on again and the same targets given, since the level and bar are
    // judged against this table: (160 - 100) / 150.
    xp = MakeManager({100, 250, 450}, true, false, true);
    EXPECT_EQ(xp->Level(), 1);
    EXPECT_EQ(xp->CurrentXP(), 160);
    EXPECT_NEAR(xp->CurrentXPNormalized(), 60.f / 150.f, 1e-6f);
}

TEST_F(ExperienceTest, AnEmptyTableIsReportedAndGivesNothing) {
    Ink::LogCapture log;
    ExperienceManager* xp = MakeManager({});
    EXPECT_GE(log.Count(Ink::LogLevel::Error, "missing or empty"), 1);
    xp->GiveXP(10);
    EXPECT_EQ(xp->Level(), 0);
    // With no entries, level 0 is already the end of the table, so the bar is broadcast as full
    // instead of dividing by a missing target.
    EXPECT_EQ(m_fills, (std::vector<float>{1.f}));
}

class ScoreTest : public InkTest::EconomyFixture {
protected:
    void RecordScores() {
        ScoreManager::ScoreChanged += ScoreManager::IntDelegate::Lambda([this](int32_t s) { m_scores.push_back(s); },
                                                                         Listener());
        ScoreManager::PlacementChanged += ScoreManager::BasicDelegate::Lambda([this] { ++m_placementChanges; },
                                                                               Listener());
    }
    std::vector<int32_t> m_scores;
    int m_placementChanges = 0;
};

TEST_F(ScoreTest, RunScoresBecomeBestsOnlyWhenBetter) {
    ScoreManager* score = ScoreManager::Instance();
    RecordScores();
    EXPECT_EQ(score->ScorePlacement(), "Detaulf");
    score->SetScore(0);
    score->AddScore(0);
    score->SetScore(40);
    // Commits the run and sets it back to 0, so the next AddScore(50) gives 50; without that reset
    // the best would become 90.
    score->UpdateScores();
    score->AddScore(50);
    score->UpdateScores();
    EXPECT_EQ(score->BestScore(), 50);
    EXPECT_EQ(score->BestSessionScore(), 50);
    EXPECT_EQ(score->Score(), 0);
    score->UpdateScores();
    score->SetScore(30);
    score->UpdateScores();
    EXPECT_EQ(score->BestScore(), 50);
    // Setting 0 and then adding 0 raise one event between them, and the commits raise none.
    EXPECT_EQ(m_scores, (std::vector<int32_t>{0, 40, 50, 30})) << "no event when the score resets";
    score->AddScore(std::numeric_limits<int32_t>::max());
    score->AddScore(1);
    EXPECT_EQ(score->Score(), std::numeric_limits<int32_t>::max());
}

TEST_F(ScoreTest, BestScoresPerPlacementSurviveARestart) {
    ScoreManager* score = ScoreManager::Instance();
    RecordScores();
    // Choosing the placement that is already active counts as no change.
    score->ChangePlacement(ScoreManager::DEFAULT);
    EXPECT_EQ(m_placementChanges, 0);
    score->SetScore(70);
    score->UpdateScores();
    score->ChangePlacement("track_2");
    EXPECT_EQ(m_placementChanges, 1);
    EXPECT_EQ(score->BestScore(), 0);
    score->SetScore(90);
    score->UpdateScores();
    score->SetScore(5);
    score->ChangePlacement(ScoreManager::DEFAULT);
    EXPECT_EQ(score->Score(), 0) << "a placement change resets the run";
    EXPECT_EQ(score->BestScore(), 70);
    // The session best is kept per placement, so the 90 reached on track_2 does not show here.
    EXPECT_EQ(score->BestSessionScore(), 70);
    EXPECT_EQ(score->GetBestScore("track_2"), 90);

    Restart();  // a fresh store loaded from the same device file
    score = ScoreManager::Instance();
    EXPECT_EQ(score->BestScore(), 70);
    EXPECT_EQ(score->BestSessionScore(), 0) << "session bests last one app run";
    EXPECT_EQ(score->GetBestScore("track_2"), 90);
    EXPECT_EQ(score->GetBestScore("never_played"), 0);
    score->ChangePlacement("track_2");
    EXPECT_EQ(score->BestScore(), 90);
    // 80 would be the best of this session, but it must not replace the 90 loaded from the store.
    score->SetScore(80);
    score->UpdateScores();
    EXPECT_EQ(score->GetBestScore(), 90);
}

}  // namespace
