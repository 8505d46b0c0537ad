#pragma once
#include <string>

#include "audio/AudioManager.h"
#include "audio/AudioMixerLayout.h"
#include "engine/core/Component.h"
#include "engine/resources/Resources.h"
#include "services/AudioSoundList.h"

namespace TamAudio::Interface {

/// The audio manager's delegate on the studio services' audio object: the mixer (set in code),
/// the four snapshots by name and the sound list asset (author-set).
class AudioInterface : public Ink::Component, public AudioManager::IDelegate {
public:
    static constexpr const char* SOUND_LIST_PATH = "Configs/Audio/AudioSoundList";

    /// The mixer handed to the manager (not owned; it must outlive the manager).
    void SetAudioMixer(Ink::AudioMixer* mixer) { m_audioMixer = mixer; }

    /// The mixer set by SetAudioMixer, or null.
    Ink::AudioMixer* GetAudioMixer() override { return m_audioMixer; }
    /// The named snapshots' indices on that mixer (-1 when missing).
    int GetAllSnapshot() override { return Find(m_allSnapshot); }
    int GetNoneSnapshot() override { return Find(m_noneSnapshot); }
    int GetMusicSnapshot() override { return Find(m_musicSnapshot); }
    int GetSFXSnapshot() override { return Find(m_sfxSnapshot); }
    /// The loaded sound list, or null when the asset is missing (logged once by Resources).
    const TamAudio::AudioSoundList* GetAudioSoundList() override { return m_audioSoundList.Get(); }

    std::string m_allSnapshot = AudioMixerLayout::SNAPSHOT_ALL;
    std::string m_noneSnapshot = AudioMixerLayout::SNAPSHOT_NONE;
    std::string m_musicSnapshot = AudioMixerLayout::SNAPSHOT_MUSIC;
    std::string m_sfxSnapshot = AudioMixerLayout::SNAPSHOT_SFX;
    Ink::AssetRef<TamAudio::AudioSoundList> m_audioSoundList{SOUND_LIST_PATH};

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_allSnapshot", &AudioInterface::m_allSnapshot)
            .Field("m_noneSnapshot", &AudioInterface::m_noneSnapshot)
            .Field("m_musicSnapshot", &AudioInterface::m_musicSnapshot)
            .Field("m_sfxSnapshot", &AudioInterface::m_sfxSnapshot)
            .Field("m_audioSoundList", &AudioInterface::m_audioSoundList);
    }

private:
    int Find(const std::string& snapshot) const;

    Ink::AudioMixer* m_audioMixer = nullptr;
};

}  // namespace TamAudio::Interface
