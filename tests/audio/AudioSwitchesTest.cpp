/*
 * Checks the music and effects switches from the stored value through the mixer snapshot to the
 * level heard, and also the menu music and the list of named sounds. Switch values reach the audio
 * in two ways: read from the store when audio starts, or set through Canopy::Audio while it runs.
 * The tests compare the active snapshot, the stored keys and the reported event lines against
 * tables.
 */
#include "AudioFixture.h"

#include "audio/AudioMixerLayout.h"
#include "audio/ProjectAudioChannels.h"
#include "services/Canopy.h"

namespace {

using InkTest::AudioFixture;
using TamAudio::AudioMixerLayout;
using TamCore::Canopy;
using TamCore::SaveData::StudioBuckets;

class AudioSwitchesTest : public AudioFixture {
protected:
    bool Stored(const char* key) { return Canopy::Core().GetBool(key, false); }
    // Used together with Stored to prove that a key exists. A missing key would give false there
    // and true here, so both can match the expected value only if it was really stored.
    bool StoredOrTrue(const char* key) { return Canopy::Core().GetBool(key, true); }
    // A negative index means that no snapshot is active, and FindSnapshot must not be compared
    // with it.
    std::string ActiveSnapshot() { return Mixer().ActiveSnapshot() < 0 ? "" : SnapshotName(Mixer().ActiveSnapshot()); }
    std::string SnapshotName(int index) {
        // The mixer looks snapshots up by name only, so the name for an index is found by trying
        // each known one.
        for (const char* name : {AudioMixerLayout::SNAPSHOT_ALL, AudioMixerLayout::SNAPSHOT_NONE,
                                 AudioMixerLayout::SNAPSHOT_MUSIC, AudioMixerLayout::SNAPSHOT_SFX})
            if (Mixer().FindSnapshot(name) == index) return name;
        return "?";
    }
    // Level of one constant clip played on the channel, once the group gains have settled.
    float Heard(int channel) {
        TamAudio::AudioClipReference tone = Ref("Tone1s");
        // Forced and looping, so the tone takes the channel and cannot run out while the gains
        // settle.
        Audio().Play(&tone, channel, 0, true, true, {}, 1.f);
        const float peak = Ink::AudioTest::SettledPeak(Mixer());
        Audio().Stop(channel);
        // The result is dropped on purpose. The call runs the mixer on after the stop, so nothing
        // of this tone is left for the next measurement.
        Ink::AudioTest::SettledPeak(Mixer());
        return peak;
    }
};

TEST_F(AudioSwitchesTest, StoredSwitchesChooseTheSnapshotAtStart) {
    struct Case { bool music, sfx; const char* snapshot; };
    const Case cases[] = {
        {true, true, AudioMixerLayout::SNAPSHOT_ALL},
        {true, false, AudioMixerLayout::SNAPSHOT_MUSIC},
        {false, true, AudioMixerLayout::SNAPSHOT_SFX},
        {false, false, AudioMixerLayout::SNAPSHOT_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.snapshot);
        Canopy::Core().SetBool(StudioBuckets::MUSIC_ENABLED_KEY, c.music);
        Canopy::Core().SetBool(StudioBuckets::SFX_ENABLED_KEY, c.sfx);
        // The switches are read at start, so they must be stored before this restart.
        RestartAudio();
        EXPECT_EQ(Canopy::Audio().MusicEnabled(), c.music);
        EXPECT_EQ(Canopy::Audio().SFXEnabled(), c.sfx);
        EXPECT_EQ(ActiveSnapshot(), c.snapshot);
        // The tone's level is 0.5, so 0.4 separates an open group from a muted one.
        EXPECT_EQ(Heard(TamAudio::AudioManager::CHANNEL_MUSIC) > 0.4f, c.music);
        EXPECT_EQ(Heard(TamAudio::AudioManager::CHANNEL_SFX) > 0.4f, c.sfx);
        EXPECT_EQ(Heard(ProjectAudioChannels::CHANNEL_EXAMPLE) > 0.4f, c.sfx) << "project channels follow the effects switch";
    }
}

TEST_F(AudioSwitchesTest, EachToggleStoresBothSwitchesAndReportsIt) {
    struct Step { const char* what; bool music; bool value; const char* snapshot; const char* system; };
    // In each step, music tells which switch is changed and value its new state. The steps build
    // on each other: from both on, music off leaves SFX, effects off leaves NONE, music on gives
    // MUSIC, and effects on gives ALL.
    const Step steps[] = {
        {"music off", true, false, AudioMixerLayout::SNAPSHOT_SFX, "Audio Music"},
        {"effects off", false, false, AudioMixerLayout::SNAPSHOT_NONE, "Audio SFX"},
        {"music on", true, true, AudioMixerLayout::SNAPSHOT_MUSIC, "Audio Music"},
        {"effects on", false, true, AudioMixerLayout::SNAPSHOT_ALL, "Audio SFX"},
    };
    // The expected state of both switches, carried from step to step. Both keys are checked each
    // time, so the first step must store the effects switch as well, although only music changed.
    bool music = true, sfx = true;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Cleared so that the single line expected below belongs to this toggle alone.
        m_sink.lines.clear();
        (s.music ? music : sfx) = s.value;
        if (s.music)
            Canopy::Audio().SetMusicEnabled(s.value);
        else
            Canopy::Audio().SetSFXEnabled(s.value);
        EXPECT_EQ(ActiveSnapshot(), s.snapshot);
        EXPECT_EQ(Stored(StudioBuckets::MUSIC_ENABLED_KEY), music);
        EXPECT_EQ(StoredOrTrue(StudioBuckets::MUSIC_ENABLED_KEY), music);
        EXPECT_EQ(Stored(StudioBuckets::SFX_ENABLED_KEY), sfx);
        EXPECT_EQ(StoredOrTrue(StudioBuckets::SFX_ENABLED_KEY), sfx);
        // Must stop the test on failure, since the next checks read lines[0].
        ASSERT_EQ(m_sink.lines.size(), 1u);
        EXPECT_EQ(m_sink.lines[0]["params"]["system"], s.system);
        EXPECT_EQ(m_sink.lines[0]["params"]["action"], "TOGGLED");
        EXPECT_EQ(m_sink.lines[0]["params"]["value"], s.value ? 1 : 0);
    }
    RestartAudio();
    EXPECT_TRUE(Canopy::Audio().MusicEnabled());
    EXPECT_TRUE(Canopy::Audio().SFXEnabled());
}

TEST_F(AudioSwitchesTest, StartLoopsTheMenuMusic) {
    TamCore::StudioAudio::Stop();
    TamCore::StudioAudio::Start({.openDevice = false, .preloadClips = false, .menuMusic = true, .haptics = nullptr});
    // 20 frames of 0.25 s make the 5 s named below.
    Frames(20, DT);
    TamAudio::AudioSource& music = Source(TamAudio::AudioManager::CHANNEL_MUSIC);
    EXPECT_TRUE(music.isPlaying()) << "still playing after 5 s: it loops";
    EXPECT_EQ(music.clip(), TamAudio::AudioClipBank::Find(Canopy::Audio().AudioSoundList()->MusicMenu.audioClip));
    EXPECT_TRUE(music.loop());
}

TEST_F(AudioSwitchesTest, SoundListNamesAGeneratedClipForEveryField) {
    const TamAudio::AudioSoundList* list = Canopy::Audio().AudioSoundList();
    // Kept by hand: a field added to AudioSoundList is checked only once it is listed here too.
    const TamAudio::AudioClipReference* fields[] = {
        &list->Example, &list->ButtonPositive, &list->ButtonNegative, &list->AutoButton, &list->MusicMain,
        &list->MusicMenu, &list->UpgradeButton, &list->Talk, &list->NewRecord, &list->PrizeBoxCoins,
        &list->PrizeBoxTopReward, &list->PrizeBoxKeyUnlocked, &list->ProgressRewardTargetHit,
        &list->CoinWidgetTallyUp, &list->CoinWidgetTallyDown};
    for (const TamAudio::AudioClipReference* f : fields) {
        SCOPED_TRACE(f->audioClip);
        // The fixture starts audio with preloadClips off, so Find has to deliver these clips
        // without that step.
        Ink::AudioClipPtr clip = TamAudio::AudioClipBank::Find(f->audioClip);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->LengthSeconds(), 0.02);
        EXPECT_GT(f->volume, 0.f);
    }
}

}  // namespace
