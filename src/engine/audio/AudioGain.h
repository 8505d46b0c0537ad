#pragma once
#include "engine/audio/AudioFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Ink {

/// Volume or gain as the mixer accepts it: [0, AUDIO_MAX_GAIN], with NaN read as silence.
inline float SafeGain(float gain) { return gain >= 0.f ? std::min(gain, AUDIO_MAX_GAIN) : 0.f; }
/// Pitch as the mixer accepts it: [0, AUDIO_MAX_PITCH], with NaN read as 1.
inline float SafePitch(float pitch) {
    if (std::isnan(pitch)) return 1.f;
    return std::clamp(pitch, 0.f, AUDIO_MAX_PITCH);
}
/// Output frames in a duration; 0 for negative or NaN, saturating for very long ones.
inline uint32_t SecondsToFrames(float seconds) {
    if (!(seconds > 0.f)) return 0;
    const double frames = std::round(static_cast<double>(seconds) * AUDIO_SAMPLE_RATE);
    return frames >= 4294967295.0 ? 4294967295u : static_cast<uint32_t>(frames);
}

}  // namespace Ink
