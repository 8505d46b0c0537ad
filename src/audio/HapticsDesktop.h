#pragma once
#include "audio/HapticsBase.h"

/// Desktop haptics: there is no motor, so a haptic is one log line the first time and nothing
/// after. Supported by the same memory rule as phones, so the settings switch behaves alike.
class HapticsDesktop : public HapticsBase {
public:
    /// At least MIN_SUPPORTED_MEMORY_MB of physical memory.
    bool IsSupported() override;
    /// Logs once that haptics are silent here.
    void Trigger(int32_t type) override;

private:
    bool m_logged = false;
};
