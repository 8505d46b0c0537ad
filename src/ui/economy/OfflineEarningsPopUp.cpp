/*
 * Shows the offline earnings and pays them out once when Continue is pressed. Configure works out
 * the amount and keeps it, and the button handler collects that same amount, closes the pop-up and
 * reports the press to analytics. s_isShowing is raised while the pop-up is up and lowered on
 * Continue or on destruction.
 */
#include "ui/economy/OfflineEarningsPopUp.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "economy/NumberFormat.h"
#include "economy/OfflineEarnings.h"
#include "services/AnalyticsSchema.h"
#include "services/Canopy.h"
#include "services/CanopyAnalytics.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(OfflineEarningsPopUp, "OfflineEarningsPopUp");
INK_REGISTER_METHOD(OfflineEarningsPopUp, OnContinueButtonPressed);

void OfflineEarningsPopUp::Awake() { s_isShowing = true; }

void OfflineEarningsPopUp::OnDestroy() {
    PopUpBase::OnDestroy();
    // Whichever way it closed (Continue, the back button, a scene unload), it is no longer up.
    s_isShowing = false;
}

void OfflineEarningsPopUp::Configure(int32_t time, float earningsPerMinute) {
    // Stored rather than recomputed on Continue, so the payment matches the figure behind the
    // label.
    m_amount = OfflineEarnings::Amount(time, earningsPerMinute);
    if (Ink::Text* label = m_amountUI.Get()) label->SetText(m_symbol + NumberFormat::Format(m_amount, m_earnedAmountFormat));
    s_isShowing = true;
}

void OfflineEarningsPopUp::OnContinueButtonPressed() {
    // A second press during the close animation must not pay again.
    if (m_paid || IsClosing()) return;
    m_paid = true;
    OfflineEarnings::Collect(m_amount);
    Close();
    // Cleared here as well as in OnDestroy, so the flag drops without waiting for the object to be
    // destroyed.
    s_isShowing = false;
    SendOrviaEvent(VideoEarningsButtons::ButtonTypePressed::COLLECT, m_amount);
}

void OfflineEarningsPopUp::SendOrviaEvent(VideoEarningsButtons::ButtonTypePressed buttonType, int64_t amount) {
    using Pressed = VideoEarningsButtons::ButtonTypePressed;
    const char* action = buttonType == Pressed::DOUBLE ? "DOUBLE" : buttonType == Pressed::TRIPLE ? "TRIPLE" : "COLLECT";
    // The schema gets an int, so an amount of 3,000,000,000 is reported as 2,147,483,647 where int
    // has 32 bits, and a negative one as 0. The sum collected is not affected.
    const int value = static_cast<int>(std::clamp<int64_t>(amount, 0, std::numeric_limits<int>::max()));
    TamCore::Canopy::Analytics().AddEvent(
        std::make_unique<TamCore::Analytics::PlayerInteractionSchema>(PLAYER_INTERACTION_SCHEMA, action, value));
}

}  // namespace TamGameplay
