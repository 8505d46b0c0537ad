/*
 * Opens the offline-earnings pop-up for the upgrade registry and keeps no state itself, since the
 * showing flag is a static of the pop-up class.
 */
#include "ui/economy/OfflineEarningsPopUpShower.h"

#include <memory>

#include "ui/economy/OfflineEarningsPopUp.h"
#include "economy/UpgradeManager.h"

namespace TamGameplay {

bool OfflineEarningsPopUpShower::IsShowing() const { return OfflineEarningsPopUp::IsShowing(); }

void OfflineEarningsPopUpShower::Show(int32_t time, float earningsPerMinute) {
    using TamCore::UI::PopUpBase;
    // ShowPopup may give back null; then nothing is configured and the call just ends.
    if (OfflineEarningsPopUp* popUp = PopUpBase::ShowPopup<OfflineEarningsPopUp>(OfflineEarningsPopUp::PREFAB_NAME))
        popUp->Configure(time, earningsPerMinute);
}

void OfflineEarningsPopUpShower::Install() {
    UpgradeManager::SetOfflineEarningsPopUp(std::make_shared<OfflineEarningsPopUpShower>());
}

}  // namespace TamGameplay
