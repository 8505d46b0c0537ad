/*
 * Routes sound requests by number to one channel per mixer group and applies the music and effects
 * switches as mixer snapshots. Initialise sets up the mixer, then the channels, then the switches,
 * since each step uses the one before. Later calls fetch the delegate and mixer afresh through
 * Delegate and Mixer, so a destroyed delegate object is noticed. Plays with a number outside the
 * channel range go straight to the mixer, while the fades and looping changes report a wrong
 * number as an error.
 */
#include "audio/AudioManager.h"

#include <cassert>
#include <memory>
#include <string>

#include "audio/AudioClipBank.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "services/AnalyticsSchema.h"
#include "services/Canopy.h"
#include "services/StudioBuckets.h"

namespace TamAudio {

using TamCore::Canopy;
using TamCore::SaveData::StudioBuckets;

// Advances the mixer once per frame, after everything that may have started or stopped sounds.
class AudioManager::MixerPump final : public Ink::EngineSystem {
public:
    // Registration lasts exactly as long as the pump, so m_pump decides how long the mixer gets
    // its updates.
    explicit MixerPump(Ink::AudioMixer& mixer) : m_mixer(mixer) { Ink::Engine::AddSystem(this); }
    ~MixerPump() override { Ink::Engine::RemoveSystem(this); }
    // Unscaled time keeps the mixer at real speed when game time is slowed or stopped.
    void OnFrameEnd() override { m_mixer.Update(Ink::Time::unscaledDeltaTime()); }

private:
    Ink::AudioMixer& m_mixer;
};

AudioManager::AudioManager(Output output) : m_output(output) {}

AudioManager::~AudioManager() {
    // Another manager may have been installed since, or Canopy may already be shut down; only this
    // manager's own installation is undone.
    if (m_installed && Canopy::IsInitialised() && &Canopy::Audio().Service() == this)
        Canopy::Audio().SetService(nullptr);
    for (const Ink::Ref<AudioChannel>& ref : m_channels) {
        AudioChannel* channel = ref.Get();
        if (!channel) continue;
        // Fetched first, because the channel cannot be asked for its object once it is destroyed.
        Ink::GameObject* go = channel->gameObject();
        // Now, not at the end of the frame: the channel's source lives on a mixer that may go next.
        Ink::DestroyImmediate(channel);
        Ink::Destroy(go);
    }
}

void AudioManager::Initialise(IDelegate* del) {
    assert(!m_initialised && "AudioManager::Initialise: call it once; create a new manager to start over");
    if (m_initialised) return;
    m_initialised = true;
    m_delegate = del;
    m_delegateObject = dynamic_cast<Ink::Object*>(del);
    // Kept apart from the reference: an empty reference alone cannot tell a destroyed object from
    // a delegate that never was an engine object.
    m_delegateIsObject = m_delegateObject.Get() != nullptr;
    // Done before the null check below, so a manager without a delegate still serves Canopy.Audio,
    // with an empty sound list and no channels.
    Canopy::Audio().SetService(this);
    m_installed = true;
    if (!del) return;
    if (Ink::AudioMixer* mixer = del->GetAudioMixer()) {
        mixer->Open(m_output == Output::Device);
        m_pump = std::make_unique<MixerPump>(*mixer);
    }
    PopulateChannels();
    // Read straight into the fields, because the setters would store the values again and report a
    // toggle the player never made.
    m_musicEnabled = Canopy::Core().GetBool(StudioBuckets::MUSIC_ENABLED_KEY, true);
    m_sfxEnabled = Canopy::Core().GetBool(StudioBuckets::SFX_ENABLED_KEY, true);
    UpdateSnapshot();
}

// Null once a delegate that is an engine object has been destroyed; a plain delegate is returned
// as given, so it must outlive its use here.
AudioManager::IDelegate* AudioManager::Delegate() const {
    return m_delegateIsObject && !m_delegateObject.Get() ? nullptr : m_delegate;
}

Ink::AudioMixer* AudioManager::Mixer() const {
    IDelegate* del = Delegate();
    return del ? del->GetAudioMixer() : nullptr;
}

void AudioManager::PopulateChannels() {
    m_channels.clear();
    Ink::AudioMixer* mixer = Mixer();
    if (!mixer) {
        Ink::Log::Error("AudioManager: the audio delegate has no mixer; no channel can play");
        return;
    }
    // A channel's position in m_channels equals its group number, which GetChannel relies on.
    // Group 3, named Example by AudioMixerLayout, gets the object "Example Channel (3)".
    for (int i = 0; i < mixer->GroupCount(); ++i) {
        const std::string name = mixer->Group(i).name + " Channel (" + std::to_string(i) + ")";
        Ink::GameObject* go = Ink::GameObject::Create(name, Ink::SceneManager::PersistentScene());
        auto* channel = go->AddComponent<AudioChannel>();
        channel->Init(*mixer, i);
        m_channels.emplace_back(channel);
    }
}

void AudioManager::UpdateSnapshot() {
    IDelegate* del = Delegate();
    Ink::AudioMixer* mixer = Mixer();
    if (!del || !mixer) return;
    // Music on with effects off picks the music snapshot; both off picks the none snapshot.
    int snapshot = m_musicEnabled ? (m_sfxEnabled ? del->GetAllSnapshot() : del->GetMusicSnapshot())
                                  : (m_sfxEnabled ? del->GetSFXSnapshot() : del->GetNoneSnapshot());
    // Also catches the -1 of a missing name; the mixer then keeps the snapshot it has, though the
    // switches are still stored.
    if (snapshot < 0 || snapshot >= mixer->SnapshotCount()) {
        Ink::Log::Error("AudioManager: the mixer lacks one of the four snapshots (all, none, music, effects); "
                        "the switches cannot apply");
        return;
    }
    mixer->TransitionToSnapshot(snapshot, 0.f);
}

// The caller must have changed its field already: the snapshot and the stored values come from the
// fields, while system and value only fill the event.
void AudioManager::StoreSwitches(const char* system, bool value) {
    UpdateSnapshot();
    Canopy::Core().SetBool(StudioBuckets::MUSIC_ENABLED_KEY, m_musicEnabled);
    Canopy::Core().SetBool(StudioBuckets::SFX_ENABLED_KEY, m_sfxEnabled);
    Canopy::Analytics().AddEvent(
        std::make_unique<TamCore::Analytics::PlayerInteractionSchema>(system, "TOGGLED", value ? 1 : 0));
}

void AudioManager::SetMusicEnabled(bool enabled) {
    m_musicEnabled = enabled;
    StoreSwitches("Audio Music", enabled);
}

void AudioManager::SetSFXEnabled(bool enabled) {
    m_sfxEnabled = enabled;
    StoreSwitches("Audio SFX", enabled);
}

const TamAudio::AudioSoundList* AudioManager::AudioSoundList() const {
    // Shared stand-by list, so that callers can read a sound from the result without testing for
    // null.
    static const TamAudio::AudioSoundList empty;
    IDelegate* del = Delegate();
    const TamAudio::AudioSoundList* list = del ? del->GetAudioSoundList() : nullptr;
    return list ? list : &empty;
}

AudioChannel* AudioManager::GetChannel(int channel) {
    if (channel < 0 || channel >= ChannelCount()) return nullptr;
    return m_channels[static_cast<size_t>(channel)].Get();
}

AudioSource* AudioManager::GetAudioSourceForChannel(int channel) {
    AudioChannel* c = GetChannel(channel);
    return c ? c->GetAudioSource() : nullptr;
}

AudioChannel* AudioManager::ValidChannel(int channel, const char* operation) {
    AudioChannel* c = GetChannel(channel);
    // With asserts on, a wrong number stops here; in a build without them it is logged and the
    // caller skips its operation.
    assert(c && "AudioManager: this operation needs an existing channel (0 .. ChannelCount() - 1)");
    if (!c)
        Ink::Log::Error(std::string("AudioManager.") + operation + ": there is no channel " + std::to_string(channel));
    return c;
}

void AudioManager::PlayFallback(const AudioClipReference& clipRef) {
    Ink::AudioMixer* mixer = Mixer();
    Ink::AudioClipPtr clip = AudioClipBank::Find(clipRef.audioClip);
    if (!mixer || !clip) return;
    // Through the effects group, so the player's effects switch silences it too.
    const int group = mixer->GroupCount() > Ink::GROUP_EFFECTS ? Ink::GROUP_EFFECTS : 0;
    mixer->Play({.clip = clip, .group = group});
}

void AudioManager::Play(const AudioClipReference* clipRef, int channel, uint64_t delay, bool force, bool looping,
                        Action callback, float pitch) {
    if (!clipRef) return;
    if (channel >= 0 && channel < ChannelCount()) {
        // A number in range whose channel object has been destroyed plays nothing; it does not go
        // to the fallback.
        if (AudioChannel* c = GetChannel(channel)) c->Play(*clipRef, delay, force, looping, std::move(callback), pitch);
        return;
    }
    // Delay, looping, pitch and callback are not passed on, so a callback given with
    // CHANNEL_ONESHOT is never called.
    PlayFallback(*clipRef);
}

void AudioManager::PlayOneShot(const AudioClipReference* clip, int channel, float volume, float pitch) {
    if (!clip) return;
    if (channel >= 0 && channel < ChannelCount()) {
        if (AudioChannel* c = GetChannel(channel)) c->PlayOneShot(*clip, volume, pitch);
        return;
    }
    PlayFallback(*clip);
}

void AudioManager::Stop(int channel) {
    // Uses GetChannel rather than ValidChannel, so a number without a channel passes silently.
    if (AudioChannel* c = GetChannel(channel)) c->Stop();
}

void AudioManager::SetLooping(int channel, bool looping) {
    if (AudioChannel* c = ValidChannel(channel, "SetLooping")) c->SetLooping(looping);
}

void AudioManager::SetChannelVolumeInTime(int channel, float volume, float time) {
    if (AudioChannel* c = ValidChannel(channel, "SetChannelVolumeInTime")) c->SetVolumeInTime(volume, time);
}

void AudioManager::PauseChannel(int channel, float time) {
    if (AudioChannel* c = ValidChannel(channel, "PauseChannel")) c->Pause(time);
}

void AudioManager::UnpauseChannel(int channel, float time) {
    if (AudioChannel* c = ValidChannel(channel, "UnpauseChannel")) c->Unpause(time);
}

}  // namespace TamAudio
