/*
 * Sends author-set clips to Canopy's audio service on the effects channel. The registrations at
 * the end expose both methods by name, so data can bind to them.
 */
#include "audio/PlayOneShotAudio.h"

#include "audio/AudioManager.h"
#include "engine/base/Random.h"
#include "engine/ui/AuthorEvent.h"
#include "services/Canopy.h"

void PlayOneShotAudio::Play() {
    TamCore::Canopy::Audio().PlayOneShotSFX(&m_audio, 1.f, TamAudio::AudioManager::CHANNEL_SFX, 1.f);
}

void PlayOneShotAudio::PlayRandom() {
    // Returns before drawing, since an empty list has no valid index; this also leaves the shared
    // random sequence untouched.
    if (m_audioArray.empty()) return;
    const int i = Ink::Random::Range(0, static_cast<int>(m_audioArray.size()));
    TamCore::Canopy::Audio().PlayOneShotSFX(&m_audioArray[static_cast<size_t>(i)], 1.f,
                                            TamAudio::AudioManager::CHANNEL_SFX, 1.f);
}

INK_REGISTER_TYPE(PlayOneShotAudio);
INK_REGISTER_METHOD(PlayOneShotAudio, Play);
INK_REGISTER_METHOD(PlayOneShotAudio, PlayRandom);
