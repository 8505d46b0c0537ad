/*
 * Seeds PlayerPrefs with bucket text or plain settings, launches a store over them, and checks
 * which level and stage values the store then reports. Seeding has to come before Launch, because
 * the move from the old progress keys happens while the store starts up. The seeded tests also
 * relaunch, which shows that the outcome was persisted and that a second start does not undo it.
 */
#include "StoreFixture.h"

#include "services/BucketText.h"
#include "services/StudioBuckets.h"

using Ink::PlayerPrefs;
using namespace TamCore::SaveData;

namespace {

constexpr const char* GAMEPLAY_BUCKET = "BUCKET_GAMEPLAYSUBMODULE";
constexpr const char* GAMECORE = "BUCKET_GAMECORE";
constexpr const char* LEVEL = StudioBuckets::PROGRESS_LEVEL_KEY;
constexpr const char* STAGE = StudioBuckets::PROGRESS_STAGE_KEY;

class MigrationTest : public InkTest::StoreFixture {};

TEST_F(MigrationTest, OldProgressKeysMoveToTheProgressStoreKeys) {
    // A row gives the two buckets as a device would hold them and the progress expected after
    // launch. An old level of 4 beats a new level of 1, but an old level of -1 counts as absent,
    // so the new 6 stays.
    const struct {
        const char* name;
        SaveTable gameplay;
        SaveTable gameCore;
        int level, stage;
    } cases[] = {
        {"old level only", {{"progress_manager_level", SaveValue::Int(4)}}, {}, 4, 0},
        {"old level and stage over new values",
         {{"progress_manager_level", SaveValue::Int(4)}, {"progress_manager_stage", SaveValue::Int(2)}},
         {{LEVEL, SaveValue::Int(1)}, {STAGE, SaveValue::Int(1)}}, 4, 2},
        {"old value -1 means none", {{"progress_manager_level", SaveValue::Int(-1)}}, {{LEVEL, SaveValue::Int(6)}}, 6, 0},
        {"no old keys", {{"simple_bank_money", SaveValue::Int(10)}}, {{LEVEL, SaveValue::Int(5)}, {STAGE, SaveValue::Int(3)}}, 5, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString(GAMEPLAY_BUCKET, BucketText::Write(c.gameplay));
        if (!c.gameCore.empty()) PlayerPrefs::SetString(GAMECORE, BucketText::Write(c.gameCore));

        auto store = Launch();
        EXPECT_EQ(store->GetInt(LEVEL, 0), c.level);
        EXPECT_EQ(store->GetInt(STAGE, 0), c.stage);
        EXPECT_FALSE(store->HasKey("progress_manager_level"));
        EXPECT_FALSE(store->HasKey("progress_manager_stage"));

        store = Relaunch(*store);
        EXPECT_EQ(store->GetInt(LEVEL, 0), c.level);
        EXPECT_EQ(store->GetInt(STAGE, 0), c.stage);
        SaveTable stored;
        // Decoding the saved text directly proves that the old key is gone from the stored bucket,
        // which a lookup through the store alone would not show.
        ASSERT_TRUE(BucketText::Read(PlayerPrefs::GetString(GAMEPLAY_BUCKET), stored));
        EXPECT_EQ(stored.count("progress_manager_level"), 0u);
    }
}

TEST_F(MigrationTest, OlderFormatSettingsValueNeverOverwritesProgress) {
    // An old settings value under the old key is never deleted; reading it through the older-format
    // fallback would reset the progress to it on every launch.
    PlayerPrefs::SetInt("progress_manager_level", 1);
    PlayerPrefs::SetInt("progress_manager_stage", 1);
    PlayerPrefs::SetString(GAMECORE, BucketText::Write({{LEVEL, SaveValue::Int(6)}, {STAGE, SaveValue::Int(2)}}));
    auto store = Launch();
    EXPECT_EQ(store->GetInt(LEVEL, 0), 6);
    EXPECT_EQ(store->GetInt(STAGE, 0), 2);
    // Moving to 7 separates the three possible sources: the plain setting still says 1, the seeded
    // bucket said 6, and the relaunch must report 7.
    store->SetInt(LEVEL, 7);
    store = Relaunch(*store);
    EXPECT_EQ(store->GetInt(LEVEL, 0), 7);
    EXPECT_EQ(store->GetInt(STAGE, 0), 2);
}

TEST_F(MigrationTest, FreshDeviceMigratesNothingAndStaysUnchanged) {
    auto store = Launch();
    // A changed flag here would mean that migration wrote something even though there was nothing
    // to move.
    for (const auto& b : store->Buckets()) EXPECT_FALSE(b->IsChanged()) << b->GetBucketKey();
}

}  // namespace
