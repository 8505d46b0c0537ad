#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "services/AudioClipReference.h"

/// Plays an author-set sound, or one of a list at random, as a one-shot on the effects channel;
/// Play and PlayRandom are bound in data (buttons, animation events).
class PlayOneShotAudio : public Ink::Component {
public:
    TamAudio::AudioClipReference m_audio;
    std::vector<TamAudio::AudioClipReference> m_audioArray;

    /// m_audio at volume 1, pitch 1.
    void Play();
    /// A uniformly chosen element of m_audioArray (Ink::Random); an empty list plays nothing.
    void PlayRandom();

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_audio", &PlayOneShotAudio::m_audio).Field("m_audioArray", &PlayOneShotAudio::m_audioArray);
    }
};
