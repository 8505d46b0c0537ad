#pragma once
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

/// Hides the mouse cursor every frame.
class HideCursor : public TamCore::BaseBehaviour {
public:
    void Update() override;
};

}  // namespace TamGameplay
