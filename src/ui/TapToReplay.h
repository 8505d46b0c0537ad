#pragma once
#include "flow/BaseBehaviour.h"

namespace TamUserInterface {

/// For showcase scenes: a press anywhere on the screen loads the component's scene again, so
/// the show can be watched from the start as often as one likes.
class TapToReplay : public TamCore::BaseBehaviour {
public:
    void Update() override;
};

}  // namespace TamUserInterface
