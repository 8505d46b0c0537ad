/*
 * Runs a scale punch as a coroutine: each frame the elapsed time is eased into a progress,
 * PunchShape turns that into a signed factor, and the factor times the punch is added to the
 * starting scale.
 */
#include "battle/TweenPunch.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"

using namespace Ink;

float TweenPunch::PunchShape(float p, int vibrato, float elasticity) {
    p = Mathf::Clamp01(p);
    // The count is odd, so the last swing goes the punch's way: vibrato 2 gives 5 half-swings.
    const int swings = 2 * std::max(1, vibrato) + 1;
    float scaled = p * static_cast<float>(swings);
    // At p = 1 the cast would yield one swing too many; the cap keeps the last one, with frac = 1
    // and a sine of about 0.
    int k = std::min(static_cast<int>(scaled), swings - 1);
    float frac = scaled - static_cast<float>(k);
    // With 5 swings and elasticity 1 the peaks are 1, −0.8, 0.6, −0.4 and 0.2.
    float size = 1.f - static_cast<float>(k) / static_cast<float>(swings);
    if (k % 2 == 1) size *= -Mathf::Clamp01(elasticity);
    return size * Mathf::Sin(frac * Mathf::PI);
}

namespace {
Task PunchTask(Ref<Transform> target, Vector3 punch, float duration, int vibrato, float elasticity,
               TamGameplay::TamEase::EaseFunction ease) {
    Transform* t = target.Get();
    if (!t) co_return;
    const Vector3 start = t->localScale();
    float elapsed = 0.f;
    while (elapsed < duration) {
        co_await NextFrame{};
        // The target may have been destroyed during the wait, so the reference is resolved again
        // after every frame.
        t = target.Get();
        if (!t) co_return;
        elapsed += Time::deltaTime();
        float p = duration > 0.f ? ease(Mathf::Clamp01(elapsed / duration)) : 1.f;
        t->SetLocalScale(start + punch * TweenPunch::PunchShape(p, vibrato, elasticity));
    }
    // Removes the rounding left by the sine and the overshoot of the last frame.
    if ((t = target.Get())) t->SetLocalScale(start);
}
}  // namespace

Task TweenPunch::PunchScale(Transform* target, Vector3 punch, float duration, int vibrato, float elasticity,
                            TamGameplay::TamEase::Type ease) {
    return PunchTask(Ref<Transform>(target), punch, duration, vibrato, elasticity, TamGameplay::TamEase::GetEase(ease));
}
