/*
 * Holds each built-in sound to limits on length, loudness and edges, and checks how malformed
 * sample data is refused. KnownNames supplies the sounds and IsMusicLoop picks the limits: loops
 * are stereo and must join end to start, the others are mono and must begin and end near zero.
 * Failed requests must return null and log once.
 */
#include "engine/audio/AudioFormat.h"
#include "engine/audio/SoundSynth.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Ink {
namespace {

TEST(SoundSynthTest, EveryNamedClipIsAudibleBoundedAndShort) {
    // Listed by hand because the loop over KnownNames could not notice a name that has disappeared
    // from it.
    const char* required[] = {"ButtonPositive", "ButtonNegative", "AutoButton", "UpgradeButton", "Talk", "NewRecord",
                              "PrizeBoxKeyUnlocked", "CoinWidgetTallyUp", "CoinWidgetTallyDown", "MusicMenu", "MusicMain"};
    for (const char* name : required) EXPECT_TRUE(SoundSynth::IsKnown(name)) << name;

    for (std::string_view name : SoundSynth::KnownNames()) {
        SCOPED_TRACE(std::string(name));
        const auto clip = SoundSynth::Generate(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), AUDIO_SAMPLE_RATE);
        const bool music = SoundSynth::IsMusicLoop(name);
        EXPECT_EQ(clip->Channels(), music ? 2 : 1);
        if (music) {
            EXPECT_GE(clip->LengthSeconds(), 2.0);
            EXPECT_LE(clip->LengthSeconds(), 8.0);
        } else {
            EXPECT_GE(clip->LengthSeconds(), 0.03);
            EXPECT_LE(clip->LengthSeconds(), 1.5);
        }
        // The root mean square is taken over all samples, so a single loud spike in a silent clip
        // would not count as audible.
        double energy = 0.0;
        for (float s : clip->Samples()) {
            // Written as a positive range test so that NaN fails too, since every comparison with
            // it is false.
            ASSERT_TRUE(s >= -1.f && s <= 1.f) << s;
            energy += static_cast<double>(s) * s;
        }
        EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->Samples().size())), 0.02);
        // Music is left out because it wraps round instead of stopping; its joint has a test of
        // its own.
        if (!music) {
            // Starting and ending at rest: no click when the clip starts or runs out.
            EXPECT_LT(std::fabs(clip->Samples().front()), 0.01f);
            EXPECT_LT(std::fabs(clip->Samples().back()), 0.01f);
        }
    }
}

TEST(SoundSynthTest, MusicLoopsJoinWithoutAClick) {
    for (const char* name : {"MusicMenu", "MusicMain"}) {
        SCOPED_TRACE(name);
        const auto clip = SoundSynth::Generate(name);
        ASSERT_TRUE(clip);
        const auto s = clip->Samples();
        // On a wrap the last stereo frame is followed by the first, so each channel is compared
        // across that joint.
        for (size_t ch = 0; ch < 2; ++ch) EXPECT_LT(std::fabs(s[s.size() - 2 + ch] - s[ch]), 0.05f);
    }
}

TEST(SoundSynthTest, GenerationIsRepeatable) {
    const auto a = SoundSynth::Generate("PrizeBoxKeyUnlocked");
    const auto b = SoundSynth::Generate("PrizeBoxKeyUnlocked");
    ASSERT_TRUE(a && b);
    // Sizes must match first, because std::equal with three iterators trusts the second range to
    // be long enough. The samples are then compared exactly, without a tolerance.
    ASSERT_EQ(a->Samples().size(), b->Samples().size());
    EXPECT_TRUE(std::equal(a->Samples().begin(), a->Samples().end(), b->Samples().begin()));
}

TEST(SoundSynthTest, UnknownNameLogsAndGivesNoClip) {
    LogCapture log;
    EXPECT_FALSE(SoundSynth::IsKnown("NoSuchSound"));
    EXPECT_EQ(SoundSynth::Generate("NoSuchSound"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "NoSuchSound"), 1);
}

TEST(AudioClipTest, RejectsMalformedPcm) {
    struct Case { const char* what; size_t samples; int channels; int rate; };
    // Each case breaks one rule only: six samples do fill two frames of three channels, four mono
    // samples are whole frames, and three stereo samples make one and a half.
    const Case cases[] = {
        {"three channels", 6, 3, 48000},
        {"zero rate", 4, 1, 0},
        {"half a stereo frame", 3, 2, 48000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps the expected count at 1.
        LogCapture log;
        EXPECT_EQ(AudioClip::Create("bad", std::vector<float>(c.samples), c.channels, c.rate), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error, "bad"), 1);
    }
    // A rate of 44100 is accepted and gives 44100 / 44100 = 1 second.
    const auto ok = AudioClip::Create("ok", std::vector<float>(44100), 1, 44100);
    ASSERT_TRUE(ok);
    EXPECT_DOUBLE_EQ(ok->LengthSeconds(), 1.0);
}

}  // namespace
}  // namespace Ink
