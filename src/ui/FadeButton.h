#pragma once
#include "flow/BaseBehaviour.h"

namespace TamUserInterface {

/// Bind OnPress to a button: the full-screen fade pop-up covers the screen and uncovers it again.
class FadeButton : public TamCore::BaseBehaviour {
public:
    void OnPress();
};

}  // namespace TamUserInterface
