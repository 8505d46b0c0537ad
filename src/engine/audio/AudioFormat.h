#pragma once

namespace Ink {

/// The mixer's output: interleaved stereo float frames at a fixed rate.
inline constexpr int AUDIO_SAMPLE_RATE = 48000;
inline constexpr int AUDIO_CHANNELS = 2;

/// Fixed pool sizes, so the mixing thread never allocates.
inline constexpr int AUDIO_MAX_VOICES = 128;
inline constexpr int AUDIO_MAX_SOURCES = 64;
inline constexpr int AUDIO_MAX_GROUPS = 16;

/// Limits applied to every volume, gain and pitch that reaches the mixer.
inline constexpr float AUDIO_MAX_GAIN = 4.f;
inline constexpr float AUDIO_MAX_PITCH = 8.f;

}  // namespace Ink
