/*
 * Samples the frame rate from the clock time between updates and shows the mean of a sliding
 * window. The clock is shared by all counters and can be swapped.
 */
#include "ui/FrameCounterWidget.h"

#include <chrono>

#include "economy/NumberFormat.h"
#include "engine/core/GameObject.h"

namespace {
FrameCounterWidget::Clock& InstalledClock() {
    static FrameCounterWidget::Clock clock;
    return clock;
}
}  // namespace

void FrameCounterWidget::SetClock(Clock clock) { InstalledClock() = std::move(clock); }

int64_t FrameCounterWidget::NowMs() {
    if (InstalledClock()) return InstalledClock()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void FrameCounterWidget::Awake() {
    m_text = Ink::Ref<Ink::Text>(GetComponent<Ink::Text>());
    m_lastTime = NowMs();
}

float FrameCounterWidget::Average() const {
    if (m_fps.empty()) return 0.f;
    double sum = 0.0;
    for (float sample : m_fps) sum += sample;
    // This averages rates, not times: frames of 10 and 40 ms give 100 and 25, so 62.5, although
    // two frames in 50 ms make 40.
    return static_cast<float>(sum / static_cast<double>(m_fps.size()));
}

void FrameCounterWidget::Update() {
    const int64_t now = NowMs();
    // A system clock set back gives a negative value, which adds no sample either.
    const int64_t elapsed = now - m_lastTime;
    m_lastTime = now;
    // Two frames inside one millisecond give no rate; an infinite sample would stick for 30 frames.
    if (elapsed > 0) {
        m_fps.push_front(1000.f / static_cast<float>(elapsed));
        if (m_fps.size() > MAX_SAMPLES) m_fps.pop_back();
    }
    if (Ink::Text* text = m_text.Get())
        text->SetText("FPS: " + TamGameplay::NumberFormat::Format(static_cast<double>(Average()), "#.##"));
}

INK_REGISTER_TYPE(FrameCounterWidget);
