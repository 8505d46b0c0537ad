/*
 * Calls the static Tamsel facade on freshly started services and checks what arrives one layer
 * down: values in the store and in the settings file, callbacks, calls noted by a recording audio
 * service, and analytics lines caught by the fixture's sink. Game time moves only through Frames,
 * in steps of 0.1 s. RelaunchWithoutSaving drops everything in memory, so a value that can still
 * be read afterwards came from disk, and a test must call Save first to keep it.
 */
#include "ServicesFixture.h"

#include "engine/base/Log.h"
#include "services/Tamsel.h"

using Ink::LogCapture;
using Ink::LogLevel;
using TamCore::Canopy;
using TamGameplay::Tamsel;
using TamCore::SaveData::SaveValue;

namespace {

constexpr const char* GAMEPLAY = "BUCKET_GAMEPLAYSUBMODULE";
constexpr const char* MONEY = "simple_bank_money";

class TamselTest : public InkTest::ServicesFixture {};

// Records what the facade passes down, to show the documented defaults arrive unchanged.
class RecordingAudio : public TamCore::IAudioService {
public:
    std::vector<std::string> calls;
    // The words force and loop are added only when their flag is true, so an expected text without
    // loop also asserts that looping was off. std::to_string prints six decimals, hence p1.000000
    // in the expectations. The finish callback is neither recorded nor run.
    void Play(const TamAudio::AudioClipReference* c, int channel, uint64_t delay, bool force, bool looping, Action,
              float pitch) override {
        calls.push_back("Play " + Name(c) + " ch" + std::to_string(channel) + " d" + std::to_string(delay) +
                        (force ? " force" : "") + (looping ? " loop" : "") + " p" + std::to_string(pitch));
    }
    void PlayOneShot(const TamAudio::AudioClipReference* c, int channel, float volume, float pitch) override {
        calls.push_back("OneShot " + Name(c) + " ch" + std::to_string(channel) + " v" + std::to_string(volume) + " p" +
                        std::to_string(pitch));
    }
    void Stop(int channel) override { calls.push_back("Stop ch" + std::to_string(channel)); }
    TamAudio::AudioChannel* GetChannel(int) override { return nullptr; }
    void SetChannelVolumeInTime(int channel, float volume, float time) override {
        calls.push_back("Volume ch" + std::to_string(channel) + " " + std::to_string(volume) + " in " +
                        std::to_string(time));
    }
    const TamAudio::AudioSoundList* GetAudioSoundList() const override { return &list; }
    bool GetSFXEnabled() const override { return true; }
    void SetSFXEnabled(bool) override {}
    bool GetMusicEnabled() const override { return true; }
    void SetMusicEnabled(bool) override {}
    static std::string Name(const TamAudio::AudioClipReference* c) { return c ? c->audioClip : "none"; }
    TamAudio::AudioSoundList list;
};

TEST_F(TamselTest, StorageForwardsWithTheStoreRules) {
    // A key that was never set counts from 0, so the first increment gives 1.
    EXPECT_EQ(Tamsel::IncrementAndSetInt("current_xp"), 1);
    EXPECT_EQ(Tamsel::IncrementAndSetInt("current_xp"), 2);
    // The last argument is the step: 2 + 5 = 7, where the calls above went up by 1.
    EXPECT_EQ(Tamsel::IncrementAndSetInt("current_xp", 0, "", 5), 7);

    Tamsel::SetInt("no_bucket_declares_this", 3);
    // A write to a key that no bucket declares is dropped, so the caller's default 7 comes back
    // and not the 3.
    EXPECT_EQ(Tamsel::GetInt("no_bucket_declares_this", 7), 7);

    // The third argument keeps separate values under one key. An empty one is the same as leaving
    // it out, as the last read shows.
    Tamsel::SetInt("best_score", 10, "A");
    Tamsel::SetInt("best_score", 20, "B");
    Tamsel::SetInt("best_score", 30, "");
    EXPECT_EQ(Tamsel::GetInt("best_score", 0, "A"), 10);
    EXPECT_EQ(Tamsel::GetInt("best_score", 0, "B"), 20);
    EXPECT_EQ(Tamsel::GetInt("best_score", 0), 30);

    Tamsel::SetLong(MONEY, 1'000'000'000'000'000);
    // The list is unsorted on purpose: reading back 3, 1, 2 shows that order survives the file.
    Tamsel::SetList<int>("unlocked_items", {3, 1, 2});
    Tamsel::SetDictionary<std::string, int>("upgrade_manager_upgrade", {{"speed", 2}});
    Tamsel::Save();
    RelaunchWithoutSaving();
    EXPECT_EQ(Tamsel::GetLong(MONEY, 0), 1'000'000'000'000'000);
    EXPECT_EQ(Tamsel::GetList<int>("unlocked_items"), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ((Tamsel::GetDictionary<std::string, int>("upgrade_manager_upgrade")),
              (std::map<std::string, int>{{"speed", 2}}));
    EXPECT_EQ(Tamsel::GetInt("current_xp"), 7);
}

TEST_F(TamselTest, SavesOnSaveOnPauseAndOnQuitButNotOnResume) {
    // Reads the file on disk, not the live store, so it changes only when something was really
    // saved. -1 stands for a missing key and cannot be mistaken for the amounts set below, which
    // are all positive.
    const auto stored = [&] {
        auto table = StoredTable(GAMEPLAY);
        auto it = table.find(MONEY);
        return it == table.end() ? -1 : it->second.AsInt();
    };
    Tamsel::SetInt(MONEY, 1);
    Ink::Engine::SetPaused(false);
    EXPECT_EQ(stored(), -1) << "resuming writes nothing";
    Ink::Engine::SetPaused(true);
    EXPECT_EQ(stored(), 1);

    Tamsel::SetInt(MONEY, 2);
    Tamsel::Save();
    EXPECT_EQ(stored(), 2);

    // The hook object comes back after an engine reset, so later pauses still save.
    Ink::Engine::Reset();
    Tamsel::SetInt(MONEY, 3);
    // The services were not started again after the engine reset, so this shows that the quit
    // still reaches the store that was already running.
    Ink::Engine::DeliverQuit();
    EXPECT_EQ(stored(), 3);
}

TEST_F(TamselTest, AdvertisingAndStoreEntryPointsSucceedAtOnce) {
    int success = 0, fail = 0, finished = 0;
    Tamsel::ShowRewardAd("shop", Ink::Callback<void()>::Lambda([&] { ++success; }),
                         Ink::Callback<void()>::Lambda([&] { ++fail; }));
    // The callback has run before ShowRewardAd returns; no frame has passed yet.
    EXPECT_EQ(success, 1);
    Tamsel::ShowInterstitialAd("level_end", Ink::Callback<void()>::Lambda([&] { ++finished; }));
    EXPECT_EQ(finished, 1);
    // An empty or omitted callback must be accepted. The frames that follow give a late failure
    // callback time to arrive before fail is checked.
    Tamsel::ShowRewardAd("shop", {});
    Tamsel::ShowInterstitialAd("level_end");
    Frames(3);
    EXPECT_EQ(fail, 0);
    EXPECT_TRUE(Tamsel::ShowIAPS());
    EXPECT_FALSE(Tamsel::TryToShowSpecialOfferAtLocation("start"));
    EXPECT_TRUE(Tamsel::CheckCanPlay());
    EXPECT_FALSE(Tamsel::IsInAirplaneMode());

    Tamsel::IncreaseRewardAdOfferedCount();
    Tamsel::IncreaseRewardAdOfferedCount();
    // GetOrJoinEvent hands back the event that is already open, so both calls above add to one
    // event: its count is 2 and only one event is open.
    auto* offered = Canopy::Analytics().GetOrJoinEvent<TamCore::Analytics::RewardAdOfferedSchema>();
    EXPECT_EQ(offered->OfferedCount, 2);
    EXPECT_EQ(Canopy::Analytics().OpenEventCount(), 1);
}

TEST_F(TamselTest, DelayedCallsRunOnTheSharedRunner) {
    int once = 0, repeated = 0;
    Tamsel::Invoke(Ink::Callback<void()>::Lambda([&] { ++once; }), 0.5f);
    // First run after 0.2 s, then every 0.3 s, three times in all: at 0.2, 0.5 and 0.8 s. The
    // checks stand at 0.4 and 0.6 s, clear of the moment at 0.5 s where the rounding of added 0.1
    // steps could matter. The 20 further frames leave room for a fourth run, which must not come.
    Tamsel::InvokeRepeating(Ink::Callback<void()>::Lambda([&] { ++repeated; }), 0.2f, 0.3f, 3);
    Frames(4);  // 0.4 s
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeated, 1);
    Frames(2);  // 0.6 s
    EXPECT_EQ(once, 1);
    Frames(20);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
}

TEST_F(TamselTest, SoundAndHapticsForwardTheDocumentedDefaults) {
    RecordingAudio audio;
    Canopy::Audio().SetService(&audio);
    TamAudio::AudioClipReference click{"ButtonPositive", 1.f};
    Tamsel::PlaySFX(&click);
    Tamsel::PlayMusic(&click);
    Tamsel::StopSFX();
    Tamsel::PlayOneShotSFX(&click);
    Tamsel::SetChannelVolume(1, 0.5f);
    Tamsel::SetChannelVolumeInTime(2, 0.25f, 2.f);
    // Effects go to channel 2 and music to channel 1, both forced and at pitch 1. SetChannelVolume
    // arrives as the timed call with a time of 0.
    EXPECT_EQ(audio.calls, (std::vector<std::string>{
                               "Play ButtonPositive ch2 d0 force p1.000000",
                               "Play ButtonPositive ch1 d0 force p1.000000",
                               "Stop ch2",
                               "OneShot ButtonPositive ch2 v1.000000 p1.000000",
                               "Volume ch1 0.500000 in 0.000000",
                               "Volume ch2 0.250000 in 2.000000",
                           }));

    audio.calls.clear();
    LogCapture capture;
    // An empty list plays nothing and logs one warning.
    Tamsel::PlayRandomOneShotSFX({});
    EXPECT_TRUE(audio.calls.empty());
    EXPECT_EQ(capture.Count(LogLevel::Warning, "empty"), 1);
    const TamAudio::AudioClipReference clips[] = {{"A", 1.f}, {"B", 1.f}, {"C", 1.f}};
    // With even, independent picks, the chance that a given clip is missed in 60 draws is
    // (2/3)^60, about 3 in 100 billion, so the test can demand all three.
    for (int i = 0; i < 60; ++i) Tamsel::PlayRandomOneShotSFX(clips, 0.5f);
    for (const char* name : {"A", "B", "C"})
        EXPECT_NE(std::find(audio.calls.begin(), audio.calls.end(),
                            std::string("OneShot ") + name + " ch2 v0.500000 p1.000000"),
                  audio.calls.end())
            << name;
    // The service is a local object, so its address must be withdrawn before the test returns. The
    // checks in this test are all EXPECT, which do not return early, so this line is reached even
    // after a failure.
    Canopy::Audio().SetService(nullptr);

    // The stand-in answers until the haptics manager installs itself; a burst still completes.
    int done = 0;
    Tamsel::TriggerHapticsBurst(15, 0.1f, Tamsel::HapticType::MEDIUM, false,
                                Ink::Callback<void()>::Lambda([&] { ++done; }));
    // The callback comes within the call, with no frame in between, although haptics are reported
    // as unsupported.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Canopy::Haptics().GetSupported());
}

TEST_F(TamselTest, ProgressStoreReportsTheStagePlayedAndRaisesLevelCompleted) {
    auto& game = Canopy::GameCore();
    int completed = 0;
    game.LevelCompleted() += Ink::Callback<void()>::Lambda([&] { ++completed; });
    game.OverrideStage(1);
    // Stage 1 moves on to 2, which is short of the 3 stages, so the level is not complete. The
    // next call goes from 2 to 3, completes the level, and sets level 1 and stage 0.
    EXPECT_FALSE(game.CompleteStage(3, -1, 0));
    EXPECT_EQ(game.GetCurrentStage(), 2);
    EXPECT_TRUE(game.CompleteStage(3));
    EXPECT_EQ(game.GetCurrentLevel(), 1);
    EXPECT_EQ(game.GetCurrentStage(), 0);
    EXPECT_EQ(completed, 1);
    game.FailStage();
    game.StartStage(4);

    // One row for each call above, in order; state 1 is a completed stage, 2 a failed one and 0 a
    // started one. The first row reports stage 0 because the call passed it, though the current
    // stage was 1. The second reports 2, the stage just played, and still level 0, since the
    // report describes the position before the advance.
    const struct { int level, stage, state; } expected[] = {{0, 0, 1}, {0, 2, 1}, {1, 0, 2}, {1, 4, 0}};
    // ASSERT rather than EXPECT, because the loop below indexes lines by the size of expected.
    ASSERT_EQ(m_sink.lines.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto& line = m_sink.lines[i];
        EXPECT_EQ(line["event"], "game_level_progress");
        EXPECT_EQ(line["params"]["int_0"], expected[i].level);
        EXPECT_EQ(line["params"]["int_1"], expected[i].stage);
        EXPECT_EQ(line["params"]["int_2"], expected[i].state);
    }
    Tamsel::Save();
    RelaunchWithoutSaving();
    EXPECT_EQ(Canopy::GameCore().GetCurrentLevel(), 1);
}

}  // namespace
