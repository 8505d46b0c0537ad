#include "services/CanopyAudio.h"

#include "services/AudioSoundList.h"

namespace TamCore {

namespace {

// Stands in until the audio manager installs itself, so callers never need to check.
class SilentAudioService final : public IAudioService {
public:
    void Play(const TamAudio::AudioClipReference*, int, uint64_t, bool, bool, Action, float) override {}
    void PlayOneShot(const TamAudio::AudioClipReference*, int, float, float) override {}
    void Stop(int) override {}
    // Callers of GetChannel need a null check, since no channel exists here.
    TamAudio::AudioChannel* GetChannel(int) override { return nullptr; }
    void SetChannelVolumeInTime(int, float, float) override {}
    const TamAudio::AudioSoundList* GetAudioSoundList() const override {
        // One shared empty list, so the returned pointer is never null and stays valid after the
        // call.
        static TamAudio::AudioSoundList empty;
        return &empty;
    }
    bool GetSFXEnabled() const override { return m_sfx; }
    void SetSFXEnabled(bool enabled) override { m_sfx = enabled; }
    bool GetMusicEnabled() const override { return m_music; }
    void SetMusicEnabled(bool enabled) override { m_music = enabled; }

private:
    bool m_sfx = true;
    bool m_music = true;
};

// Shared by every CanopyAudio and kept for the life of the process, so its flags outlast a restart
// of the services.
SilentAudioService& Silent() {
    static SilentAudioService silent;
    return silent;
}

}  // namespace

IAudioService& CanopyAudio::Service() const { return m_service ? *m_service : Silent(); }

void CanopyAudio::PlaySFX(const TamAudio::AudioClipReference* clipRef, uint64_t delay, bool force, bool looping,
                          Action callback, int channel, float pitch) {
    // The service takes channel before delay, unlike this signature. PlayMusic makes the same
    // call; the two differ in their default channel, 2 here and 1 there.
    Service().Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
}

void CanopyAudio::PlayMusic(const TamAudio::AudioClipReference* clipRef, uint64_t delay, bool force, bool looping,
                            Action callback, int channel, float pitch) {
    Service().Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
}

void CanopyAudio::PlayOneShotSFX(const TamAudio::AudioClipReference* clip, float volume, int channel, float pitch) {
    // Channel and volume swap places here. Both are plain numbers that convert silently, so a
    // mix-up would still compile.
    Service().PlayOneShot(clip, channel, volume, pitch);
}

void CanopyAudio::Stop(int channel) { Service().Stop(channel); }
TamAudio::AudioChannel* CanopyAudio::GetChannel(int channel) { return Service().GetChannel(channel); }
// A time of 0 asks for the change without a fade.
void CanopyAudio::SetChannelVolume(int channel, float volume) { Service().SetChannelVolumeInTime(channel, volume, 0.f); }
void CanopyAudio::SetChannelVolumeInTime(int channel, float volume, float time) {
    Service().SetChannelVolumeInTime(channel, volume, time);
}
const TamAudio::AudioSoundList* CanopyAudio::AudioSoundList() const { return Service().GetAudioSoundList(); }
bool CanopyAudio::SFXEnabled() const { return Service().GetSFXEnabled(); }
void CanopyAudio::SetSFXEnabled(bool enabled) { Service().SetSFXEnabled(enabled); }
bool CanopyAudio::MusicEnabled() const { return Service().GetMusicEnabled(); }
void CanopyAudio::SetMusicEnabled(bool enabled) { Service().SetMusicEnabled(enabled); }

}  // namespace TamCore
