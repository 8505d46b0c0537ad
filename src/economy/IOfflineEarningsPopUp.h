#pragma once
#include <cstdint>

namespace TamGameplay {

/// What the upgrade registry needs of the offline-earnings pop-up, which the user interface
/// supplies (UpgradeManager::SetOfflineEarningsPopUp).
class IOfflineEarningsPopUp {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/OfflineEarningsPopUp";

    virtual ~IOfflineEarningsPopUp() = default;
    /// True while an offline-earnings pop-up is up.
    virtual bool IsShowing() const = 0;
    /// Shows the pop-up from PREFAB_NAME and configures it with the seconds away (above the
    /// minimum, at most the maximum) and the coins earned per minute. Pay with OfflineEarnings::Collect.
    virtual void Show(int32_t time, float earningsPerMinute) = 0;
};

}  // namespace TamGameplay
