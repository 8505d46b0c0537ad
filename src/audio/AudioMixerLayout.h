#pragma once

namespace Ink {
class AudioMixer;
}

namespace TamAudio {

/// The game's mixer layout: the project groups after master, music and effects (in channel order)
/// and the four snapshots the music and effects switches choose from.
class AudioMixerLayout {
public:
    static constexpr const char* SNAPSHOT_ALL = "All";
    static constexpr const char* SNAPSHOT_NONE = "None";
    static constexpr const char* SNAPSHOT_MUSIC = "Music";
    static constexpr const char* SNAPSHOT_SFX = "SFX";

    /// Adds the project groups and the snapshots to a mixer that has only its first three groups.
    static void Build(Ink::AudioMixer& mixer);
};

}  // namespace TamAudio
