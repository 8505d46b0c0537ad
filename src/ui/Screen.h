#pragma once
#include "flow/BaseBehaviour.h"

namespace TamUserInterface {

/// Base of the full screens on the screen manager's stack. Bind the two operations to controls;
/// both pop the top screen, whichever that is.
class Screen : public TamCore::BaseBehaviour {
public:
    virtual void OnBackPressed();
    virtual void OnBlackClicked();
};

}  // namespace TamUserInterface
