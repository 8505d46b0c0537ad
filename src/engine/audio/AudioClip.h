#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace Ink {

/// Immutable PCM sound: interleaved float samples, mono or stereo, at any sample rate. Shared
/// between the game and the mixer through std::shared_ptr<const AudioClip>. A deferred clip knows
/// its shape at once and computes its samples the first time they are asked for, on that thread.
class AudioClip {
public:
    /// Makes the samples of a deferred clip; must give a clip of the promised shape.
    using Render = std::function<std::shared_ptr<const AudioClip>()>;

    static constexpr int MIN_SAMPLE_RATE = 1000;
    static constexpr int MAX_SAMPLE_RATE = 384000;

    /// Makes a clip from interleaved samples; nullptr (and one log line) when channels is not 1 or 2,
    /// the rate is outside [MIN_SAMPLE_RATE, MAX_SAMPLE_RATE] or the sample count is not a whole
    /// number of frames. Any thread.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                   int channels, int sampleRate);

    /// A clip of the given shape whose samples come from render on first use (a null render, or
    /// one that breaks its promise, gives silence). Same checks as Create. Any thread.
    static std::shared_ptr<const AudioClip> CreateDeferred(std::string name, int channels, int sampleRate,
                                                           uint32_t frameCount, Render render);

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
    /// Interleaved samples, FrameCount() * Channels() of them. A deferred clip computes them on the
    /// first call (later callers on other threads wait for it). Any thread.
    std::span<const float> Samples() const;
    /// Computes a deferred clip's samples now (a worker warming clips up); no-op otherwise.
    void Prepare() const { (void)Samples(); }
    /// False while a deferred clip has not computed its samples yet.
    bool IsReady() const;

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);
    static const char* CheckShape(int channels, int sampleRate, uint64_t frames);

    std::string m_name;
    std::vector<float> m_samples;
    int m_channels;
    int m_sampleRate;
    uint32_t m_frameCount;
    // Deferred clips only.
    Render m_render;
    mutable std::once_flag m_rendered;
    mutable std::shared_ptr<const AudioClip> m_source;
    mutable std::atomic<bool> m_ready{true};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Ink
