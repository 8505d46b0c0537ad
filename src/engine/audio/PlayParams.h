#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioIds.h"

namespace Ink {

/// What to play and how. The voice keeps the clip alive until it has finished.
struct PlayParams {
    AudioClipPtr clip{};
    /// When set, the voice follows this source's volume, pitch, pause and group; `group` is ignored.
    SourceId source{};
    int group = GROUP_MASTER;
    float volume = 1.f;        // linear, clamped to [0, AudioMixer::MAX_GAIN]
    float pitch = 1.f;         // playback speed factor, clamped to [0, AudioMixer::MAX_PITCH]
    bool loop = false;
    float delaySeconds = 0.f;  // silence before the clip starts, in output time (pitch does not apply)
};

}  // namespace Ink
