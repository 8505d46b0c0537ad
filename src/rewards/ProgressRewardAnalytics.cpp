/*
 * Builds one event from the item id and the outcome, then adds it and immediately closes it with
 * the key the add returned, so no event stays open between calls.
 */
#include "rewards/ProgressRewardAnalytics.h"

#include <memory>

#include "services/Canopy.h"
#include "services/GenericEvent.h"

namespace TamGameplay {

void ProgressRewardAnalytics::Send(const std::string& clientID, bool rewarded) {
    auto event = std::make_unique<TamCore::Analytics::GenericEvent>(EVENT_NAME);
    event->SetStringParam(0, clientID);
    event->SetBoolParam(0, rewarded);
    auto& analytics = TamCore::Canopy::Analytics();
    analytics.CloseEventWithKey<TamCore::Analytics::GenericEvent>(analytics.AddEventWithKey(std::move(event)));
}

}  // namespace TamGameplay
