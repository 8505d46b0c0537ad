/*
 * Gives the upgrade buttons below it their places in the shake wave.
 */
#include "ui/economy/UpgradeButtonGroup.h"

#include "ui/economy/UpgradeButton.h"
#include "engine/core/GameObject.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(UpgradeButtonGroup, "UpgradeButtonGroup");

void UpgradeButtonGroup::Start() {
    int index = 0;
    // The index advances only for active, enabled buttons, so hidden ones leave no gap.
    for (UpgradeButton* button : gameObject()->GetComponentsInChildren<UpgradeButton>(false))
        if (button->IsActiveAndEnabled()) button->SetWaveAnimParams(index++, m_waveButtonDelay, m_waveDelay);
}

}  // namespace TamGameplay
