#pragma once
#include <string>

#include "flow/BaseBehaviour.h"
#include "services/AudioClipReference.h"

namespace TamGameplay {

/// Loops the fill sound on the effects channel while a progress bar fills.
class ProgressRewardItemAudio : public TamCore::BaseBehaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& b) { b.Field("m_fillSound", &ProgressRewardItemAudio::m_fillSound); }

private:
    void FillStarted();
    void FillEnded(const std::string& clientID, bool unlocked);

    TamAudio::AudioClipReference m_fillSound;
};

}  // namespace TamGameplay
