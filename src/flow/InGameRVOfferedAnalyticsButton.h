#pragma once
#include <string>

#include "engine/core/Component.h"

namespace TamGameplay {

/// On a button that offers a rewarded video: one "in_game_rv_offered" event per offer shown,
/// with the level and stage, what was offered and whether the player took it.
class InGameRVOfferedAnalyticsButton : public Ink::Component {
public:
    static constexpr const char* EVENT_NAME = "in_game_rv_offered";

    std::string m_offerReward;
    bool m_accepted = false;
    int m_evKey = -1;

    /// Binds OnButtonClicked to the click of the button on the same object, if there is one.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void SetOfferReward(const std::string& offerReward) { m_offerReward = offerReward; }
    /// The player took the offer.
    void OnButtonClicked() { m_accepted = true; }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_offerReward", &InGameRVOfferedAnalyticsButton::m_offerReward);
    }
};

}  // namespace TamGameplay
