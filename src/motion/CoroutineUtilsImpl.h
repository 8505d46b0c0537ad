#pragma once
// Templates of CoroutineUtils shared with the UI targets; included by CoroutineUtils.h.
#include "engine/core/Time.h"

namespace TamGameplay {

namespace CoroutineDetail {
inline float FrameDelta(bool unscaledTime) {
    return unscaledTime ? Ink::Time::unscaledDeltaTime() : Ink::Time::deltaTime();
}
inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Ink::Vector3 LerpValue(const Ink::Vector3& a, const Ink::Vector3& b, float t) { return a + (b - a) * t; }
inline Ink::Color LerpValue(const Ink::Color& a, const Ink::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace CoroutineDetail

template <class T, class Write>
Ink::Task CoroutineUtils::LerpValue(T start, T end, float duration, EaseFunction ease, Write write, Action finished,
                                   bool clamp, bool unscaledTime) {
    // A zero or negative duration would divide by zero: report the end value and finish.
    if (duration <= 0.f) {
        if (!write(end)) co_return;
        finished();
        co_return;
    }
    float elapsed = 0.f;
    for (;;) {
        if (elapsed > duration) {
            finished();
            co_return;
        }
        elapsed += CoroutineDetail::FrameDelta(unscaledTime);
        float p = elapsed / duration;
        if (clamp) p = Ink::Mathf::Clamp01(p);
        float e = ease(p);
        if (clamp) e = Ink::Mathf::Clamp01(e);
        // write returns false once its target is gone: the task then ends silently.
        if (!write(CoroutineDetail::LerpValue(start, end, e))) co_return;
        co_await Ink::NextFrame();
    }
}

}  // namespace TamGameplay
