/*
 * Builds the mixer, audio manager and haptics in dependency order and holds them in one Running
 * object behind a static pointer. That pointer being set is what counts as running, and the
 * accessors read through it. Stop destroys the object, whose destructor takes the parts down in
 * the order they need.
 */
#include "audio/StudioAudio.h"

#include "audio/AudioAutoButton.h"
#include "audio/AudioClipBank.h"
#include "audio/AudioInterface.h"
#include "audio/AudioMixerLayout.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace TamCore {

namespace {

struct Running {
    std::unique_ptr<Ink::AudioMixer> mixer;
    std::unique_ptr<TamAudio::AudioManager> audio;
    Ink::Ref<Ink::GameObject> audioObject;
    Ink::Ref<TamHaptics::Haptics::HapticsManager> haptics;

    // Manager before mixer: its channels' sources live on the mixer.
    ~Running() {
        audio.reset();
        // The object is held by reference, not owned, so it may already be gone; the same goes for
        // the haptics manager below.
        if (Ink::GameObject* go = audioObject.Get()) Ink::Destroy(go);
        if (auto* manager = haptics.Get()) {
            // Called directly so the service leaves Canopy now, without relying on when Destroy
            // takes effect. A repeated OnDestroy is harmless.
            manager->OnDestroy();
            Ink::Destroy(manager->gameObject());
        }
        mixer.reset();
    }
};

std::unique_ptr<Running>& Live() {
    static std::unique_ptr<Running> running;
    return running;
}

}  // namespace

void StudioAudio::Start(Options options) {
    if (Live()) return;
    auto running = std::make_unique<Running>();
    running->mixer = std::make_unique<Ink::AudioMixer>();
    TamAudio::AudioMixerLayout::Build(*running->mixer);

    Ink::GameObject* audioObject = Ink::GameObject::Create(OBJECT_NAME, Ink::SceneManager::PersistentScene());
    running->audioObject = audioObject;
    auto* delegate = audioObject->AddComponent<TamAudio::Interface::AudioInterface>();
    // The delegate needs the mixer before the audio manager is initialised with it.
    delegate->SetAudioMixer(running->mixer.get());
    audioObject->AddComponent<AudioAutoButton>();
    running->audio = std::make_unique<TamAudio::AudioManager>(
        options.openDevice ? TamAudio::AudioManager::Output::Device : TamAudio::AudioManager::Output::NullDevice);
    running->audio->Initialise(delegate);
    // openDevice is only a request, so the mixer is asked whether it really has a device before
    // work is spent on clips.
    if (options.preloadClips && running->mixer->HasDevice())
        TamAudio::AudioClipBank::WarmUpInBackground({running->audio->AudioSoundList()->MusicMenu.audioClip});
    if (options.menuMusic) {
        TamAudio::AudioManager& audio = *running->audio;
        audio.Play(&audio.AudioSoundList()->MusicMenu, TamAudio::AudioManager::CHANNEL_MUSIC, 0, true, true, {}, 1.f);
    }

    using TamHaptics::Haptics::HapticsManager;
    Ink::GameObject* hapticsObject =
        Ink::GameObject::Create(HapticsManager::OBJECT_NAME, Ink::SceneManager::PersistentScene());
    auto* haptics = hapticsObject->AddComponent<HapticsManager>();
    // A null back end must take the other overload: passed on as it is, it would leave haptics
    // unsupported.
    if (options.haptics)
        haptics->Initialise(std::move(options.haptics));
    else
        haptics->Initialise();
    running->haptics = haptics;
    // Published last, so until everything is built IsRunning is false and the accessors return
    // null.
    Live() = std::move(running);
}

// The static pointer is already null while the destructor runs, so the accessors return null
// during teardown.
void StudioAudio::Stop() { Live().reset(); }
bool StudioAudio::IsRunning() { return Live() != nullptr; }
Ink::AudioMixer* StudioAudio::Mixer() { return Live() ? Live()->mixer.get() : nullptr; }
TamAudio::AudioManager* StudioAudio::Audio() { return Live() ? Live()->audio.get() : nullptr; }
TamHaptics::Haptics::HapticsManager* StudioAudio::Haptics() { return Live() ? Live()->haptics.Get() : nullptr; }

}  // namespace TamCore
