#pragma once
#include "engine/core/Engine.h"

namespace Ink {

/// Applies the input queued since the last frame at the input point of the frame, so "down this
/// frame" lasts exactly one frame for every reader.
class InputSystem : public EngineSystem {
public:
    static InputSystem& Get();
    void OnInput() override;
    void OnReset() override;

private:
    InputSystem() = default;
};

}  // namespace Ink
