#pragma once
#include "engine/core/Component.h"

namespace TamGameplay {

/// Start-up component of the main scene: sets the 60 fps target and reports app activations to
/// the social network's SDK (at start and on every resume).
class Analytics : public Ink::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnInitComplete();
};

}  // namespace TamGameplay
