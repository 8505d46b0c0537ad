#include "engine/audio/AudioClip.h"

#include "engine/base/Log.h"

#include <limits>

namespace Ink {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : m_name(std::move(name)),
      m_samples(std::move(samples)),
      m_channels(channels),
      m_sampleRate(sampleRate),
      m_frameCount(static_cast<uint32_t>(m_samples.size() / static_cast<size_t>(channels))) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                                   int channels, int sampleRate) {
    const char* problem = nullptr;
    if (channels != 1 && channels != 2)
        problem = "only mono and stereo clips are supported";
    else if (sampleRate < MIN_SAMPLE_RATE || sampleRate > MAX_SAMPLE_RATE)
        problem = "sample rate out of range";
    else if (samples.size() % static_cast<size_t>(channels) != 0)
        problem = "sample count is not a whole number of frames";
    else if (samples.size() / static_cast<size_t>(channels) > std::numeric_limits<uint32_t>::max())
        problem = "clip too long";
    if (problem) {
        Log::Error("AudioClip '" + name + "': " + problem + "; clip not created");
        return nullptr;
    }
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

}  // namespace Ink
