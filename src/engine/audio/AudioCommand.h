#pragma once
#include <cstdint>

namespace Ink {

class AudioClip;

/// One change sent from the main thread to the mixing thread. Plain data, copied through the queue.
struct AudioCommand {
    enum class Type : uint8_t {
        VoiceStart,     // slot, generation, clip, source, group, value = volume, pitch, flag = loop, frames = delay
        VoiceStop,      // slot, generation
        VoicePause,     // slot, generation, flag = paused
        VoiceVolume,    // slot, generation, value
        VoicePitch,     // slot, generation, pitch
        VoiceLoop,      // slot, generation, flag
        SourceReset,    // slot, group: (re)creates the source with volume 1, pitch 1, not paused
        SourceStop,     // slot: stops every voice on the source
        SourcePause,    // slot, flag = paused
        SourceVolume,   // slot, value
        SourcePitch,    // slot, pitch
        SourceGroup,    // slot, group
        GroupAdd,       // slot = group index, group = parent, value = gain
        GroupGain,      // slot = group index, value = gain, frames = transition length
    };

    Type type = Type::VoiceStop;
    bool flag = false;
    int16_t group = 0;
    int32_t source = -1;
    uint32_t slot = 0;
    uint32_t generation = 0;
    uint32_t frames = 0;
    float value = 0.f;
    float pitch = 1.f;
    const AudioClip* clip = nullptr;
};

}  // namespace Ink
