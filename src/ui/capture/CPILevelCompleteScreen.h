#pragma once
#include "engine/core/Component.h"

/// The capture scene's level-complete overlay.
class CPILevelCompleteScreen : public Ink::Component {
public:
    /// Bound to the overlay's continue button: loads the active scene again, replacing every
    /// loaded scene, so the capture starts over.
    void PressedContinue();
};
