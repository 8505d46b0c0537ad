#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Ink::AudioTest {

// A constant-level clip: the mixed level then shows every gain directly.
inline AudioClipPtr Dc(float level, double seconds, int rate = AUDIO_SAMPLE_RATE, int channels = 1) {
    const auto frames = static_cast<size_t>(std::llround(seconds * rate));
    return AudioClip::Create("dc", std::vector<float>(frames * static_cast<size_t>(channels), level), channels, rate);
}

inline std::vector<float> Mix(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * AUDIO_CHANNELS);
    mixer.MixInto(out.data(), frames);
    return out;
}

inline float Peak(const std::vector<float>& samples) {
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Level once gain ramps have settled: mixes two blocks away, then measures one.
inline float SettledPeak(AudioMixer& mixer) {
    Mix(mixer, 256);
    return Peak(Mix(mixer, 128));
}

}  // namespace Ink::AudioTest
