#pragma once
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "flow/BaseBehaviour.h"

/// Shows "FPS: " and the mean frame rate of the last 30 frames on its own text label.
class FrameCounterWidget : public TamCore::BaseBehaviour {
public:
    static constexpr size_t MAX_SAMPLES = 30;
    /// Milliseconds since the epoch.
    using Clock = std::function<int64_t()>;

    void Awake() override;
    void Update() override;
    /// Replaces the clock (tests); an empty clock restores the system clock.
    static void SetClock(Clock clock);
    /// The mean of the kept samples, frames per second (0 without samples).
    float Average() const;
    size_t SampleCount() const { return m_fps.size(); }

private:
    static int64_t NowMs();

    Ink::Ref<Ink::Text> m_text;
    int64_t m_lastTime = 0;
    std::deque<float> m_fps;  // newest first
};
