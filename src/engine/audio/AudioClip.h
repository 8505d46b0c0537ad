#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Ink {

/// Immutable PCM sound: interleaved float samples, mono or stereo, at any sample rate. Shared
/// between the game and the mixer through std::shared_ptr<const AudioClip>.
class AudioClip {
public:
    static constexpr int MIN_SAMPLE_RATE = 1000;
    static constexpr int MAX_SAMPLE_RATE = 384000;

    /// Makes a clip from interleaved samples; nullptr (and one log line) when channels is not 1 or 2,
    /// the rate is outside [MIN_SAMPLE_RATE, MAX_SAMPLE_RATE] or the sample count is not a whole
    /// number of frames. Any thread.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                   int channels, int sampleRate);

    /// The name given at creation (for logs and lookups).
    const std::string& Name() const { return m_name; }
    /// 1 (mono) or 2 (stereo, left first).
    int Channels() const { return m_channels; }
    /// Frames per second of the stored samples.
    int SampleRate() const { return m_sampleRate; }
    /// Number of frames (one sample per channel each).
    uint32_t FrameCount() const { return m_frameCount; }
    /// Length in seconds at pitch 1.
    double LengthSeconds() const { return static_cast<double>(m_frameCount) / m_sampleRate; }
    /// Interleaved samples, FrameCount() * Channels() of them.
    std::span<const float> Samples() const { return m_samples; }

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

    std::string m_name;
    std::vector<float> m_samples;
    int m_channels;
    int m_sampleRate;
    uint32_t m_frameCount;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Ink
