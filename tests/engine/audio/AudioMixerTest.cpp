/*
 * Checks mixed samples and playback times with no device opened: a test starts voices, pulls
 * frames through Mix or SettledPeak, or advances time with Update, and compares the result with
 * values worked out by hand. Output is interleaved stereo at 48,000 frames per second, so frame f
 * has its left sample at 2 * f and its right one at 2 * f + 1. Dc clips hold a constant level,
 * which makes a single voice's settled peak that level times its gains.
 */
#include "AudioTestClips.h"
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

namespace Ink {
namespace {

using namespace AudioTest;

TEST(AudioMixerTest, DelayedPlayStartsOnTheExactFrame) {
    AudioMixer mixer;
    mixer.Play({.clip = Dc(0.5f, 1.0), .delaySeconds = 0.01f});  // 480 frames
    const auto out = Mix(mixer, 1024);
    for (int f = 0; f < 1024; ++f) {
        SCOPED_TRACE(f);
        ASSERT_FLOAT_EQ(out[2 * static_cast<size_t>(f)], f < 480 ? 0.f : 0.5f);
    }
}

// The updates add up to 0.75 s. The first 0.5 s use up the delay while the time stays at 0, which
// leaves 0.25 s of playback.
TEST(AudioMixerTest, DelayCountsAsPlayingAndShiftsPlaybackTime) {
    AudioMixer mixer;
    const VoiceId voice = mixer.Play({.clip = Dc(0.5f, 1.0), .delaySeconds = 0.5f});
    mixer.Update(0.25f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_FLOAT_EQ(mixer.GetTime(voice), 0.f);
    mixer.Update(0.5f);
    EXPECT_NEAR(mixer.GetTime(voice), 0.25f, 1e-4f);
}

TEST(AudioMixerTest, ResamplesWithLinearInterpolation) {
    AudioMixer mixer;
    // At 12 kHz each clip frame spans four output frames, so the output walks in steps of 0.1.
    const auto clip = AudioClip::Create("ramp", {0.f, 0.4f, 0.8f, 0.4f}, 1, 12000);
    // Looping shapes the last rows: after the final clip frame, 0.4, interpolation heads for the
    // first frame of the next pass, giving .4, .3, .2, .1, 0 instead of a held or cut end.
    mixer.Play({.clip = clip, .loop = true});
    const auto out = Mix(mixer, 20);
    const float expected[] = {0.f, .1f, .2f, .3f, .4f, .5f, .6f, .7f, .8f, .7f, .6f, .5f, .4f, .3f, .2f, .1f, 0.f, .1f, .2f, .3f};
    for (int f = 0; f < 20; ++f) {
        SCOPED_TRACE(f);
        EXPECT_NEAR(out[2 * static_cast<size_t>(f)], expected[f], 1e-6f);
        // A mono clip has to reach both channels at the same level.
        EXPECT_FLOAT_EQ(out[2 * static_cast<size_t>(f) + 1], out[2 * static_cast<size_t>(f)]);
    }
}

TEST(AudioMixerTest, StereoClipKeepsItsChannels) {
    AudioMixer mixer;
    mixer.Play({.clip = AudioClip::Create("lr", {0.25f, -0.5f, 0.25f, -0.5f}, 2, AUDIO_SAMPLE_RATE), .loop = true});
    const auto out = Mix(mixer, 8);
    // Indices 4 and 5 are the left and right samples of frame 2.
    EXPECT_FLOAT_EQ(out[4], 0.25f);
    EXPECT_FLOAT_EQ(out[5], -0.5f);
}

TEST(AudioMixerTest, GroupGainsMultiplyUpToMaster) {
    AudioMixer mixer;
    const int extra = mixer.AddGroup("Example", GROUP_EFFECTS, 1.f);
    ASSERT_EQ(extra, 3);
    mixer.Play({.clip = Dc(0.5f, 2.0), .group = extra, .loop = true});
    struct Step { const char* what; int group; float gain; float peak; };
    // The steps build on one another because the mixer is kept: three halvings take 0.5 to 0.25,
    // 0.125 and 0.0625. Music is not a parent of the new group, so muting it changes nothing.
    const Step steps[] = {
        {"unchanged", GROUP_MASTER, 1.f, 0.5f},
        {"own group", extra, 0.5f, 0.25f},
        {"parent group", GROUP_EFFECTS, 0.5f, 0.125f},
        {"master", GROUP_MASTER, 0.5f, 0.0625f},
        {"unrelated group", GROUP_MUSIC, 0.f, 0.0625f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        mixer.SetGroupGain(s.group, s.gain);
        EXPECT_NEAR(SettledPeak(mixer), s.peak, 1e-6f);
        EXPECT_FLOAT_EQ(mixer.GetGroupGain(s.group), s.gain);
    }
}

TEST(AudioMixerTest, SnapshotAppliesAtOnceOrOverItsTransition) {
    AudioMixer mixer;
    const int none = mixer.AddSnapshot({"None", {1.f, 0.f, 0.f}});
    const int all = mixer.AddSnapshot({"All", {1.f, 1.f, 1.f}});
    EXPECT_EQ(mixer.FindSnapshot("All"), all);
    mixer.Play({.clip = Dc(0.5f, 2.0), .group = GROUP_EFFECTS, .loop = true});

    mixer.TransitionToSnapshot(none);
    EXPECT_EQ(SettledPeak(mixer), 0.f);
    EXPECT_EQ(mixer.ActiveSnapshot(), none);

    // 0.1 s is 4800 frames, so after 2400 the gain is half way and the output is 0.5 * 0.5 = 0.25.
    // The next 2400 frames finish the ramp, and only then is the full level expected.
    mixer.TransitionToSnapshot(all, 0.1f);
    const auto firstHalf = Mix(mixer, 2400);
    EXPECT_NEAR(firstHalf[2 * 2399], 0.25f, 0.01f);  // halfway up the ramp
    EXPECT_LT(firstHalf[2 * 1000], firstHalf[2 * 2000]);
    Mix(mixer, 2400);
    EXPECT_NEAR(Peak(Mix(mixer, 128)), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(mixer.GetGroupGain(GROUP_EFFECTS), 1.f);

    // A second ramp after the gains have settled moves them again.
    mixer.TransitionToSnapshot(none, 0.1f);
    const auto down = Mix(mixer, 2400);
    EXPECT_NEAR(down[2 * 2399], 0.25f, 0.01f);
    Mix(mixer, 2400);
    EXPECT_EQ(Peak(Mix(mixer, 128)), 0.f);
}

TEST(AudioMixerTest, OutputIsClampedToUnitRange) {
    AudioMixer mixer;
    // Three voices at 0.5 sum to 1.5, which the output has to limit to 1.
    for (int i = 0; i < 3; ++i) mixer.Play({.clip = Dc(0.5f, 1.0)});
    EXPECT_FLOAT_EQ(Peak(Mix(mixer, 128)), 1.f);
}

TEST(AudioMixerTest, FullCommandQueueLosesNoChange) {
    AudioMixer mixer;
    const VoiceId voice = mixer.Play({.clip = Dc(0.5f, 2.0), .loop = true});
    // Far more changes than the queue holds, all before the next mix.
    for (int i = 0; i < 5000; ++i) mixer.SetVolume(voice, static_cast<float>(i % 7) / 7.f);
    // The last change has to win: 0.5 * 0.5 = 0.25. If it were dropped, the loop's final volume,
    // 4999 % 7 = 1 divided by 7, would give a peak of about 0.07.
    mixer.SetVolume(voice, 0.5f);
    EXPECT_NEAR(SettledPeak(mixer), 0.25f, 1e-6f);
}

}  // namespace
}  // namespace Ink
