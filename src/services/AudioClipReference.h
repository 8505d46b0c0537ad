#pragma once
#include <string>

namespace TamAudio {

/// An author-set sound: a clip by name (empty: no clip) and the volume it plays at. The audio
/// service resolves the name to an engine clip.
struct AudioClipReference {
    std::string audioClip;
    float volume = 1.f;

    bool HasClip() const { return !audioClip.empty(); }

    template <class B>
    static void Reflect(B& b) {
        b.Field("audioClip", &AudioClipReference::audioClip).Field("volume", &AudioClipReference::volume);
    }
};

}  // namespace TamAudio
