#pragma once
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

/// Marks what a build without in-app purchases would take off a screen. Every build of this game
/// keeps its purchase entry points, so it changes nothing.
class NoIAPS : public TamCore::BaseBehaviour {
public:
    /// Would hide the marked object; kept as authored here.
    void Apply() {}
};

}  // namespace TamGameplay
