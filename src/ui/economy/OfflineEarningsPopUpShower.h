#pragma once
#include <cstdint>

#include "economy/IOfflineEarningsPopUp.h"

namespace TamGameplay {

/// What the upgrade registry's offline check opens: the OfflineEarningsPopUp template on the
/// studio canvas, configured with the time away and the income.
class OfflineEarningsPopUpShower : public IOfflineEarningsPopUp {
public:
    bool IsShowing() const override;
    void Show(int32_t time, float earningsPerMinute) override;
    /// Installs a shower in the upgrade registry (at start-up).
    static void Install();
};

}  // namespace TamGameplay
