#pragma once
#include <cstdint>

namespace Ink {

/// The frame clock. Values are set by the engine at the start of each frame (and during fixed
/// steps, DeltaTime() reads the fixed delta). Main thread only.
class Time {
public:
    /// Game-time seconds of this frame: the real delta times the time scale (0 at scale 0).
    static float deltaTime();
    /// Real seconds of this frame, unaffected by the time scale.
    static float unscaledDeltaTime() { return s_unscaledDelta; }
    /// Game seconds since start-up (sum of scaled deltas).
    static float time() { return s_time; }
    /// Real seconds since start-up (sum of unscaled deltas).
    static float unscaledTime() { return s_unscaledTime; }
    static float realtimeSinceStartup() { return s_unscaledTime; }
    static float timeScale() { return s_timeScale; }
    /// Scale of game time; negative values are refused.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime() { return s_fixedDelta; }
    static void SetFixedDeltaTime(float dt);
    static float fixedTime() { return s_fixedTime; }
    /// Frames started since start-up; the first frame is 1.
    static int64_t frameCount() { return s_frameCount; }
    static bool inFixedTimeStep() { return s_inFixedStep; }
    /// Target frame rate of the windowed loop (−1: as fast as vsync allows).
    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }
    /// Longest frame delta accepted from the clock, so a stall does not explode physics.
    static float maximumDeltaTime() { return s_maximumDelta; }

    /// Engine: starts a frame of the given real duration.
    static void EngineBeginFrame(float unscaledDelta);
    static void EngineSetFixedStep(bool inStep) { s_inFixedStep = inStep; }
    static void EngineAdvanceFixedTime() { s_fixedTime += s_fixedDelta; }
    static void EngineReset();

private:
    static inline float s_delta = 0.f;
    static inline float s_unscaledDelta = 0.f;
    static inline float s_time = 0.f;
    static inline float s_unscaledTime = 0.f;
    static inline float s_timeScale = 1.f;
    static inline float s_fixedDelta = 0.02f;
    static inline float s_fixedTime = 0.f;
    static inline float s_maximumDelta = 1.f / 3.f;
    static inline int64_t s_frameCount = 0;
    static inline bool s_inFixedStep = false;
    static inline int s_targetFrameRate = 60;
};

}  // namespace Ink
