/*
 * Advances the game and real clocks once per frame from one clamped delta, so a changed time scale
 * first shows in the next frame's delta.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace Ink {

float Time::deltaTime() { return s_inFixedStep ? s_fixedDelta : s_delta; }

void Time::SetTimeScale(float scale) { s_timeScale = std::max(0.f, scale); }

void Time::SetFixedDeltaTime(float dt) { s_fixedDelta = std::max(0.0001f, dt); }

void Time::EngineBeginFrame(float unscaledDelta) {
    // With a 1/3 s maximum, a 2 s stall advances real time by 1/3 s, and game time by 1/6 s at
    // scale 0.5.
    unscaledDelta = std::clamp(unscaledDelta, 0.f, s_maximumDelta);
    ++s_frameCount;
    s_unscaledDelta = unscaledDelta;
    s_delta = unscaledDelta * s_timeScale;
    s_time += s_delta;
    s_unscaledTime += unscaledDelta;
}

void Time::EngineReset() {
    s_delta = s_unscaledDelta = s_time = s_unscaledTime = s_fixedTime = 0.f;
    s_timeScale = 1.f;
    s_fixedDelta = 0.02f;
    s_frameCount = 0;
    s_inFixedStep = false;
    s_targetFrameRate = 60;
}

}  // namespace Ink
