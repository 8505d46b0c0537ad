#pragma once
#include "engine/audio/AudioClip.h"

#include <span>
#include <string_view>

namespace Ink {

/// Generates the game's named clips from short recipes (enveloped oscillators and noise), so the
/// game ships without sound files. Deterministic; any thread.
class SoundSynth {
public:
    /// The names Generate knows, effects first, then the two music loops.
    static std::span<const std::string_view> KnownNames();
    static bool IsKnown(std::string_view name);
    /// True for the names that are seamless music loops (play them with loop set).
    static bool IsMusicLoop(std::string_view name);
    /// A new clip for a known name (mono effects, stereo music, at AUDIO_SAMPLE_RATE); nullptr and
    /// one log line for an unknown name. The clip is deferred: its shape is known at once and its
    /// samples are synthesised the first time they are read (see AudioClip::Prepare).
    static AudioClipPtr Generate(std::string_view name);
};

}  // namespace Ink
