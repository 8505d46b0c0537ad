#pragma once
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

/// Without a network connection a press shows the information pop-up; with one it does nothing.
class NoAdsButton : public TamCore::BaseBehaviour {
public:
    /// Bound to the button.
    void OnNoAdsPurchasePress();
};

}  // namespace TamGameplay
