#pragma once
#include <cstdint>

#include "engine/core/Callback.h"
#include "services/AudioClipReference.h"

namespace TamAudio {
class AudioChannel;
class AudioSoundList;
}  // namespace TamAudio

namespace TamCore {

/// What Canopy.Audio forwards to: the audio manager implements it and installs itself with
/// Canopy::Audio().SetService. Channel numbers: 0 master, 1 music, 2 effects, -1 none.
/// Main thread only.
class IAudioService {
public:
    using Action = Ink::Callback<void()>;
    virtual ~IAudioService() = default;

    /// Plays clipRef (null or without a clip: nothing) on channel after delay milliseconds; a busy
    /// channel is taken over only when force is set; callback runs at the clip's end.
    virtual void Play(const TamAudio::AudioClipReference* clipRef, int channel, uint64_t delay, bool force,
                      bool looping, Action callback, float pitch) = 0;
    /// Plays clip once over whatever the channel plays; volume multiplies the clip's own.
    virtual void PlayOneShot(const TamAudio::AudioClipReference* clip, int channel, float volume, float pitch) = 0;
    /// Stops the channel's clip; an unknown channel does nothing.
    virtual void Stop(int channel) = 0;
    /// The channel component, or null when there is no such channel. Valid for the current call.
    virtual TamAudio::AudioChannel* GetChannel(int channel) = 0;
    /// Moves the channel's volume to volume over time seconds (at once when time <= 0).
    virtual void SetChannelVolumeInTime(int channel, float volume, float time) = 0;
    /// The named sounds; never null. Valid for the current call.
    virtual const TamAudio::AudioSoundList* GetAudioSoundList() const = 0;
    virtual bool GetSFXEnabled() const = 0;
    /// Stores the flag and applies it.
    virtual void SetSFXEnabled(bool enabled) = 0;
    virtual bool GetMusicEnabled() const = 0;
    /// Stores the flag and applies it.
    virtual void SetMusicEnabled(bool enabled) = 0;
};

}  // namespace TamCore
