#pragma once
#include <cstdint>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/PopUpBase.h"

namespace TamGameplay {

class CosmeticData;

/// Presents a newly won cosmetic; awards it (when m_autoAwardUnlock) on close, once.
class PopUpCosmeticUnlock : public TamCore::UI::PopUpBase {
public:
    static constexpr int32_t CLOSED_DELAY = 2;
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/PopUpCosmeticUnlock";

    /// Shows the cosmetic; with autoClose it awards, calls closeCallback and closes after 2 s.
    void Config(CosmeticData* unlockData, const Action& closeCallback, bool autoClose = false, bool awardOnClose = true);
    /// Awards and closes; the close callback is not called on this path.
    void OnCloseButtonPressed();
    bool AllowHardBackButtonPress() const override { return false; }

    template <class B>
    static void Reflect(B& b) {
        PopUpBase::Reflect(b);
        b.Field("m_displayImage", &PopUpCosmeticUnlock::m_displayImage)
            .Field("m_displayName", &PopUpCosmeticUnlock::m_displayName)
            .Field("m_autoAwardUnlock", &PopUpCosmeticUnlock::m_autoAwardUnlock);
    }

private:
    Ink::Task DelayClosed();
    void TryAwardPrize();

    Ink::Ref<Ink::Image> m_displayImage;
    Ink::Ref<Ink::Text> m_displayName;
    Action m_closeCallback;
    bool m_autoAwardUnlock = true;
    CosmeticData* m_unlockData = nullptr;
    bool m_awarded = false;
};

}  // namespace TamGameplay
