/*
 * Drives a ProgressManager through starting, failing and completing stages and compares three
 * results: its own level and stage, the events sent to analytics, and the values written to the
 * store. The store comes from the fixture and is passed to the manager by reference, with
 * analytics as an optional pointer. Progress is read when the manager is created and written back
 * on changes, so persistence is checked with a relaunch and a second manager.
 */
#include "StoreFixture.h"

#include "services/ProgressManager.h"
#include "services/StudioBuckets.h"

using TamCore::GameLevelProgressState;
using TamCore::ProgressManager;

namespace {

struct Event {
    int level, stage;
    GameLevelProgressState state;
    // The defaulted comparison lets whole event vectors be compared, so a missing, extra or
    // reordered event fails the test.
    bool operator==(const Event&) const = default;
};

struct RecordingAnalytics : TamCore::IProgressAnalytics {
    std::vector<Event> events;
    void SendGameLevelProgress(int level, int stage, GameLevelProgressState state) override {
        events.push_back({level, stage, state});
    }
};

class ProgressManagerTest : public InkTest::StoreFixture {};

TEST_F(ProgressManagerTest, CompleteStage) {
    // With a level size of 3, completing stage 2 gives level 1, stage 0. Stage 5 gives the same
    // result, so the excess is dropped and not carried into further levels. Sizes of 0 and -2 just
    // advance the stage, from 7 to 8.
    const struct {
        const char* name;
        int level, stage;
        int levelSize, stageNumber;
        bool result;
        int newLevel, newStage;
        int reportedStage;
    } cases[] = {
        {"last stage of a level", 0, 2, 3, -1, true, 1, 0, 2},
        {"first stage of a level", 0, 0, 3, -1, false, 0, 1, 0},
        {"level size 0 never changes the level", 4, 7, 0, -1, false, 4, 8, 7},
        {"negative level size never changes the level", 4, 7, -2, -1, false, 4, 8, 7},
        {"stage number is reported but the stage still advances", 0, 1, 3, 0, false, 0, 2, 0},
        {"default level size completes a level per stage", 2, 0, 1, -1, true, 3, 0, 0},
        {"past the end of a level", 0, 5, 3, -1, true, 1, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = Launch();
        RecordingAnalytics analytics;
        ProgressManager progress(*store, &analytics);
        progress.OverrideLevel(c.level);
        progress.OverrideStage(c.stage);
        int completed = 0;
        progress.SetLevelCompletedHandler([&] { ++completed; });

        // A stage number of -1 reports the current stage. Any other value in the table, including
        // 0, changes the report alone: from stage 1 with number 0, analytics gets 0 while progress
        // moves to 2.
        EXPECT_EQ(progress.CompleteStage(c.levelSize, -1, c.stageNumber), c.result);

        EXPECT_EQ(progress.GetCurrentLevel(), c.newLevel);
        EXPECT_EQ(progress.GetCurrentStage(), c.newStage);
        EXPECT_EQ(completed, c.result ? 1 : 0);
        // The event carries the level and stage from before the advance, so finishing stage 2 of
        // level 0 is reported as 0 and 2, not as 1 and 0.
        EXPECT_EQ(analytics.events, (std::vector<Event>{{c.level, c.reportedStage, GameLevelProgressState::COMPLETE}}));
        EXPECT_EQ(store->GetInt(TamCore::SaveData::StudioBuckets::PROGRESS_LEVEL_KEY, -1), c.newLevel);
        EXPECT_EQ(store->GetInt(TamCore::SaveData::StudioBuckets::PROGRESS_STAGE_KEY, -1), c.newStage);
    }
}

TEST_F(ProgressManagerTest, StartAndFailReportWithoutChangingProgress) {
    auto store = Launch();
    RecordingAnalytics analytics;
    ProgressManager progress(*store, &analytics);
    progress.OverrideLevel(2);
    progress.OverrideStage(1);
    progress.StartStage();
    progress.StartStage(4);
    progress.FailStage();
    progress.FailStage(100, 3);
    EXPECT_EQ(analytics.events, (std::vector<Event>{{2, 1, GameLevelProgressState::START},
                                                    {2, 4, GameLevelProgressState::START},
                                                    {2, 1, GameLevelProgressState::FAIL},
                                                    {2, 3, GameLevelProgressState::FAIL}}));
    EXPECT_EQ(progress.GetCurrentLevel(), 2);
    EXPECT_EQ(progress.GetCurrentStage(), 1);
    // The number itself is pinned, so reordering the enum breaks this test.
    EXPECT_EQ(static_cast<int>(GameLevelProgressState::FAIL), 2);
}

TEST_F(ProgressManagerTest, ReadsOnceAtCreationAndPersistsEveryChange) {
    auto store = Launch();
    {
        ProgressManager fresh(*store, nullptr);
        EXPECT_EQ(fresh.GetCurrentLevel(), 0);
        EXPECT_EQ(fresh.GetCurrentStage(), 0);
        // With two stages per level, the three calls go from level 0 stage 0 to 0/1, then 1/0,
        // then 1/1. They also show that a null analytics pointer is accepted.
        fresh.CompleteStage(2);
        fresh.CompleteStage(2);
        fresh.CompleteStage(2);
        store->SetInt(TamCore::SaveData::StudioBuckets::PROGRESS_LEVEL_KEY, 9);
        EXPECT_EQ(fresh.GetCurrentLevel(), 1) << "read only at creation";
        // This overwrites the 9 put into the store behind the manager's back; without it the
        // relaunch below would read level 9.
        fresh.OverrideLevel(1);
    }
    store = Relaunch(*store);
    ProgressManager next(*store, nullptr);
    EXPECT_EQ(next.GetCurrentLevel(), 1);
    EXPECT_EQ(next.GetCurrentStage(), 1);
}

}  // namespace
