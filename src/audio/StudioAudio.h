#pragma once
#include <memory>

#include "audio/AudioManager.h"
#include "audio/HapticsBase.h"
#include "audio/HapticsManager.h"

namespace Ink {
class AudioMixer;
}

namespace TamCore {

/// The studio services' audio and haptics at start-up: the mixer with the game's layout, the
/// generated clips, a persistent "Audio" object (the manager's delegate and the automatic button
/// sound), the audio manager (looping the menu music) and the "Haptics" object with its
/// manager, both installed into Canopy. Call Start once after Tamsel::Initialise and Stop before the engine shuts down.
/// Main thread only.
class StudioAudio {
public:
    static constexpr const char* OBJECT_NAME = "Audio";

    struct Options {
        /// Ask for the sound card (it falls back to the null device by itself); tests say no.
        bool openDevice = true;
        /// With a sound card: synthesise every named clip on a worker thread, the menu music first,
        /// rather than when each is first mixed. Without one nothing is ever synthesised.
        bool preloadClips = true;
        /// Loop the sound list's MusicMenu on the music channel once started.
        bool menuMusic = true;
        /// Haptics back end; null takes the platform's own.
        std::unique_ptr<HapticsBase> haptics;
    };

    StudioAudio() = delete;

    /// Starts everything; a second call while running does nothing.
    static void Start(Options options);
    static void Start() { Start(Options{}); }
    /// Uninstalls and frees everything (the mixer last); safe when not running.
    static void Stop();
    /// Between Start and Stop.
    static bool IsRunning();

    /// While running: the mixer, the managers; null otherwise. Valid for the current call.
    static Ink::AudioMixer* Mixer();
    static TamAudio::AudioManager* Audio();
    static TamHaptics::Haptics::HapticsManager* Haptics();
};

}  // namespace TamCore
