#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

class CosmeticData;

/// Shows the next (or current) look with an unlocked-of-total counter; a press equips the next
/// look. Hidden while at most one look is unlocked.
class CosmeticButton : public TamCore::BaseBehaviour {
public:
    static constexpr int32_t MIN_NUM_UNLOCKS = 1;

    void Start() override;
    /// Bound to the button.
    void OnCosmticButtonPressed();
    void UpdateVisuals();
    /// Visuals, and shown only while more than MIN_NUM_UNLOCKS looks are unlocked.
    void Refresh();

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_cosmeticIcon", &CosmeticButton::m_cosmeticIcon)
            .Field("m_cosmeticLabel", &CosmeticButton::m_cosmeticLabel)
            .Field("m_unlockNumDisplay", &CosmeticButton::m_unlockNumDisplay)
            .Field("m_displayNextItem", &CosmeticButton::m_displayNextItem);
    }

private:
    Ink::Ref<Ink::Image> m_cosmeticIcon;
    Ink::Ref<Ink::Text> m_cosmeticLabel;
    Ink::Ref<Ink::Text> m_unlockNumDisplay;
    bool m_displayNextItem = true;
    CosmeticData* m_activeCosmeticData = nullptr;
};

}  // namespace TamGameplay
