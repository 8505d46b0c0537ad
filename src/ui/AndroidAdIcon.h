#pragma once
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

/// The icon of the phone's own ad offer. This game shows no such offer: the press does nothing and
/// the icon stays as authored.
class AndroidAdIcon : public TamCore::BaseBehaviour {
public:
    /// Bound to the icon's button.
    void OnIconPressed() {}
};

}  // namespace TamGameplay
