#pragma once
#include <cstdint>
#include <vector>

#include "audio/AudioChannel.h"
#include "engine/core/Ref.h"
#include "services/AudioSoundList.h"
#include "services/IAudioService.h"

namespace Ink {
class AudioMixer;
}

namespace TamAudio {

/// All sound of the game: one channel per mixer group (0 master, 1 music, 2 effects, then the
/// project's), the music and effects switches (stored, applied as mixer snapshots), one-shots and
/// channel fades. Canopy.Audio forwards to it once Initialise has installed it. Plays without a
/// valid channel go once through the effects group. Main thread only.
class AudioManager final : public TamCore::IAudioService {
public:
    static constexpr int CHANNEL_ONESHOT = -1;
    static constexpr int CHANNEL_MASTER = 0;
    static constexpr int CHANNEL_MUSIC = 1;
    static constexpr int CHANNEL_SFX = 2;

    /// Where the manager finds its mixer, the four snapshots and the sound list.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        /// The mixer whose groups become the channels, in group order; must outlive the manager.
        virtual Ink::AudioMixer* GetAudioMixer() = 0;
        /// Snapshot indices on that mixer (-1 when missing).
        virtual int GetAllSnapshot() = 0;
        virtual int GetNoneSnapshot() = 0;
        virtual int GetMusicSnapshot() = 0;
        virtual int GetSFXSnapshot() = 0;
        /// The named sounds, or null.
        virtual const TamAudio::AudioSoundList* GetAudioSoundList() = 0;
    };

    /// Whether Initialise asks for the sound card (it falls back to the null device by itself).
    enum class Output { Device, NullDevice };

    explicit AudioManager(Output output = Output::Device);
    /// Uninstalls itself from Canopy.Audio and removes its channel objects.
    ~AudioManager() override;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    /// Once: keeps del (a delegate that is an engine object counts as gone once destroyed), opens
    /// its mixer and updates it every frame, creates the channels, reads the two switches, applies
    /// the snapshot and installs itself into Canopy.Audio. With del null there are no channels.
    void Initialise(IDelegate* del);

    /// The music switch as last read or set.
    bool MusicEnabled() const { return m_musicEnabled; }
    /// Stores both switches, applies the snapshot and reports the toggle to analytics.
    void SetMusicEnabled(bool enabled) override;
    /// The effects switch as last read or set.
    bool SFXEnabled() const { return m_sfxEnabled; }
    /// As SetMusicEnabled, for effects.
    void SetSFXEnabled(bool enabled) override;
    /// The delegate's sound list, or an empty one; never null. Valid for the current call.
    const TamAudio::AudioSoundList* AudioSoundList() const;

    /// clipRef (null or without a clip: nothing) on channel after delay milliseconds, see
    /// AudioChannel::Play; any other channel number plays the clip once at full volume.
    void Play(const AudioClipReference* clipRef, int channel, uint64_t delay, bool force, bool looping,
              Action callback, float pitch) override;
    /// One overlapping play on channel (see AudioChannel::PlayOneShot), or the full-volume play of Play.
    void PlayOneShot(const AudioClipReference* clip, int channel, float volume, float pitch) override;
    /// Stops the channel; any other number does nothing.
    void Stop(int channel) override;
    /// Requires a valid channel.
    void SetLooping(int channel, bool looping);
    /// The channel, or null for a number with no channel. Valid for the current call.
    AudioChannel* GetChannel(int channel) override;
    /// The channel's sound source, or null. Valid for the current call.
    AudioSource* GetAudioSourceForChannel(int channel);
    /// Requires a valid channel.
    void SetChannelVolumeInTime(int channel, float volume, float time) override;
    /// Requires a valid channel; time in seconds (about 0: at once).
    void PauseChannel(int channel, float time);
    void UnpauseChannel(int channel, float time);
    /// One per mixer group; 0 before Initialise or without a delegate.
    int ChannelCount() const { return static_cast<int>(m_channels.size()); }

    /// Canopy.Audio's names for AudioSoundList, SFXEnabled and MusicEnabled.
    const TamAudio::AudioSoundList* GetAudioSoundList() const override { return AudioSoundList(); }
    bool GetSFXEnabled() const override { return m_sfxEnabled; }
    bool GetMusicEnabled() const override { return m_musicEnabled; }

private:
    class MixerPump;

    IDelegate* Delegate() const;
    Ink::AudioMixer* Mixer() const;
    void PopulateChannels();
    void UpdateSnapshot();
    void StoreSwitches(const char* system, bool value);
    AudioChannel* ValidChannel(int channel, const char* operation);
    void PlayFallback(const AudioClipReference& clipRef);

    Output m_output;
    IDelegate* m_delegate = nullptr;
    Ink::Ref<Ink::Object> m_delegateObject;
    bool m_delegateIsObject = false;
    std::vector<Ink::Ref<AudioChannel>> m_channels;
    std::unique_ptr<MixerPump> m_pump;
    bool m_sfxEnabled = true;
    bool m_musicEnabled = true;
    bool m_initialised = false;
    bool m_installed = false;
};

}  // namespace TamAudio
