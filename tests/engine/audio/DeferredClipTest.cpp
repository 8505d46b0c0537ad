/*
 * Checks clips that promise their shape at creation and make their samples only when somebody
 * reads them. CountingClip counts how often its render callback runs, which shows who triggers the
 * work: a read or a mix does, advancing a voice by time alone does not. A callback that is absent
 * or delivers the wrong length must leave silence of the promised length.
 */
#include "AudioTestClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Ink {
namespace {

using namespace AudioTest;

// The callback holds the counter by reference, so the counter must outlive every read of the clip.
// It is atomic because the render may happen on another thread.
AudioClipPtr CountingClip(std::atomic<int>& renders, float value = 0.5f) {
    return AudioClip::CreateDeferred("counted", 1, 48000, 480, [&renders, value] {
        ++renders;
        return AudioClip::Create("counted", std::vector<float>(480, value), 1, 48000);
    });
}

TEST(DeferredClipTest, ShapeIsKnownAtOnceAndSamplesAreMadeOnceOnFirstRead) {
    std::atomic<int> renders = 0;
    const AudioClipPtr clip = CountingClip(renders);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->FrameCount(), 480u);
    EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 0.01);
    EXPECT_FALSE(clip->IsReady());
    EXPECT_EQ(renders, 0);

    // Prepare and Samples race on purpose: whichever comes first renders, and the other must end
    // up with the same finished samples rather than a second render.
    std::thread other([&] { clip->Prepare(); });
    const auto samples = clip->Samples();
    other.join();
    EXPECT_EQ(renders, 1);
    EXPECT_TRUE(clip->IsReady());
    ASSERT_EQ(samples.size(), 480u);
    EXPECT_FLOAT_EQ(samples[0], 0.5f);
}

TEST(DeferredClipTest, ABrokenPromisePlaysSilenceOfThePromisedLength) {
    const AudioClipPtr wrongLength = AudioClip::CreateDeferred(
        "short", 1, 48000, 480, [] { return AudioClip::Create("short", std::vector<float>(10, 1.f), 1, 48000); });
    const AudioClipPtr nothing = AudioClip::CreateDeferred("none", 2, 48000, 100, nullptr);
    ASSERT_TRUE(wrongLength && nothing);
    // The 10 delivered samples are dropped, not padded: the first one reads 0 instead of 1.
    ASSERT_EQ(wrongLength->Samples().size(), 480u);
    EXPECT_FLOAT_EQ(wrongLength->Samples()[0], 0.f);
    // 100 frames of two channels make 200 samples.
    EXPECT_EQ(nothing->Samples().size(), 200u);
}

TEST(DeferredClipTest, TheNullDeviceNeverSynthesisesAndMixingDoes) {
    std::atomic<int> renders = 0;
    const AudioClipPtr clip = CountingClip(renders);
    {
        AudioMixer mixer;  // null device: voices advance without samples
        const VoiceId voice = mixer.Play({.clip = clip});
        // The clip lasts 480 / 48000 = 0.01 s, so this is its middle and the next update runs past
        // the end.
        mixer.Update(0.005f);
        EXPECT_TRUE(mixer.IsPlaying(voice));
        mixer.Update(0.01f);
        EXPECT_FALSE(mixer.IsPlaying(voice));
    }
    EXPECT_EQ(renders, 0);

    AudioMixer mixer;
    mixer.Play({.clip = clip});
    const auto out = Mix(mixer, 256);
    EXPECT_EQ(renders, 1);
    // The very first sample is at full level, so a new voice starts without a fade-in.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
}

TEST(DeferredClipTest, SynthesisedClipsMatchTheirPromisedShape) {
    for (std::string_view name : SoundSynth::KnownNames()) {
        SCOPED_TRACE(std::string(name));
        const AudioClipPtr clip = SoundSynth::Generate(name);
        ASSERT_TRUE(clip);
        // Generate hands back a deferred clip; the Samples call below does the synthesis.
        EXPECT_FALSE(clip->IsReady());
        const auto samples = clip->Samples();
        ASSERT_EQ(samples.size(), size_t{clip->FrameCount()} * static_cast<size_t>(clip->Channels()));
        // A broken promise would have given silence.
        float loudest = 0.f;
        for (float s : samples) loudest = std::max(loudest, std::fabs(s));
        EXPECT_GT(loudest, 0.1f);
    }
}

}  // namespace
}  // namespace Ink
