#pragma once
#include "engine/core/Component.h"

namespace TamGameplay {

/// For showcase scenes: a press anywhere on the screen loads the component's scene again, so
/// the show can be watched from the start as often as one likes.
class TapToReplay : public Ink::Component {
public:
    void Update() override;
};

}  // namespace TamGameplay
