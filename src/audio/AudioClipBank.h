#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace TamAudio {

/// The engine clips behind clip names: the game's named clips are generated (SoundSynth) once
/// and shared for the whole process. Generated clips are deferred: looking one up costs nothing,
/// and its samples are synthesised when first mixed or by the warm-up worker. Main thread only.
class AudioClipBank {
public:
    AudioClipBank() = delete;

    /// The clip for name, generated on first use; null for an empty name, and null (one warning
    /// per name) for a name nothing can generate.
    static Ink::AudioClipPtr Find(const std::string& name);
    /// Synthesises every known clip now, on this thread (tools and tests).
    static void Preload();
    /// Synthesises every known clip on one worker thread, the names in `first` before the others,
    /// so a sound card never waits for a clip it is asked to play after start-up; a clip asked for
    /// earlier is synthesised by whoever reads it first, and the other waits. Once per process;
    /// the worker is stopped and joined by Clear and at exit.
    /// Without threads (the browser) nothing starts: the clips wait for WarmUpStep.
    static void WarmUpInBackground(std::initializer_list<std::string_view> first = {});
    /// Synthesises the next clip the warm-up has waiting on this thread, if any (the browser's
    /// main loop, one per frame); true while more wait.
    static bool WarmUpStep();
    /// Adds or replaces a clip under name (clips made elsewhere, tests).
    static void Add(const std::string& name, Ink::AudioClipPtr clip);
    /// Forgets every clip (tests); playing voices keep theirs alive.
    static void Clear();
};

}  // namespace TamAudio
