/*
 * Plays clips of constant level through Tamsel and AudioManager and checks what each channel does
 * over game time: who holds the channel, how volume fades and pauses run, and when end callbacks
 * come. The tests start a play, step frames with Seconds, then read the channel's source or the
 * mixer's peak. End callbacks write the game time into vectors owned by the test, so both their
 * number and their moment can be checked.
 */
#include "AudioFixture.h"

#include <vector>

#include "engine/core/Time.h"
#include "services/Canopy.h"
#include "services/Tamsel.h"

namespace {

using InkTest::AudioFixture;
using TamAudio::AudioManager;
using TamCore::Canopy;
using TamGameplay::Tamsel;

class AudioChannelTest : public AudioFixture {
protected:
    // An end callback that notes the game time of each call.
    Tamsel::Action Note(std::vector<float>& calls) {
        // The lambda keeps a reference to calls, so the vector must outlive every play that could
        // still run the callback.
        return Tamsel::Action::Lambda([&calls] { calls.push_back(Ink::Time::time()); });
    }
    // Adding 0.5 rounds to the nearest whole frame instead of cutting off: 0.5 s at DT 0.25 gives
    // 2.5, which becomes 2 frames.
    void Seconds(float s) { Frames(static_cast<int>(s / DT + 0.5f), DT); }
};

TEST_F(AudioChannelTest, ABusyChannelWithoutForceKeepsItsClip) {
    const auto first = Ref("Tone2s");
    const auto second = Ref("Tone1s");
    std::vector<float> firstEnd, secondEnd;
    Tamsel::PlaySFX(&first, 0, true, false, Note(firstEnd));
    Seconds(0.5f);
    // The third argument is force. It is false and the channel is busy, so this play is dropped
    // together with its callback.
    Tamsel::PlaySFX(&second, 0, false, false, Note(secondEnd));
    Seconds(0.5f);
    EXPECT_EQ(Source(AudioManager::CHANNEL_SFX).clip()->LengthSeconds(), 2.0);
    EXPECT_TRUE(Source(AudioManager::CHANNEL_SFX).isPlaying());
    EXPECT_NEAR(Source(AudioManager::CHANNEL_SFX).time(), 1.f, 1e-3f);
    // The first clip is 1 s into its 2 s here, so these 2 s carry the test past its end and its
    // callback has had time to run.
    Seconds(2.f);
    EXPECT_EQ(firstEnd.size(), 1u) << "the dropped play leaves the playing clip's callback in place";
    EXPECT_TRUE(secondEnd.empty());

    // The channel is free again by now, so this play needs no force.
    Tamsel::PlaySFX(&first);
    Seconds(0.5f);
    Tamsel::PlaySFX(&second, 0, true);
    EXPECT_EQ(Source(AudioManager::CHANNEL_SFX).clip()->LengthSeconds(), 1.0) << "force takes the channel over";
}

TEST_F(AudioChannelTest, OneShotsOverlapThePlayingClip) {
    const auto music = Ref("Tone2s");
    const auto shot = Ref("Tone1s", 0.5f);
    Tamsel::PlayMusic(&music, 0, true, true);
    Frame();
    Tamsel::PlayOneShotSFX(&shot, 1.f, AudioManager::CHANNEL_MUSIC);
    Tamsel::PlayOneShotSFX(&shot, 1.f, AudioManager::CHANNEL_MUSIC);
    EXPECT_TRUE(Source(AudioManager::CHANNEL_MUSIC).isPlaying());
    // Constant levels simply add up. The clip gives 0.5, and each one-shot gives 0.5 times its
    // volume 0.5, so 0.25; the total is 1.0.
    EXPECT_NEAR(Ink::AudioTest::SettledPeak(Mixer()), 0.5f + 2 * 0.25f, 1e-5f) << "clip and both one-shots sound";
    EXPECT_EQ(Source(AudioManager::CHANNEL_MUSIC).clip()->LengthSeconds(), 2.0);
}

TEST_F(AudioChannelTest, VolumeInTimeIsLinearAndEndsExactly) {
    struct Case { float time; std::vector<float> atEachSecond; };
    // Going from 1 to 0.5 in 2 s passes 0.75 after one second. The last value in each row is read
    // after the change is over and shows that the volume stays put.
    const Case cases[] = {
        {2.f, {0.75f, 0.5f, 0.5f}},
        {0.f, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const auto tone = Ref("Tone2s");
        // The clip loops, so the source is still playing in the third second although the tone
        // lasts only 2 s.
        Tamsel::PlaySFX(&tone, 0, true, true);
        // The first case leaves the source at 0.5. A new play must bring it back to the clip's own
        // volume, or the second case would start from the wrong level.
        ASSERT_FLOAT_EQ(Source(AudioManager::CHANNEL_SFX).volume(), 1.f);
        Tamsel::SetChannelVolumeInTime(AudioManager::CHANNEL_SFX, 0.5f, c.time);
        if (c.time == 0.f) {
            EXPECT_FLOAT_EQ(Source(AudioManager::CHANNEL_SFX).volume(), 0.5f) << "at once";
        }
        for (float expected : c.atEachSecond) {
            Seconds(1.f);
            EXPECT_FLOAT_EQ(Source(AudioManager::CHANNEL_SFX).volume(), expected);
        }
    }
}

TEST_F(AudioChannelTest, ANewVolumeChangeReplacesARunningFade) {
    const auto tone = Ref("Tone2s");
    Tamsel::PlaySFX(&tone, 0, true, true);
    Tamsel::SetChannelVolumeInTime(AudioManager::CHANNEL_SFX, 0.f, 2.f);
    Seconds(1.f);
    Tamsel::SetChannelVolume(AudioManager::CHANNEL_SFX, 1.f);
    // Runs past the moment when the replaced fade would have ended. If it were still active, it
    // would have pulled the volume down to 0 by now.
    Seconds(2.f);
    EXPECT_FLOAT_EQ(Source(AudioManager::CHANNEL_SFX).volume(), 1.f);
}

TEST_F(AudioChannelTest, PauseFadesOutThenHoldsAndUnpauseFadesBack) {
    const auto tone = Ref("Tone2s", 0.8f);
    Tamsel::PlayMusic(&tone, 0, true, true);
    TamAudio::AudioSource& source = Source(AudioManager::CHANNEL_MUSIC);
    Audio().PauseChannel(AudioManager::CHANNEL_MUSIC, 1.f);
    // The paused flag turns on at the call, while the source itself plays on until the fade
    // reaches 0. Code that needs to know whether sound has stopped has to ask the source.
    EXPECT_TRUE(Audio().GetChannel(AudioManager::CHANNEL_MUSIC)->GetChannelPaused());
    Seconds(0.5f);
    // Half of the 1 s fade is over, so half of 0.8 is left.
    EXPECT_NEAR(source.volume(), 0.4f, 1e-5f);
    EXPECT_TRUE(source.isPlaying());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(source.volume(), 0.f);
    EXPECT_TRUE(source.isPaused());
    const float heldAt = source.time();
    Seconds(1.f);
    EXPECT_FLOAT_EQ(source.time(), heldAt) << "held while paused";

    Audio().UnpauseChannel(AudioManager::CHANNEL_MUSIC, 1.f);
    // The flag clears and the source runs again at once; only the volume takes the full second to
    // return.
    EXPECT_FALSE(Audio().GetChannel(AudioManager::CHANNEL_MUSIC)->GetChannelPaused());
    EXPECT_TRUE(source.isPlaying());
    Seconds(0.5f);
    EXPECT_NEAR(source.volume(), 0.4f, 1e-5f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(source.volume(), 0.8f) << "back to the volume before the pause";
    EXPECT_GT(source.time(), heldAt);
}

// Unpause stops a running pause fade and gives back the volume from before the pause.
TEST_F(AudioChannelTest, UnpauseAlwaysRestoresThePrePauseVolume) {
    struct Case { const char* what; float pause; float pauseFor; float unpause; };
    // pause and unpause are fade times, and pauseFor is the wait between the two calls. In the two
    // "during the fade" rows the volume has dropped to 0.4 when the unpause comes, so restoring
    // the current volume instead of the earlier 0.8 would fail.
    const Case cases[] = {
        {"at once, after a finished fade", 1.f, 1.5f, 0.f},
        {"at once, during the fade", 1.f, 0.5f, 0.f},
        {"faded, during the fade", 1.f, 0.5f, 1.f},
        {"faded, after a pause at once", 0.f, 0.5f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto tone = Ref("Tone2s", 0.8f);
        Tamsel::PlayMusic(&tone, 0, true, true);
        TamAudio::AudioSource& source = Source(AudioManager::CHANNEL_MUSIC);
        Audio().PauseChannel(AudioManager::CHANNEL_MUSIC, c.pause);
        Seconds(c.pauseFor);
        Audio().UnpauseChannel(AudioManager::CHANNEL_MUSIC, c.unpause);
        // Long enough for the 1 s unpause fade to finish, and for a pause fade that was not
        // stopped to drag the volume down to 0.
        Seconds(2.f);
        EXPECT_TRUE(source.isPlaying());
        EXPECT_FLOAT_EQ(source.volume(), 0.8f);
    }
}

// Each play owns its end callback: a later play or a stop cancels it.
TEST_F(AudioChannelTest, EndCallbacksBelongToTheirPlay) {
    const auto longTone = Ref("Tone2s");
    const auto shortTone = Ref("Tone1s");
    struct Case { const char* what; const TamAudio::AudioClipReference* first; const TamAudio::AudioClipReference* then;
                  float length; };
    // The second row catches a callback left on the old clip's schedule: the short tone would have
    // ended 0.5 s after the replacement, well before the long one does at 2 s.
    const Case cases[] = {
        {"long replaced by short", &longTone, &shortTone, 1.f},
        {"short replaced by long", &shortTone, &longTone, 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> first, second;
        Tamsel::PlaySFX(c.first, 0, true, false, Note(first));
        Seconds(0.5f);
        const float replayedAt = Ink::Time::time();
        Tamsel::PlaySFX(c.then, 0, true, false, Note(second));
        Seconds(3.f);
        EXPECT_TRUE(first.empty()) << "the replaced play's callback never runs";
        ASSERT_EQ(second.size(), 1u);
        // Callbacks come on frames, which lie DT apart, so a tolerance of half a frame accepts
        // just one frame.
        EXPECT_NEAR(second[0], replayedAt + c.length, DT / 2) << "at the new clip's end";
    }

    std::vector<float> stopped;
    Tamsel::PlaySFX(&shortTone, 0, true, false, Note(stopped));
    Seconds(0.5f);
    Tamsel::StopSFX();
    // The tone had 0.5 s left, so a callback that survived the stop would have run within this
    // time.
    Seconds(2.f);
    EXPECT_TRUE(stopped.empty());
    EXPECT_FALSE(Source(AudioManager::CHANNEL_SFX).isPlaying());

    std::vector<float> kept;
    Tamsel::PlaySFX(&shortTone, 0, true, false, Note(kept));
    std::vector<float> dropped;
    Tamsel::PlaySFX(&longTone, 0, false, false, Note(dropped));
    Seconds(2.f);
    EXPECT_EQ(kept.size(), 1u) << "a play dropped on a busy channel cancels nothing";
    EXPECT_TRUE(dropped.empty());
}

TEST_F(AudioChannelTest, EndCallbackComesWhenTheClipStopsSounding) {
    struct Case { uint64_t delayMs; float pitch; float endsAfter; };
    // The delay adds to the length, and the pitch divides it: 500 ms plus 1 s ends at 1.5 s, and
    // pitch 2 plays the 1 s tone in 0.5 s.
    const Case cases[] = {{0, 1.f, 1.f}, {0, 2.f, 0.5f}, {500, 1.f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delayMs << " pitch " << c.pitch);
        const auto tone = Ref("Tone1s");
        std::vector<float> ends;
        const float startedAt = Ink::Time::time();
        Tamsel::PlaySFX(&tone, c.delayMs, true, false, Note(ends), AudioManager::CHANNEL_SFX, c.pitch);
        Seconds(2.f);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_NEAR(ends[0] - startedAt, c.endsAfter, DT / 2);
    }
}

TEST_F(AudioChannelTest, CallbackCanStartTheNextPlay) {
    const auto tone = Ref("Tone1s");
    std::vector<float> ends;
    // The action refers to itself, so again, ends and tone must all stay alive until the last play
    // has ended. The end time is noted before the size is tested, so the first and second ends
    // each start another play and the third stops the chain.
    Tamsel::Action again = Tamsel::Action::Lambda([&] {
        ends.push_back(Ink::Time::time());
        if (ends.size() < 3) Tamsel::PlaySFX(&tone, 0, true, false, again);
    });
    Tamsel::PlaySFX(&tone, 0, true, false, again);
    // Three plays of 1 s take 3 s; the rest of the time would reveal a fourth.
    Seconds(5.f);
    EXPECT_EQ(ends.size(), 3u);
}

// Plays without a channel go through the effects group, so the effects switch silences them.
TEST_F(AudioChannelTest, FallbackSoundFollowsTheEffectsSwitch) {
    struct Case { int channel; bool sfx; float heard; };
    const Case cases[] = {
        {AudioManager::CHANNEL_ONESHOT, true, 0.5f},
        {AudioManager::CHANNEL_ONESHOT, false, 0.f},
        {99, false, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << " effects " << c.sfx);
        Canopy::Audio().SetSFXEnabled(c.sfx);
        const auto tone = Ref("Tone1s", 0.3f);
        Tamsel::PlaySFX(&tone, 0, true, false, {}, c.channel);
        // The tone's level is 0.5. If the clip volume 0.3 were applied, the peak would be 0.15.
        EXPECT_NEAR(Ink::AudioTest::SettledPeak(Mixer()), c.heard, 1e-5f) << "full volume, clip volume not applied";
        Tamsel::PlayOneShotSFX(&tone, 1.f, c.channel);
        Seconds(2.f);
        EXPECT_EQ(Mixer().ActiveVoiceCount(), 0) << "played once";
    }
}

TEST_F(AudioChannelTest, NothingToPlayDoesNothing) {
    Ink::LogCapture log;
    const auto none = Ref("");
    const auto unknown = Ref("NoSuchClip");
    Tamsel::PlaySFX(nullptr);
    Tamsel::PlaySFX(&none);
    Tamsel::PlayOneShotSFX(&none);
    Tamsel::PlaySFX(&unknown);
    // The repeat is deliberate: two plays of the same unknown name must leave a single warning in
    // the log.
    Tamsel::PlaySFX(&unknown);
    EXPECT_EQ(Mixer().ActiveVoiceCount(), 0);
    EXPECT_EQ(log.Count(Ink::LogLevel::Warning, "NoSuchClip"), 1);
}

}  // namespace
