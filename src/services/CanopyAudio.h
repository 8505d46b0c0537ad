#pragma once
#include <cstdint>

#include "services/AudioSoundList.h"
#include "services/IAudioService.h"

namespace TamCore {

/// Canopy.Audio: the audio access object. Each operation forwards to the installed IAudioService;
/// until the audio manager installs one, a silent stand-in answers (plays nothing, logs nothing,
/// keeps the two flags in memory, hands out an empty sound list). Main thread only.
class CanopyAudio {
public:
    static constexpr int CHANNEL_MUSIC = 1;
    static constexpr int CHANNEL_SFX = 2;
    using Action = IAudioService::Action;

    /// Installs the audio manager (not owned; it must uninstall itself with null before it dies).
    void SetService(IAudioService* service) { m_service = service; }
    /// The installed service, or the silent stand-in.
    IAudioService& Service() const;

    /// Plays clipRef on channel (a null reference plays nothing); callback runs at the clip's end.
    void PlaySFX(const TamAudio::AudioClipReference* clipRef, uint64_t delay = 0, bool force = true,
                 bool looping = false, Action callback = {}, int channel = CHANNEL_SFX, float pitch = 1.f);
    /// As PlaySFX; the caller chooses the channel (music by default).
    void PlayMusic(const TamAudio::AudioClipReference* clipRef, uint64_t delay = 0, bool force = true,
                   bool looping = false, Action callback = {}, int channel = CHANNEL_MUSIC, float pitch = 1.f);
    /// One overlapping play of clip at clip volume x volume.
    void PlayOneShotSFX(const TamAudio::AudioClipReference* clip, float volume = 1.f, int channel = CHANNEL_SFX,
                        float pitch = 1.f);
    void Stop(int channel);
    /// The channel component or null. Valid for the current call.
    TamAudio::AudioChannel* GetChannel(int channel);
    /// SetChannelVolumeInTime(channel, volume, 0).
    void SetChannelVolume(int channel, float volume);
    /// Fades the channel's volume over time seconds.
    void SetChannelVolumeInTime(int channel, float volume, float time);

    /// The named sounds (ButtonPositive, ButtonNegative, ...); never null. Valid for the current call.
    const TamAudio::AudioSoundList* AudioSoundList() const;
    bool SFXEnabled() const;
    void SetSFXEnabled(bool enabled);
    bool MusicEnabled() const;
    void SetMusicEnabled(bool enabled);

private:
    IAudioService* m_service = nullptr;
};

}  // namespace TamCore
