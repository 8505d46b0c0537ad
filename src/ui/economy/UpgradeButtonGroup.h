#pragma once
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

/// Staggers the shakes of the upgrade buttons below it into a wave: button i first checks after
/// m_waveDelay + i × m_waveButtonDelay seconds, then every m_waveDelay seconds.
class UpgradeButtonGroup : public TamCore::BaseBehaviour {
public:
    void Start() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_waveButtonDelay", &UpgradeButtonGroup::m_waveButtonDelay)
            .Field("m_waveDelay", &UpgradeButtonGroup::m_waveDelay);
    }

    float m_waveButtonDelay = 0.3f;
    float m_waveDelay = 2.5f;
};

}  // namespace TamGameplay
