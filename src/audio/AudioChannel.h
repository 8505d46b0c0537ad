#pragma once
#include <cstdint>
#include <memory>

#include "audio/AudioSource.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "services/AudioClipReference.h"

namespace Ink {
class AudioMixer;
}

namespace TamAudio {

/// One numbered channel of the audio manager, on its own persistent object: a sound source
/// routed to one mixer group, playing one clip at a time (with an end callback) plus any number
/// of overlapping one-shots, and the channel's pause and volume fades. Main thread only.
class AudioChannel : public Ink::Component {
public:
    using Action = Ink::Callback<void()>;

    /// Creates the channel's source on group of mixer; call once, before anything else. The
    /// mixer must outlive the channel.
    void Init(Ink::AudioMixer& mixer, int group);
    /// The channel's base volume, multiplied into each clip's own volume at Play.
    void SetVolume(float volume) { m_baseVolume = volume; }
    float GetVolume() const { return m_baseVolume; }
    /// True from Pause until Unpause (also while the pause fade runs).
    bool GetChannelPaused() const { return m_channelPaused; }
    /// Looping of the channel's clip, the one playing now included.
    void SetLooping(bool looping);

    /// Plays clipRef's clip after delay milliseconds; a playing channel is taken over only with
    /// force. callback runs once, at the end of this play; a later Play or Stop cancels it.
    void Play(const AudioClipReference& clipRef, uint64_t delay, bool force, bool looping, Action callback,
              float pitch);
    /// Plays clipRef's clip once over whatever plays, at its volume times volume, then sets the
    /// source's pitch to pitch.
    void PlayOneShot(const AudioClipReference& clipRef, float volume, float pitch);
    /// Stops the clip and the one-shots; the pending end callback is dropped.
    void Stop();
    /// Moves the source volume to volume, at once (time <= 0) or linearly over time game seconds;
    /// a newer change replaces a running one.
    void SetVolumeInTime(float volume, float time);
    /// Pauses at once (time about 0) or after fading to silence over time seconds.
    void Pause(float time);
    /// Plays on and gives back the volume the channel had before the pause, at once (time
    /// about 0) or by a fade over time seconds.
    void Unpause(float time);

    /// Frees the source here, while its mixer is known to live (an immediate destroy keeps the
    /// component's memory until the end of the frame).
    void OnDestroy() override { m_audioSource.reset(); }

    /// The channel's source; null before Init and after destruction.
    AudioSource* GetAudioSource() const { return m_audioSource.get(); }
    /// The mixer group the channel feeds; -1 before Init.
    int GetAudioMixerGroup() const { return m_audioMixerGroup; }

private:
    Ink::Task EndOfClip(float seconds);
    Ink::Task Fade(float target, float time);
    Ink::Task VolumeOverTime(float target, float time);
    void Halt(Ink::TaskHandle& task);

    float m_baseVolume = 1.f;
    std::unique_ptr<AudioSource> m_audioSource;
    Action m_callback;
    int m_audioMixerGroup = -1;
    bool m_channelPaused = false;
    float m_volumeBeforePause = 1.f;
    Ink::TaskHandle m_pauseFn;
    Ink::TaskHandle m_endFn;
    Ink::TaskHandle m_volumeFn;
};

}  // namespace TamAudio
