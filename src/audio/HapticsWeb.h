#pragma once
#include <cstdint>

#include "audio/HapticsBase.h"

/// Browser haptics: each type is a vibration pattern handed to the page's Vibration API
/// (navigator.vibrate). Supported where the browser has that API; where it has not, it says so
/// once and stays silent. Browser build only.
class HapticsWeb : public HapticsBase {
public:
    HapticsWeb();

    bool IsSupported() override { return m_supported; }
    /// The pattern for the type (a HapticType value); nothing for an unknown type or without the API.
    void Trigger(int32_t type) override;

private:
    bool m_supported = false;
};
