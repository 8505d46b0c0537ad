#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioIds.h"

namespace Ink {
class AudioMixer;
}

namespace TamAudio {

/// A channel's sound source on the engine mixer: one main clip with its looping flag, plus any
/// number of overlapping one-shots, sharing the source's volume, pitch, pause and group. Clip,
/// volume, pitch and looping stay set between plays. The mixer must outlive the source. Main
/// thread only.
class AudioSource {
public:
    /// A source routed to group (an existing group of mixer).
    AudioSource(Ink::AudioMixer& mixer, int group);
    /// Stops everything it plays and frees the mixer source.
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    /// The main clip Play starts (null: Play plays nothing).
    void SetClip(Ink::AudioClipPtr clip) { m_clip = std::move(clip); }
    /// The clip set last.
    const Ink::AudioClipPtr& clip() const { return m_clip; }
    /// Linear volume of everything on the source, one-shots included.
    void SetVolume(float volume);
    /// The volume set last.
    float volume() const;
    /// Speed factor of everything on the source.
    void SetPitch(float pitch);
    /// The pitch set last.
    float pitch() const;
    /// Looping of the main clip; also applies to the clip playing now.
    void SetLoop(bool loop);
    /// The looping flag set last.
    bool loop() const { return m_loop; }

    /// Restarts the main clip after delaySeconds of silence; a paused source plays again.
    void Play(float delaySeconds = 0.f);
    /// Plays clip once over whatever plays, at volumeScale times the source volume.
    void PlayOneShot(const Ink::AudioClipPtr& clip, float volumeScale);
    /// Stops the main clip and the one-shots.
    void Stop();
    /// Holds everything on the source where it is.
    void Pause();
    /// Lets held sounds continue.
    void UnPause();
    /// True while the main clip plays (its delay included); false while paused or after it ended.
    bool isPlaying() const;
    /// True between Pause and UnPause (or the next Play).
    bool isPaused() const;
    /// Position of the main clip in seconds, 0 when it does not play.
    float time() const;
    /// The mixer group the source feeds.
    int group() const { return m_group; }
    /// The mixer's handle of the source.
    Ink::SourceId Id() const { return m_source; }

private:
    Ink::AudioMixer* m_mixer;
    Ink::SourceId m_source;
    Ink::VoiceId m_voice;
    Ink::AudioClipPtr m_clip;
    int m_group;
    bool m_loop = false;
};

}  // namespace TamAudio
