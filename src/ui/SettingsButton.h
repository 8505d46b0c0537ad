#pragma once
#include "flow/BaseBehaviour.h"

namespace TamUserInterface {

/// Bind OnPress to a button: it opens the settings pop-up.
class SettingsButton : public TamCore::BaseBehaviour {
public:
    void OnPress();
};

}  // namespace TamUserInterface
