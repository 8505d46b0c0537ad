/*
 * Builds PCM clips through two factories that check the shape first, so a clip exists only with
 * one or two channels and an accepted rate. An ordinary clip is ready from the start, while a
 * deferred one knows its frame count and gets its samples inside Samples(). That step is guarded
 * by m_rendered, and m_ready tells later readers that m_source can be read directly.
 */
#include "engine/audio/AudioClip.h"

#include "engine/base/Log.h"

#include <limits>

namespace Ink {

// Divides by channels, so the shape must have been checked before. The count reads m_samples,
// which is declared earlier and already filled, because the parameter has been moved from.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : m_name(std::move(name)),
      m_samples(std::move(samples)),
      m_channels(channels),
      m_sampleRate(sampleRate),
      m_frameCount(static_cast<uint32_t>(m_samples.size() / static_cast<size_t>(channels))) {}

const char* AudioClip::CheckShape(int channels, int sampleRate, uint64_t frames) {
    if (channels != 1 && channels != 2) return "only mono and stereo clips are supported";
    if (sampleRate < MIN_SAMPLE_RATE || sampleRate > MAX_SAMPLE_RATE) return "sample rate out of range";
    if (frames > std::numeric_limits<uint32_t>::max()) return "clip too long";
    return nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                                   int channels, int sampleRate) {
    // CheckShape rejects a bad channel count before it looks at frames, so the 0 only avoids a
    // division by zero.
    const char* problem = CheckShape(channels, sampleRate, channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0);
    // Reached only with 1 or 2 channels. Five stereo samples make 2 frames with one left over, so
    // they are refused.
    if (!problem && samples.size() % static_cast<size_t>(channels) != 0)
        problem = "sample count is not a whole number of frames";
    if (problem) {
        Log::Error("AudioClip '" + name + "': " + problem + "; clip not created");
        return nullptr;
    }
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

std::shared_ptr<const AudioClip> AudioClip::CreateDeferred(std::string name, int channels, int sampleRate,
                                                           uint32_t frameCount, Render render) {
    if (const char* problem = CheckShape(channels, sampleRate, frameCount)) {
        Log::Error("AudioClip '" + name + "': " + problem + "; clip not created");
        return nullptr;
    }
    auto* clip = new AudioClip(std::move(name), {}, channels, sampleRate);
    clip->m_frameCount = frameCount;
    clip->m_render = std::move(render);
    // Relaxed is enough because no other thread can hold the pointer yet.
    clip->m_ready.store(false, std::memory_order_relaxed);
    return std::shared_ptr<const AudioClip>(clip);
}

std::span<const float> AudioClip::Samples() const {
    if (m_ready.load(std::memory_order_acquire)) return m_source ? m_source->Samples() : std::span<const float>(m_samples);
    std::call_once(m_rendered, [this] {
        std::shared_ptr<const AudioClip> made = m_render ? m_render() : nullptr;
        // This may run on the mixing thread, where nothing may log: a broken promise plays silence.
        if (made && made->m_channels == m_channels && made->m_sampleRate == m_sampleRate &&
            made->m_frameCount == m_frameCount)
            m_source = std::move(made);
        else
            m_source = std::shared_ptr<const AudioClip>(new AudioClip(
                m_name, std::vector<float>(size_t{m_frameCount} * static_cast<size_t>(m_channels), 0.f), m_channels,
                m_sampleRate));
        // Pairs with the acquire load above: a thread that reads true also sees m_source set.
        m_ready.store(true, std::memory_order_release);
    });
    return m_source ? m_source->Samples() : std::span<const float>(m_samples);
}

bool AudioClip::IsReady() const { return m_ready.load(std::memory_order_acquire); }

}  // namespace Ink
