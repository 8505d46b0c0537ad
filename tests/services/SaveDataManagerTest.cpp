/*
 * Exercises the save store from key lookup down to the text kept on the device. A value set under
 * a declared key lands in that key's bucket and marks it changed; saving encodes changed buckets
 * into PlayerPrefs and its file, and a later launch decodes them again. The tests therefore tend
 * to set values, call Relaunch, and read from the store it returns. PlayerPrefs is shared static
 * state, so loops that need a blank device clear it before each launch, and settings meant to be
 * seen during startup are placed there first.
 */
#include "StoreFixture.h"

#include "engine/base/Log.h"
#include "services/Base64.h"
#include "services/BucketText.h"
#include "services/BucketTournaments.h"
#include "services/Gzip.h"
#include "services/StudioBuckets.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>

using Ink::LogCapture;
using Ink::LogLevel;
using Ink::PlayerPrefs;
using namespace TamCore::SaveData;
namespace fs = std::filesystem;

namespace {

constexpr const char* GAMEPLAY = "BUCKET_GAMEPLAYSUBMODULE";

class SaveDataManagerTest : public InkTest::StoreFixture {};

// Looks at the in-memory changed flags, which decide what the next save writes, and not at
// PlayerPrefs or the file.
bool AnyBucketChanged(const SaveDataManager& store) {
    for (const auto& b : store.Buckets())
        if (b->IsChanged()) return true;
    return false;
}

TEST_F(SaveDataManagerTest, StoreRules) {
    using Store = SaveDataManager;
    // Both steps run on a store that is already launched, so the older-format rows show that plain
    // settings are looked up at read time and not copied in at startup. Results are reduced to int
    // to fit one table: the float 2.5 is multiplied by 10 and compared with 25, and text becomes 1
    // on a match.
    const struct {
        const char* rule;
        std::function<void(Store&)> arrange;
        std::function<int(Store&)> read;
        int expected;
    } cases[] = {
        {"undeclared bucket key reads the default", [](Store& s) { s.SetInt("not_declared", 5); },
         [](Store& s) { return s.GetInt("not_declared", 7); }, 7},
        {"undeclared bucket key ignores the older format too", [](Store&) { PlayerPrefs::SetInt("not_declared", 5); },
         [](Store& s) { return s.GetInt("not_declared", 7); }, 7},
        {"sub key A", [](Store& s) { s.SetInt("current_xp", 1, "A"), s.SetInt("current_xp", 2, "B"); },
         [](Store& s) { return s.GetInt("current_xp", 0, "A"); }, 1},
        {"sub key B", [](Store& s) { s.SetInt("current_xp", 1, "A"), s.SetInt("current_xp", 2, "B"); },
         [](Store& s) { return s.GetInt("current_xp", 0, "B"); }, 2},
        {"empty sub key is the bucket key itself", [](Store& s) { s.SetInt("current_xp", 3); },
         [](Store& s) { return s.GetInt("current_xp", 0, ""); }, 3},
        {"full key is the concatenation", [](Store& s) { s.SetInt("current_xp", 4, "A"); },
         [](Store& s) { return s.GetBucketForKey("current_xp")->Find("current_xpA")->AsInt(); }, 4},
        {"older-format int", [](Store&) { PlayerPrefs::SetInt("best_score", 11); },
         [](Store& s) { return s.GetInt("best_score", 0); }, 11},
        {"older-format float", [](Store&) { PlayerPrefs::SetFloat("best_score", 2.5f); },
         [](Store& s) { return static_cast<int>(s.GetFloat("best_score", 0.f) * 10); }, 25},
        {"older-format text", [](Store&) { PlayerPrefs::SetString("current_cosmetic", "hat"); },
         [](Store& s) { return s.GetString("current_cosmetic", "") == "hat" ? 1 : 0; }, 1},
        {"older format is under the bucket key alone", [](Store&) { PlayerPrefs::SetInt("best_score", 12); },
         [](Store& s) { return s.GetInt("best_score", 0, "sub"); }, 12},
        {"no older-format fallback for 64-bit ints", [](Store&) { PlayerPrefs::SetInt("best_score", 13); },
         [](Store& s) { return static_cast<int>(s.GetLong("best_score", 8)); }, 8},
        {"no older-format fallback for bools", [](Store&) { PlayerPrefs::SetInt("best_score", 1); },
         [](Store& s) { return s.GetBool("best_score", false) ? 1 : 0; }, 0},
        {"bucket value wins over the older format",
         [](Store& s) { PlayerPrefs::SetInt("best_score", 14), s.SetInt("best_score", 15); },
         [](Store& s) { return s.GetInt("best_score", 0); }, 15},
        {"deleted key reads the default", [](Store& s) { s.SetInt("current_xp", 3, "A"), s.DeleteKey("current_xp", "A"); },
         [](Store& s) { return s.GetInt("current_xp", 9, "A"); }, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // Clearing before the launch keeps one rule's settings out of the next; a leftover
        // best_score would otherwise be picked up by the older-format fallback.
        PlayerPrefs::DeleteAll();
        auto store = Launch();
        c.arrange(*store);
        EXPECT_EQ(c.read(*store), c.expected);
    }
}

TEST_F(SaveDataManagerTest, ReadsNeverWriteBack) {
    PlayerPrefs::SetInt("best_score", 11);
    auto store = Launch();
    EXPECT_EQ(store->GetInt("best_score", 0), 11);
    EXPECT_EQ(store->GetInt("current_xp", 5), 5);
    EXPECT_EQ(store->GetString("not_declared", "d"), "d");
    // GetInt just returned 11 from the plain setting, yet the bucket still has no such key. HasKey
    // therefore reports what the bucket holds, not whether a read would find a value.
    EXPECT_FALSE(store->HasKey("best_score"));
    EXPECT_FALSE(store->HasKey("current_xp"));
    EXPECT_FALSE(AnyBucketChanged(*store));
    // A write to an undeclared key has no bucket to go to, so it is dropped without marking
    // anything changed.
    store->SetInt("not_declared", 1);
    EXPECT_FALSE(AnyBucketChanged(*store));
}

TEST_F(SaveDataManagerTest, IncrementAndSetInt) {
    auto store = Launch();
    // A missing key counts up from a default of 0 in steps of 1, and the new value is returned.
    EXPECT_EQ(store->IncrementAndSetInt("current_xp"), 1);
    EXPECT_EQ(store->IncrementAndSetInt("current_xp"), 2);
    EXPECT_EQ(store->GetInt("current_xp", 0), 2);
    // The default matters just for the first call: 10 + 5 gives 15. The next call finds 15 stored
    // and ignores its own default of 10, so adding -20 gives -5.
    EXPECT_EQ(store->IncrementAndSetInt("current_xp", 10, "A", 5), 15);
    EXPECT_EQ(store->IncrementAndSetInt("current_xp", 10, "A", -20), -5);
    // The sum 10 + 1 is still returned for an undeclared key, but it is not kept, so the read that
    // follows gets its default of 10.
    EXPECT_EQ(store->IncrementAndSetInt("not_declared", 10), 11);
    EXPECT_EQ(store->GetInt("not_declared", 10), 10);
    store->SetInt("current_xp", std::numeric_limits<int>::max(), "W");
    // Going past the largest int wraps to the smallest one. Plain signed overflow is undefined in
    // C++, so this result must not be left to an ordinary int addition.
    EXPECT_EQ(store->IncrementAndSetInt("current_xp", 0, "W"), std::numeric_limits<int>::min());
    store = Relaunch(*store);
    EXPECT_EQ(store->GetInt("current_xp", 0), 2);
    EXPECT_EQ(store->GetInt("current_xp", 0, "A"), -5);
}

TEST_F(SaveDataManagerTest, RegistersStudioBucketsThenProjectBucketsOnce) {
    // Adds the game's real buckets and then a second bucket with a name that is already taken, to
    // see which of the two survives.
    struct Project : SaveDataInterface {
        void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& buckets) override {
            TamGameplay::ProjectSaveDataInterface().CreateProjectBuckets(buckets);
            buckets.push_back(std::make_unique<BucketBase>("BUCKET_GAMEPLAY", std::vector<std::string>{"impostor"}));
        }
    } project;
    auto store = Launch(&project);
    std::vector<std::string> names;
    for (const auto& b : store->Buckets()) names.push_back(b->GetBucketKey());
    // The order is part of the check: studio buckets come first, then the project's.
    // BUCKET_GAMEPLAY appears once, so the duplicate was dropped.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "BUCKET_DEVICE", "BUCKET_USESTATS", "BUCKET_DEBUG", "BUCKET_GAMECORE", "BUCKET_CORE",
                         "BUCKET_AUDIO", "BUCKET_HAPTIC", "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE", "BUCKET_ANALYTICS",
                         "BUCKET_ATTRIBUTION", GAMEPLAY, "BUCKET_GAMEPLAY"}));
    // The rejected bucket must not leave its declared key behind in the lookup, while sample_ley
    // still leads to the bucket registered first.
    EXPECT_EQ(store->GetBucketForKey("impostor"), nullptr);
    EXPECT_EQ(store->GetBucketForKey("sample_ley"), store->GetBucket("BUCKET_GAMEPLAY"));
    for (const char* key : {StudioBuckets::PROGRESS_LEVEL_KEY, StudioBuckets::PROGRESS_STAGE_KEY,
                            StudioBuckets::MUSIC_ENABLED_KEY, StudioBuckets::SFX_ENABLED_KEY,
                            StudioBuckets::HAPTIC_ENABLED_KEY, "simple_bank_money", "object_customisation_random_unlock_index"})
        EXPECT_NE(store->GetBucketForKey(key), nullptr) << key;
    // This game does not register the tournament bucket, so its keys are not stored.
    store->SetInt(TamGameplay::BucketTournaments().DeclaredKeys()[0], 3);
    EXPECT_EQ(store->GetInt(TamGameplay::BucketTournaments().DeclaredKeys()[0], -1), -1);

    EXPECT_TRUE(store->AddBucket(std::make_unique<TamGameplay::BucketTournaments>()));
    // Without the replace argument a taken name is refused, and the bucket already registered
    // keeps its keys.
    EXPECT_FALSE(store->AddBucket(std::make_unique<BucketBase>("BUCKET_TOURNAMENT", std::vector<std::string>{})));
    store->SetInt("CURRENT_TOURNAMENT_INDEX", 3);
    EXPECT_EQ(store->GetInt("CURRENT_TOURNAMENT_INDEX", -1), 3);
    // Passing true swaps the bucket out. The key lookup has to follow: the old bucket's keys stop
    // resolving, and the new bucket's key does. A stale entry would point to a bucket that is no
    // longer registered.
    EXPECT_TRUE(store->AddBucket(std::make_unique<BucketBase>("BUCKET_TOURNAMENT", std::vector<std::string>{"other"}), true));
    EXPECT_EQ(store->GetBucketForKey("CURRENT_TOURNAMENT_INDEX"), nullptr);
    EXPECT_EQ(store->GetBucketForKey("other"), store->GetBucket("BUCKET_TOURNAMENT"));
}

TEST_F(SaveDataManagerTest, LoadsAllThenTransfersAllThenRemovesAll) {
    // Overrides the three startup hooks to log its name instead of doing work. The log is held by
    // reference and belongs to the project object below, which must outlive the buckets.
    struct Recorder : BucketBase {
        Recorder(std::string name, std::vector<std::string>& log) : BucketBase(std::move(name), {}), m_log(log) {}
        void ProcessDataFromDisk() override { m_log.push_back("load " + m_name); }
        void TransferAnyKeysToAnotherBucket(SaveDataManager&) override { m_log.push_back("transfer " + m_name); }
        void RemoveAnyOldKeys(SaveDataManager&) override { m_log.push_back("remove " + m_name); }
        std::vector<std::string>& m_log;
    };
    struct Project : SaveDataInterface {
        std::vector<std::string> log;
        void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& buckets) override {
            buckets.push_back(std::make_unique<Recorder>("A", log));
            buckets.push_back(std::make_unique<Recorder>("B", log));
        }
    } project;
    Launch(&project);
    // Startup runs in phases across the buckets, not bucket by bucket. If A were transferred
    // before B was loaded, a value moved from A into B would meet a bucket whose stored data was
    // not there yet. Removal comes last, so old keys are still present during the transfers.
    EXPECT_EQ(project.log, (std::vector<std::string>{"load A", "load B", "transfer A", "transfer B", "remove A", "remove B"}));
}

TEST_F(SaveDataManagerTest, FreshDeviceReadsDefaultsAndWritesNothingUntilAChangeIsSaved) {
    auto store = Launch();
    // Empty tables mean that defaults are not filled in at launch; they come from the caller's
    // argument at each read.
    for (const auto& b : store->Buckets()) EXPECT_TRUE(b->Table().empty()) << b->GetBucketKey();
    EXPECT_EQ(store->GetLong("simple_bank_money", 100), 100);
    EXPECT_EQ(store->GetFloat("best_score", 1.5f), 1.5f);
    EXPECT_EQ(store->GetBool("haptic_enabled", true), true);
    EXPECT_EQ(store->GetString("current_cosmetic", "none"), "none");
    // Save reports success when there is nothing to write, and neither it nor the pause and quit
    // calls create a file.
    EXPECT_TRUE(store->Save());
    store->OnApplicationPause(true);
    store->OnApplicationQuit();
    EXPECT_FALSE(fs::exists(PrefsFile()));
}

TEST_F(SaveDataManagerTest, PauseSavesChangedBucketsResumeDoesNot) {
    auto store = Launch();
    store->SetInt("simple_bank_money", 1);
    // Resuming must not even encode the bucket into PlayerPrefs in memory, hence the check on the
    // key as well as on the file.
    store->OnApplicationPause(false);
    EXPECT_FALSE(PlayerPrefs::HasKey(GAMEPLAY));
    EXPECT_FALSE(fs::exists(PrefsFile()));

    store->OnApplicationPause(true);
    EXPECT_TRUE(fs::exists(PrefsFile()));
    EXPECT_TRUE(PlayerPrefs::HasKey(GAMEPLAY));
    EXPECT_FALSE(PlayerPrefs::HasKey("BUCKET_GAMECORE")) << "only changed buckets are written";
    // Saving clears the changed flags; if they stayed set, the second pause below would write
    // again.
    EXPECT_FALSE(AnyBucketChanged(*store));

    // With the file deleted, any later write would bring it back, so its absence proves that the
    // second pause skipped saving.
    fs::remove(PrefsFile());
    store->OnApplicationPause(false);
    store->OnApplicationPause(true);
    EXPECT_FALSE(fs::exists(PrefsFile())) << "nothing changed since the last save";
}

TEST_F(SaveDataManagerTest, BankMoneyIsStoredAsTheDocumentedDeviceText) {
    auto store = Launch();
    store->SetInt("simple_bank_money", 250);
    ASSERT_TRUE(store->Save());
    // Dropping the in-memory settings and loading the file again makes the checks below read what
    // reached the disk.
    PlayerPrefs::Reset();
    PlayerPrefs::Load(PrefsFile());

    // The false argument makes a parse failure return a discarded value instead of throwing, so
    // bad text fails the is_object assertion.
    auto outer = nlohmann::json::parse(PlayerPrefs::GetString(GAMEPLAY), nullptr, false);
    ASSERT_TRUE(outer.is_object());
    EXPECT_EQ(outer.size(), 3u);
    EXPECT_EQ(outer["version"], "0.0.1.0");
    EXPECT_EQ(outer["compressed"], true);
    std::string gz, json;
    // The layers come off in reverse order of writing: the data field is Base64 over gzip over the
    // bucket's JSON. The last check compares exact text, so spacing or an extra member would fail
    // it.
    ASSERT_TRUE(Base64::Decode(outer["data"].get<std::string>(), gz));
    ASSERT_TRUE(Gzip::Decompress(gz, json));
    EXPECT_EQ(json, R"({"simple_bank_money":250})");
}

TEST_F(SaveDataManagerTest, ReadsTheOlderUncompressedBucketText) {
    // Here the bucket's values sit directly in the top-level object, without the version,
    // compressed and data members, and loading still has to accept them.
    PlayerPrefs::SetString(GAMEPLAY, R"({"simple_bank_money":250,"current_cosmetic":"hat","best_score":0.5})");
    auto store = Launch();
    EXPECT_EQ(store->GetInt("simple_bank_money", 0), 250);
    EXPECT_EQ(store->GetString("current_cosmetic", ""), "hat");
    EXPECT_EQ(store->GetFloat("best_score", 0.f), 0.5f);
}

// JSON has a single number type, so the kind must be recovered from the text after a relaunch. The
// values sit where a wrong guess is likely: a long of 5 looks like an int, 2147483648 is one above
// the int range, and a float of 2 could be written without a fraction.
TEST_F(SaveDataManagerTest, NumbersComeBackAsTheKindTheyWereSetAs) {
    const int64_t big = 1000000000000000;
    auto store = Launch();
    store->SetLong("simple_bank_money", 5, "small");
    store->SetLong("simple_bank_money", big, "big");
    store->SetLong("simple_bank_money", INT64_MAX, "max");
    store->SetLong("simple_bank_money", INT64_MIN, "min");
    store->SetLong("simple_bank_money", 2147483648, "just above int");
    store->SetInt("current_xp", INT32_MIN);
    store->SetInt("current_level", 7);
    store->SetFloat("best_score", 2.f, "whole");
    store->SetFloat("best_score", 0.5f, "half");
    // This whole number is beyond the int range, so a reader that took it for an integer would get
    // a long and fail the float read.
    store->SetFloat("best_score", 3e9f, "large whole");
    store->SetFloat("best_score", 1e16f, "exponent");
    store->SetFloat("best_score", 0.1f, "tenth");
    store = Relaunch(*store);

    EXPECT_EQ(store->GetLong("simple_bank_money", -1, "small"), 5);
    EXPECT_EQ(store->GetLong("simple_bank_money", -1, "big"), big);
    EXPECT_EQ(store->GetLong("simple_bank_money", -1, "max"), INT64_MAX);
    EXPECT_EQ(store->GetLong("simple_bank_money", -1, "min"), INT64_MIN);
    EXPECT_EQ(store->GetLong("simple_bank_money", -1, "just above int"), 2147483648);
    EXPECT_EQ(store->GetInt("current_xp", -1), INT32_MIN);
    EXPECT_EQ(store->GetInt("current_level", -1), 7);
    EXPECT_EQ(store->GetFloat("best_score", -1.f, "whole"), 2.f);
    EXPECT_EQ(store->GetFloat("best_score", -1.f, "half"), 0.5f);
    EXPECT_EQ(store->GetFloat("best_score", -1.f, "large whole"), 3e9f);
    EXPECT_EQ(store->GetFloat("best_score", -1.f, "exponent"), 1e16f);
    EXPECT_EQ(store->GetFloat("best_score", -1.f, "tenth"), 0.1f);
}

TEST_F(SaveDataManagerTest, NonFiniteFloatIsStoredAsZeroWithAWarning) {
    auto store = Launch();
    // JSON cannot express NaN or infinity, so the value has to be replaced before it is stored.
    // The read returns 0 and not the default of -1, which shows that a real zero was stored.
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        LogCapture log;
        store->SetFloat("best_score", bad);
        EXPECT_EQ(log.Count(LogLevel::Warning, "best_score"), 1);
        EXPECT_EQ(store->GetFloat("best_score", -1.f), 0.f);
    }
    store->SetInt("current_xp", 3);
    // This capture starts after the warnings above, so the count covers the relaunch alone.
    LogCapture log;
    store = Relaunch(*store);
    EXPECT_EQ(log.Lines().size(), 0u) << "the bucket with the stored zero reads back cleanly";
    EXPECT_EQ(store->GetFloat("best_score", -1.f), 0.f);
    EXPECT_EQ(store->GetInt("current_xp", 0), 3);
}

TEST_F(SaveDataManagerTest, UnreadableBucketStartsEmptyIsKeptAsideAndOthersLoad) {
    // A healthy bucket is placed beside the broken one to show that a failed load stays contained.
    const std::string gameCore = BucketText::Write({{StudioBuckets::PROGRESS_LEVEL_KEY, SaveValue::Int(3)}});
    // The cases fail one layer further in each time: the outer JSON is cut off, then the Base64
    // contains invalid characters, then the Base64 decodes but the bytes are not gzip.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"simple_bank_money\":25"},
        {"data not Base64", R"({"version":"0.0.1.0","compressed":true,"data":"%%%"})"},
        {"data not gzip", R"({"version":"0.0.1.0","compressed":true,"data":"AAAA"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString(GAMEPLAY, c.text);
        PlayerPrefs::SetString("BUCKET_GAMECORE", gameCore);
        const std::string backupKey = std::string(GAMEPLAY) + SaveDataManager::UNREADABLE_SUFFIX;
        LogCapture log;
        auto store = Launch();
        // One broken bucket yields one warning, which names both the bucket and the key under
        // which its text was kept.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find(GAMEPLAY), std::string::npos);
        EXPECT_NE(log.Lines()[0].text.find(backupKey), std::string::npos);
        EXPECT_TRUE(store->GetBucket(GAMEPLAY)->Table().empty());
        EXPECT_EQ(store->GetInt(StudioBuckets::PROGRESS_LEVEL_KEY, 0), 3);
        // The copy is the original text, character for character, so the data stays recoverable
        // after the bucket is rewritten below.
        EXPECT_EQ(PlayerPrefs::GetString(backupKey), c.text);

        store->SetInt("simple_bank_money", 9);
        store = Relaunch(*store);
        EXPECT_EQ(store->GetInt("simple_bank_money", 0), 9);
        EXPECT_EQ(PlayerPrefs::GetString(backupKey), c.text) << "the backup survives the bucket's rewrite";
    }
}

TEST_F(SaveDataManagerTest, EachCorruptionOfABucketIsKeptUnderItsOwnNumberUpToABound) {
    const int extra = 2;
    std::vector<std::string> texts;
    // Goes two corruptions past the limit, with distinct text each time, so the final copies show
    // which ones were discarded.
    for (int i = 0; i < SaveDataManager::MAX_UNREADABLE_COPIES + extra; ++i) {
        texts.push_back("{\"corrupt\":" + std::to_string(i));
        PlayerPrefs::SetString(GAMEPLAY, texts.back());
        LogCapture log;
        auto store = Launch();
        store = Launch();  // the same text again takes no second copy
        // Writing a value and relaunching replaces the corrupt text with readable text, so the
        // next pass starts a separate corruption instead of repeating this one.
        store->SetInt("simple_bank_money", i);
        store = Relaunch(*store);
        EXPECT_EQ(store->GetInt("simple_bank_money", -1), i);
    }
    // Copy numbers start at 1 and texts at 0. The two oldest texts have been pushed out, so copy 1
    // holds texts[2], copy 2 holds texts[3], and so on.
    for (int copy = 1; copy <= SaveDataManager::MAX_UNREADABLE_COPIES; ++copy)
        EXPECT_EQ(PlayerPrefs::GetString(SaveDataManager::UnreadableCopyKey(GAMEPLAY, copy)),
                  texts[static_cast<size_t>(copy - 1 + extra)])
            << "copy " << copy << " holds the newest texts, oldest first";
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveDataManager::UnreadableCopyKey(GAMEPLAY, SaveDataManager::MAX_UNREADABLE_COPIES + 1)));
}

TEST_F(SaveDataManagerTest, FloatsAtTheEdgeOfTheRangeSurviveRelaunches) {
    const float largest = std::numeric_limits<float>::max();
    auto store = Launch();
    store->SetFloat("best_score", largest);
    store->SetFloat("best_score", -largest, "negative");
    // Too few digits in the saved text could round the largest float up past the range, or shift
    // the smallest subnormal to another value, so these comparisons are exact.
    store->SetFloat("best_score", std::numeric_limits<float>::denorm_min(), "tiny");
    for (int i = 0; i < 2; ++i) store = Relaunch(*store);
    EXPECT_EQ(store->GetFloat("best_score", 0.f), largest);
    EXPECT_EQ(store->GetFloat("best_score", 0.f, "negative"), -largest);
    EXPECT_EQ(store->GetFloat("best_score", 0.f, "tiny"), std::numeric_limits<float>::denorm_min());
}

TEST_F(SaveDataManagerTest, EveryValueKindRoundTripsThroughTheDevice) {
    // Covers what JSON text must escape or pass through: quotes, backslashes, control characters,
    // and UTF-8 sequences of two, three and four bytes. A C++ hex escape takes in as many hex
    // digits as follow it, so keep a non-hex character or another escape after each one when
    // editing.
    const std::string tricky = "say \"hi\" \\ / \b\f\n\r\t \x01\x1f\x7f caf\xc3\xa9 \xe6\xbc\xa2\xe5\xad\x97 \xf0\x9f\x98\x80";
    // The last element looks like a JSON array and must still come back as one plain string, and
    // the empty element must not be dropped.
    const std::vector<std::string> list = {tricky, "", "[\"not a list\"]"};
    const std::map<std::string, int> dictionary = {{"b", 2}, {tricky, -1}};
    auto store = Launch();
    store->SetInt("current_level", -7);
    // The magnitude is 2^53 + 1, the first integer a double cannot hold. Passing through a double
    // would return -9007199254740992.
    store->SetLong("simple_bank_money", -9007199254740993);
    store->SetFloat("best_score", -1234.5678f);
    store->SetBool("haptic_enabled", false);
    store->SetBool("MUSIC_ENABLED", true);
    store->SetString("current_cosmetic", tricky);
    store->SetString("current_cosmetic", "", "empty");
    store->SetList("unlocked_items", list);
    store->SetList("skipped_items", std::vector<int>{3, -1, 2147483647});
    store->SetDictionary("upgrade_manager_upgrade", dictionary);
    store = Relaunch(*store);

    EXPECT_EQ(store->GetInt("current_level", 0), -7);
    EXPECT_EQ(store->GetLong("simple_bank_money", 0), -9007199254740993);
    EXPECT_EQ(store->GetFloat("best_score", 0.f), -1234.5678f);
    EXPECT_EQ(store->GetBool("haptic_enabled", true), false);
    EXPECT_EQ(store->GetBool("MUSIC_ENABLED", false), true);
    EXPECT_EQ(store->GetString("current_cosmetic", "x"), tricky);
    // A stored empty string counts as a value, so the default x is not used.
    EXPECT_EQ(store->GetString("current_cosmetic", "x", "empty"), "");
    EXPECT_EQ(store->GetList<std::string>("unlocked_items"), list);
    EXPECT_EQ(store->GetList<int>("skipped_items"), (std::vector<int>{3, -1, 2147483647}));
    EXPECT_EQ((store->GetDictionary<std::string, int>("upgrade_manager_upgrade")), dictionary);
    // A list is kept as a string value holding a JSON object, so GetString on the same key exposes
    // the wrapper. Dumping tricky through the JSON library builds the expected escaping, and the
    // comparison also fixes element order and spacing.
    EXPECT_EQ(store->GetString("unlocked_items", ""), R"({"savedList":[)" + nlohmann::json(tricky).dump() + R"(,"","[\"not a list\"]"]})");
}

TEST_F(SaveDataManagerTest, WrongKindReadsTheDefaultWithAnError) {
    auto store = Launch();
    store->SetString("current_cosmetic", "hat");
    store->SetFloat("best_score", 2.5f);
    store->SetString("unlocked_items", "not a holder");
    LogCapture log;
    EXPECT_EQ(store->GetInt("current_cosmetic", 4), 4);
    // The float 2.5 is not truncated to 2; a kind mismatch gives the default even between numeric
    // kinds.
    EXPECT_EQ(store->GetInt("best_score", 4), 4);
    EXPECT_EQ(store->GetBool("best_score", true), true);
    EXPECT_EQ(store->GetList<int>("unlocked_items", {1}), std::vector<int>{1});
    EXPECT_EQ(store->GetList<int>("current_cosmetic", {1}, "absent"), std::vector<int>{1});
    // Five reads return their default but four log an error: the list read with the sub key absent
    // finds no value, and a missing key is not an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

TEST_F(SaveDataManagerTest, DeleteKeyMarksTheBucketOnlyWhenSomethingWasRemoved) {
    auto store = Launch();
    store->SetInt("current_xp", 1, "A");
    // Saving first clears the flag set by SetInt, so a flag seen later can come only from a
    // deletion.
    store->Save();
    // The value lives under current_xpA, so deleting plain current_xp removes nothing and must
    // leave the bucket unmarked.
    store->DeleteKey("current_xp");
    store->DeleteKey("not_declared");
    EXPECT_FALSE(AnyBucketChanged(*store));
    store->DeleteKey("current_xp", "A");
    EXPECT_TRUE(store->GetBucket(GAMEPLAY)->IsChanged());
    // The deletion has to reach the saved text too; if the bucket were left unmarked, the old
    // value would return here.
    store = Relaunch(*store);
    EXPECT_FALSE(store->HasKey("current_xp", "A"));
}

}  // namespace
