#include "audio/AudioAutoButton.h"

#include "audio/AudioManager.h"
#include "audio/PressedControl.h"
#include "services/Canopy.h"

void AudioAutoButton::LateUpdate() {
    TamCore::CanopyAudio& audio = TamCore::Canopy::Audio();
    // The press is a cheap test and rarely true: the sound list is looked up only after one.
    if (!audio.SFXEnabled() || !TamAudio::PressedControl(DONT_TRIGGER_AUTO_SOUND_TAG)) return;
    const TamAudio::AudioClipReference& sound = audio.AudioSoundList()->AutoButton;
    if (!sound.HasClip()) return;
    audio.PlayOneShotSFX(&sound, 1.f, TamAudio::AudioManager::CHANNEL_SFX, 1.f);
}

INK_REGISTER_TYPE(AudioAutoButton);
