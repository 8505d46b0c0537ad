#pragma once
#include "engine/core/Component.h"

/// Plays the sound list's AutoButton on the effects channel whenever the primary pointer presses
/// a UI control, so buttons sound without wiring each one. Lives on the studio audio object.
class AudioAutoButton : public Ink::Component {
public:
    static constexpr const char* DONT_TRIGGER_AUTO_SOUND_TAG = "DontTriggerAutoButtonSound";

    /// After the frame's input and updates: plays the sound when effects are on and a control
    /// not tagged DONT_TRIGGER_AUTO_SOUND_TAG was pressed this frame.
    void LateUpdate() override;
};
