/*
 * Opens an analytics event when the offer appears and closes it when the button's object goes
 * away. Between the two, a click only sets a flag, so the answer is sent once, at the end. The key
 * in m_evKey links both halves.
 */
#include "flow/InGameRVOfferedAnalyticsButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "services/Canopy.h"

namespace TamGameplay {

using TamCore::Canopy;
using TamCore::Analytics::GenericEvent;

void InGameRVOfferedAnalyticsButton::Awake() {
    if (Ink::Button* button = GetComponent<Ink::Button>())
        button->onClick().AddListener(Ink::Callback<void()>(this, &InGameRVOfferedAnalyticsButton::OnButtonClicked));
}

void InGameRVOfferedAnalyticsButton::Start() {
    auto event = std::make_unique<GenericEvent>(EVENT_NAME);
    if (event->m_uniqueKeyForJoin.empty()) event->m_uniqueKeyForJoin = EVENT_NAME;
    event->SetIntParam(0, Canopy::GameCore().GetCurrentLevel());
    event->SetIntParam(1, Canopy::GameCore().GetCurrentStage());
    // Ownership of the event moves to the analytics service; only the key stays here, so OnDestroy
    // has to look the event up again.
    m_evKey = Canopy::Analytics().AddEventWithKey(std::move(event));
}

void InGameRVOfferedAnalyticsButton::OnDestroy() {
    if (Ink::Button* button = GetComponent<Ink::Button>())
        button->onClick().RemoveListener(Ink::Callback<void()>(this, &InGameRVOfferedAnalyticsButton::OnButtonClicked));
    // The key is still -1 if Start never ran, and then there is no event to close.
    if (m_evKey < 0 || !Canopy::IsInitialised()) return;
    GenericEvent* event = Canopy::Analytics().GetOrJoinEventWithKey<GenericEvent>(m_evKey);
    if (!event) return;
    event->SetEventName(EVENT_NAME);
    event->m_uniqueKeyForJoin = EVENT_NAME;
    // The reward is read only now, so SetOfferReward may come after Start.
    event->SetStringParam(0, m_offerReward);
    event->SetBoolParam(0, m_accepted);
    Canopy::Analytics().CloseEventWithKey<GenericEvent>(m_evKey);
    m_evKey = -1;
}

}  // namespace TamGameplay

using TamGameplay::InGameRVOfferedAnalyticsButton;
INK_REGISTER_TYPE(InGameRVOfferedAnalyticsButton);
