/*
 * A press on the button asks the Tamsel services whether the device is offline and, if so, shows
 * their information pop-up.
 */
#include "ui/NoAdsButton.h"

#include "engine/ui/AuthorEvent.h"
#include "services/Tamsel.h"

namespace TamGameplay {

void NoAdsButton::OnNoAdsPurchasePress() {
    if (Tamsel::IsInAirplaneMode()) Tamsel::ShowPopUpInfo({});
}

}  // namespace TamGameplay

using TamGameplay::NoAdsButton;
INK_REGISTER_TYPE(NoAdsButton);
INK_REGISTER_METHOD(NoAdsButton, OnNoAdsPurchasePress);
