#pragma once
#include <cstdint>
#include <string>

#include "ui/economy/VideoEarningsButtons.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/PopUpBase.h"

namespace TamGameplay {

/// Shows the coins earned while the game was away and pays them once on Continue. Opened by the
/// upgrade registry's offline check (through OfflineEarningsPopUpShower); closing it any other way
/// (the back button) pays nothing and the offer comes back at the next check.
class OfflineEarningsPopUp : public TamCore::UI::PopUpBase {
public:
    static constexpr const char* OFFLINE_EARNINGS_DESCRIPTION = "offline_earnings";
    static constexpr const char* PLAYER_INTERACTION_SCHEMA = "reward_offline_earnings";
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/OfflineEarningsPopUp";

    /// time: seconds away; earningsPerMinute: coins. The amount is whole minutes × the rounded
    /// income, in 64 bits, saturated, never negative.
    void Configure(int32_t time, float earningsPerMinute);
    /// Bound to the Continue button: resets the away stamp, pays, closes. Pays once, however often pressed.
    void OnContinueButtonPressed();
    /// Reports a press of buttonType (DOUBLE and TRIPLE as themselves, anything else as COLLECT).
    void SendOrviaEvent(VideoEarningsButtons::ButtonTypePressed buttonType, int64_t amount);
    int64_t Amount() const { return m_amount; }
    /// True while an offline-earnings pop-up lives.
    static bool IsShowing() { return s_isShowing; }

    void Awake() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& b) {
        PopUpBase::Reflect(b);
        b.Field("m_amountUI", &OfflineEarningsPopUp::m_amountUI)
            .Field("m_earnedAmountFormat", &OfflineEarningsPopUp::m_earnedAmountFormat)
            .Field("m_symbol", &OfflineEarningsPopUp::m_symbol);
    }

    Ink::Ref<Ink::Text> m_amountUI;
    std::string m_earnedAmountFormat = "#,##0";
    std::string m_symbol = "$";

private:
    int64_t m_amount = 0;
    bool m_paid = false;
    static inline bool s_isShowing = false;
};

}  // namespace TamGameplay
