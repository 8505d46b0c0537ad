#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

namespace TamAudio {

/// The engine clips behind clip names: the game's named clips are generated (SoundSynth) once
/// and shared for the whole process. Main thread only.
class AudioClipBank {
public:
    AudioClipBank() = delete;

    /// The clip for name, generated on first use; null for an empty name, and null (one warning
    /// per name) for a name nothing can generate.
    static Ink::AudioClipPtr Find(const std::string& name);
    /// Generates every known clip now, so no frame pays for it later.
    static void Preload();
    /// Adds or replaces a clip under name (clips made elsewhere, tests).
    static void Add(const std::string& name, Ink::AudioClipPtr clip);
    /// Forgets every clip (tests); playing voices keep theirs alive.
    static void Clear();
};

}  // namespace TamAudio
