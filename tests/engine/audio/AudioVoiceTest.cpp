/*
 * Plays constant-level clips on an AudioMixer and checks both what the mixer reports about a voice
 * and what it renders. Update moves time forward by seconds, while Mix and SettledPeak pull
 * rendered frames. Because the clips are constant, a measured peak is the sum of level times gain
 * over the sounding voices, wherever each one stands in its clip. Every test builds its own mixer,
 * so no slot, source or volume carries over.
 */
#include "AudioTestClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace Ink {
namespace {

using namespace AudioTest;

TEST(AudioVoiceTest, OneShotEndsAndLoopWraps) {
    // The two updates add up to 1.25 s on a 1 s clip: the loop wraps to 0.25 s, while the finished
    // one-shot reports time 0.
    struct Case { bool loop; bool playingAfter; float timeAfter; };
    for (const Case c : {Case{false, false, 0.f}, Case{true, true, 0.25f}}) {
        SCOPED_TRACE(c.loop ? "loop" : "one-shot");
        AudioMixer mixer;
        auto clip = Dc(0.5f, 1.0);
        const VoiceId voice = mixer.Play({.clip = clip, .loop = c.loop});
        mixer.Update(0.5f);
        EXPECT_TRUE(mixer.IsPlaying(voice));
        mixer.Update(0.75f);
        EXPECT_EQ(mixer.IsPlaying(voice), c.playingAfter);
        EXPECT_NEAR(mixer.GetTime(voice), c.timeAfter, 1e-4f);
        EXPECT_EQ(mixer.ActiveVoiceCount(), c.loop ? 1 : 0);
        // The local pointer is one owner and a live voice the second, so 2 also shows that the
        // mixer keeps a single reference.
        EXPECT_EQ(clip.use_count(), c.loop ? 2 : 1) << "a finished voice must release its clip";
    }
}

TEST(AudioVoiceTest, PitchAndSampleRateScaleTheConsumedLength) {
    // endsAt is the clip's one second divided by both pitches: 1 / (2 * 2) = 0.25 s in the last
    // case. A lower sample rate alone doesn't change it, since Dc makes fewer frames for the same
    // second.
    struct Case { const char* what; int rate; float voicePitch; float sourcePitch; float endsAt; };
    const Case cases[] = {
        {"pitch 2", AUDIO_SAMPLE_RATE, 2.f, 1.f, 0.5f},
        {"pitch 0.5", AUDIO_SAMPLE_RATE, 0.5f, 1.f, 2.f},
        {"24 kHz clip", 24000, 1.f, 1.f, 1.f},
        {"24 kHz clip at pitch 1.5", 24000, 1.5f, 1.f, 1.f / 1.5f},
        {"source pitch times voice pitch", AUDIO_SAMPLE_RATE, 2.f, 2.f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioMixer mixer;
        const SourceId source = mixer.CreateSource(GROUP_EFFECTS);
        mixer.SetPitch(source, c.sourcePitch);
        const VoiceId voice = mixer.Play({.clip = Dc(0.5f, 1.0, c.rate), .source = source, .pitch = c.voicePitch});
        mixer.Update(c.endsAt - 0.01f);
        EXPECT_TRUE(mixer.IsPlaying(voice));
        // GetTime counts seconds of the clip, not of the clock: at pitch 2, 0.49 s of updates
        // reads as 0.49 / 0.5 = 0.98 s.
        EXPECT_NEAR(mixer.GetTime(voice), (c.endsAt - 0.01f) / c.endsAt, 1e-3f);
        mixer.Update(0.02f);
        EXPECT_FALSE(mixer.IsPlaying(voice));
    }
}

TEST(AudioVoiceTest, PitchChangeMidwayMovesTheEnd) {
    AudioMixer mixer;
    const VoiceId voice = mixer.Play({.clip = Dc(0.5f, 1.0)});
    mixer.Update(0.5f);
    // Half a second of clip is left and now takes 0.25 s to play, so the next 0.24 s stops just
    // short of the end and 0.02 s more passes it.
    mixer.SetPitch(voice, 2.f);
    mixer.Update(0.24f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Update(0.02f);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(AudioVoiceTest, OneShotsOverlapOnOneSourceAndFollowIt) {
    AudioMixer mixer;
    const SourceId source = mixer.CreateSource(GROUP_EFFECTS);
    const auto clip = Dc(0.25f, 0.5);
    const VoiceId first = mixer.Play({.clip = clip, .source = source});
    EXPECT_NEAR(SettledPeak(mixer), 0.25f, 1e-6f);
    const VoiceId second = mixer.Play({.clip = clip, .source = source});
    EXPECT_NEAR(SettledPeak(mixer), 0.5f, 1e-6f);
    EXPECT_TRUE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));

    // Source volume scales both voices that already play: (0.25 + 0.25) * 0.5 = 0.25.
    mixer.SetVolume(source, 0.5f);
    EXPECT_NEAR(SettledPeak(mixer), 0.25f, 1e-6f);

    mixer.Stop(source);
    EXPECT_FALSE(mixer.IsPlaying(source));
    EXPECT_FALSE(mixer.IsPlaying(first));
    // SettledPeak mixes a block away first, so the fade of the stop is over before the exact zero
    // is measured and the voices are counted.
    EXPECT_EQ(SettledPeak(mixer), 0.f);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

TEST(AudioVoiceTest, PauseHoldsPositionAndResumeContinues) {
    for (const bool onSource : {false, true}) {
        SCOPED_TRACE(onSource ? "source" : "voice");
        AudioMixer mixer;
        const SourceId source = mixer.CreateSource();
        const VoiceId voice = mixer.Play({.clip = Dc(0.5f, 1.0), .source = source});
        mixer.Update(0.25f);
        // The voice is the only one on its source, so pausing either must make both report that
        // they are not playing.
        onSource ? mixer.Pause(source) : mixer.Pause(voice);
        EXPECT_FALSE(mixer.IsPlaying(voice));
        EXPECT_FALSE(mixer.IsPlaying(source));
        mixer.Update(0.5f);
        EXPECT_NEAR(mixer.GetTime(voice), 0.25f, 0.003f);  // plus at most one fade-out block
        EXPECT_EQ(Peak(Mix(mixer, 512)), 0.f);
        onSource ? mixer.Resume(source) : mixer.Resume(voice);
        EXPECT_TRUE(mixer.IsPlaying(voice));
        mixer.Update(0.25f);
        EXPECT_NEAR(mixer.GetTime(voice), 0.5f, 0.003f);
    }
}

TEST(AudioVoiceTest, StopAndPauseFadeOutWithoutAClick) {
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stop" : "pause");
        AudioMixer mixer;
        const VoiceId voice = mixer.Play({.clip = Dc(0.5f, 1.0)});
        // Lets the gain settle at the full 0.5, the level that the first step below is measured
        // from.
        Mix(mixer, 256);
        stop ? mixer.Stop(voice) : mixer.Pause(voice);
        EXPECT_FALSE(mixer.IsPlaying(voice)) << "the change shows at once, before the fade is heard";
        const auto out = Mix(mixer, 256);
        // Samples are interleaved stereo, so the same channel is two entries apart. A hard cut
        // would show a step of 0.5; staying under 0.01 takes a fade of more than 50 frames, which
        // must still reach zero within the 256 mixed here.
        float step = 0.5f - out[0];
        for (size_t i = 2; i < out.size(); i += 2) step = std::max(step, std::fabs(out[i] - out[i - 2]));
        EXPECT_LT(step, 0.01f);
        EXPECT_EQ(out[out.size() - 2], 0.f);
    }
}

TEST(AudioVoiceTest, StaleHandleNeverReachesTheSlotsNextVoice) {
    AudioMixer mixer;
    const auto clip = Dc(0.5f, 1.0);
    const VoiceId old = mixer.Play({.clip = clip});
    mixer.Stop(old);
    mixer.Update(0.01f);
    VoiceId reused;
    // Play need not hand out the freed slot next, so voices are stopped and replayed until the old
    // slot index comes round. The update between stop and play lets the stopped voice give its
    // slot back.
    for (int i = 0; i < 2 * AUDIO_MAX_VOICES && (!reused.IsValid() || reused.slot != old.slot); ++i) {
        if (reused.IsValid()) mixer.Stop(reused);
        mixer.Update(0.01f);
        reused = mixer.Play({.clip = clip});
    }
    ASSERT_TRUE(reused.IsValid());
    ASSERT_EQ(reused.slot, old.slot);
    // None of these calls may touch the new voice: it must still play, and at 0.5, although the
    // old handle asked for stop, pause and volume 0.
    mixer.Stop(old);
    mixer.Pause(old);
    mixer.SetVolume(old, 0.f);
    EXPECT_FALSE(mixer.IsPlaying(old));
    EXPECT_EQ(mixer.GetTime(old), 0.f);
    EXPECT_TRUE(mixer.IsPlaying(reused));
    EXPECT_NEAR(SettledPeak(mixer), 0.5f, 1e-6f);
}

TEST(AudioVoiceTest, FullVoicePoolDropsWithOneWarningAndRecovers) {
    LogCapture log;
    AudioMixer mixer;
    const auto clip = Dc(0.001f, 1.0);
    VoiceId first;
    for (int i = 0; i < AUDIO_MAX_VOICES; ++i) {
        // Looping keeps each voice busy, so the pool stays full until one is stopped.
        const VoiceId v = mixer.Play({.clip = clip, .loop = true});
        ASSERT_TRUE(v.IsValid());
        if (i == 0) first = v;
    }
    EXPECT_FALSE(mixer.Play({.clip = clip}).IsValid());
    EXPECT_FALSE(mixer.Play({.clip = clip}).IsValid());
    // Two refused plays share one warning, which keeps a busy scene from flooding the log.
    EXPECT_EQ(log.Count(LogLevel::Warning, "voices are busy"), 1);
    mixer.Stop(first);
    // The slot is free again only after the stopped voice has had time to fade out.
    mixer.Update(0.01f);
    EXPECT_TRUE(mixer.Play({.clip = clip}).IsValid());
}

TEST(AudioVoiceTest, DestroyedSourceSilencesItsVoicesAndItsSlotStartsClean) {
    AudioMixer mixer;
    const SourceId old = mixer.CreateSource(GROUP_EFFECTS);
    mixer.SetVolume(old, 0.5f);
    mixer.Play({.clip = Dc(0.5f, 2.0), .source = old, .loop = true});
    mixer.DestroySource(old);
    EXPECT_FALSE(mixer.IsPlaying(old));
    const SourceId fresh = mixer.CreateSource(GROUP_MUSIC);
    // The checks below mean something only if the new source really took over the old slot.
    ASSERT_EQ(fresh.slot, old.slot);
    EXPECT_FLOAT_EQ(mixer.GetVolume(fresh), 1.f);
    EXPECT_EQ(mixer.GetGroup(fresh), GROUP_MUSIC);
    EXPECT_EQ(SettledPeak(mixer), 0.f);
    mixer.SetVolume(old, 1.f);  // stale handle: no effect on the new owner
    mixer.Play({.clip = Dc(0.25f, 2.0), .source = fresh, .loop = true});
    // A leftover volume of 0.5 would give 0.125 here, and a surviving old loop would add its own
    // level on top.
    EXPECT_NEAR(SettledPeak(mixer), 0.25f, 1e-6f);
}

}  // namespace
}  // namespace Ink
