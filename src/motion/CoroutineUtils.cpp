/*
 * Runs waits, transform moves, turns and value interpolations as coroutines that advance once per
 * frame. The public overloads choose a target kind and wrap the ease type or curve in a resolver;
 * a helper coroutine then resolves the ease and awaits the task holding the frame loop. Transform
 * loops hold a Ref and look it up again after every wait, so a destroyed target ends them without
 * the finished callback. Value interpolations go through LerpResolved to the shared LerpValue and
 * have only their callback as output.
 */
#include "motion/CoroutineUtils.h"

namespace TamGameplay {

using namespace Ink;

namespace {

enum class MoveKind { World, Local, Scale };

// Lets one loop serve world moves, local moves and scaling; a new MoveKind needs its own case
// here, or nothing is written.
void WriteMove(Transform* t, MoveKind kind, const Vector3& v) {
    switch (kind) {
        case MoveKind::World: t->SetPosition(v); break;
        case MoveKind::Local: t->SetLocalPosition(v); break;
        case MoveKind::Scale: t->SetLocalScale(v); break;
    }
}

// Advances time before writing, so the first value is already one frame past start. With duration
// 1 and frames of 0.4 s it writes at progress 0.4, 0.8 and 1.2 (clamped to 1), then on the fourth
// pass writes the exact end and calls finished.
Task MoveTask(Ref<Transform> target, MoveKind kind, Vector3 start, Vector3 end, float duration,
              TamEase::EaseFunction ease, CoroutineUtils::VectorCallback onValueChanged,
              CoroutineUtils::Action finished, bool clamp, bool unscaledTime) {
    float elapsed = 0.f;
    for (;;) {
        // The transform can be destroyed during the wait at the bottom of the loop, so the pointer
        // must not be kept from one pass to the next.
        Transform* t = target.Get();
        if (!t) co_return;
        // The comparison is strict: when elapsed equals duration exactly, one more interpolated
        // pass runs before the end. A duration of zero or less finishes on the first pass and
        // never reaches the division below.
        if (elapsed > duration || duration <= 0.f) {
            WriteMove(t, kind, end);
            // A zero or negative duration also reports the end value (no division by zero).
            if (duration <= 0.f) onValueChanged(end);
            // For a positive duration the exact end is written but not reported; the last
            // onValueChanged came from the pass before.
            finished();
            co_return;
        }
        elapsed += CoroutineDetail::FrameDelta(unscaledTime);
        float p = elapsed / duration;
        // Without clamping, the last step may run past the end for one frame: progress 1.2 on a
        // linear ease lands 20% beyond it, until the next pass writes end.
        if (clamp) p = Mathf::Clamp01(p);
        float e = ease(p);
        // Clamping the eased value as well cuts off curves that overshoot: an ease of 1.1 between
        // 0 and 10 gives 10 when clamped and 11 otherwise.
        if (clamp) e = Mathf::Clamp01(e);
        Vector3 value = start + (end - start) * e;
        WriteMove(t, kind, value);
        // Called after the write, so the callback sees the transform already at the reported
        // value.
        onValueChanged(value);
        co_await NextFrame();
    }
}

// Turns from the rotation found when the task first runs, not when it was created, so movement in
// between is taken into account. The loop has the same shape as MoveTask, but reads and writes
// either local or world rotation throughout.
Task RotateToTask(Ref<Transform> target, bool local, Vector3 targetRot, float duration, TamEase::EaseFunction ease,
                  CoroutineUtils::VectorCallback onValueChanged, CoroutineUtils::Action finished, bool clamp,
                  bool unscaledTime) {
    Transform* t0 = target.Get();
    if (!t0) co_return;
    const Quaternion start = local ? t0->localRotation() : t0->rotation();
    const Quaternion end = Quat::Euler(targetRot);
    auto write = [local](Transform* t, const Quaternion& q) {
        if (local) t->SetLocalRotation(q);
        else t->SetRotation(q);
    };
    float elapsed = 0.f;
    for (;;) {
        Transform* t = target.Get();
        if (!t) co_return;
        // Unlike MoveTask this includes equality, so reaching the duration exactly ends on the
        // next pass. Elapsed starts at 0, so a zero or negative duration also ends here at once,
        // before the division.
        if (elapsed >= duration) {
            write(t, end);
            if (duration <= 0.f) onValueChanged(Quat::ToEuler(end));
            finished();
            co_return;
        }
        elapsed += CoroutineDetail::FrameDelta(unscaledTime);
        float e = ease(elapsed / duration);
        // Clamping is left to the choice of Lerp; the progress given to ease is not limited and
        // may pass 1, for example 1.2 after three frames of 0.4 s with duration 1.
        Quaternion q = clamp ? Quat::Lerp(start, end, e) : Quat::LerpUnclamped(start, end, e);
        write(t, q);
        onValueChanged(Quat::ToEuler(q));
        co_await NextFrame();
    }
}

// Progress grows by frame time × rotationSpeed, so the size of the angle does not affect the time
// taken. At speed 2 with frames of 0.2 s the passes use 0, 0.4 and 0.8, and the fourth, at 1.2,
// writes the exact end. A speed of zero or less never gets there, and the task runs until its
// target is destroyed.
Task RotateBySpeedTask(Ref<Transform> target, Vector3 targetRot, float rotationSpeed, TamEase::EaseFunction ease,
                       CoroutineUtils::VectorCallback onValueChanged, CoroutineUtils::Action finished,
                       bool unscaledTime) {
    Transform* t0 = target.Get();
    if (!t0) co_return;
    const Quaternion start = t0->rotation();
    const Quaternion end = Quat::Euler(targetRot);
    float progress = 0.f;
    bool first = true;
    for (;;) {
        Transform* t = target.Get();
        if (!t) co_return;
        // The first pass shows the ease at progress 0 before any time is counted.
        if (!first) {
            progress += CoroutineDetail::FrameDelta(unscaledTime) * rotationSpeed;
            if (progress >= 1.f) {
                t->SetRotation(end);
                // The final rotation is reported too, even after a normal run, which the
                // duration-based loops do not do. The angles are read back from the transform
                // rather than converted from the quaternion.
                onValueChanged(t->eulerAngles());
                finished();
                co_return;
            }
        }
        first = false;
        t->SetRotation(Quat::Slerp(start, end, Mathf::Clamp01(ease(progress))));
        onValueChanged(t->eulerAngles());
        co_await NextFrame();
    }
}

// Takes the Ref and resolves the ease once the task body runs, then awaits the loop, so this task
// finishes only when the move does. Passing a resolver lets the type and curve overloads share one
// path.
Task Move(Transform* transform, MoveKind kind, Vector3 start, Vector3 end, float duration,
          std::function<TamEase::EaseFunction()> resolve, CoroutineUtils::VectorCallback onValueChanged,
          CoroutineUtils::Action finished, bool clamp, bool unscaledTime) {
    Ref<Transform> target(transform);
    TamEase::EaseFunction ease = resolve();
    co_await MoveTask(target, kind, start, end, duration, std::move(ease), onValueChanged, finished, clamp, unscaledTime);
}

std::function<TamEase::EaseFunction()> ByType(TamEase::Type type) {
    return [type] { return TamEase::GetEase(type); };
}
// The lambda holds its own shared_ptr, which keeps the curve alive until the task has resolved it.
std::function<TamEase::EaseFunction()> ByCurve(CoroutineUtils::Curve curve) {
    return [curve] { return TamEase::GetEase(curve); };
}

}  // namespace

Task CoroutineUtils::Delay(float delayInSeconds, Action finishedCallback) {
    co_await WaitForSeconds{delayInSeconds};
    finishedCallback();
}

Task CoroutineUtils::DelayRealtime(float delayInSeconds, Action finishedCallback) {
    co_await WaitForSecondsRealtime{delayInSeconds};
    finishedCallback();
}

Task CoroutineUtils::WaitFrames(int frames, Action finishedCallback) {
    // Each turn of the loop gives up one frame, so 3 resumes on the third frame after the start.
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    finishedCallback();
}

Task CoroutineUtils::WaitForEndOfFrame(Action finishedCallback) {
    co_await EndOfFrame();
    finishedCallback();
}

// This and the overloads below are plain functions, not coroutines: they return the task made by
// the helper, and the Type and Curve forms differ only in the resolver they pass.
Task CoroutineUtils::MoveTo(Transform* t, Vector3 origin, Vector3 target, float duration, Type type,
                            VectorCallback cb, Action done, bool clamp, bool unscaled) {
    return Move(t, MoveKind::World, origin, target, duration, ByType(type), cb, done, clamp, unscaled);
}
Task CoroutineUtils::MoveTo(Transform* t, Vector3 origin, Vector3 target, float duration, Curve curve,
                            VectorCallback cb, Action done, bool clamp, bool unscaled) {
    return Move(t, MoveKind::World, origin, target, duration, ByCurve(curve), cb, done, clamp, unscaled);
}
Task CoroutineUtils::MoveToLocal(Transform* t, Vector3 origin, Vector3 target, float duration, Type type,
                                 VectorCallback cb, Action done, bool clamp, bool unscaled) {
    return Move(t, MoveKind::Local, origin, target, duration, ByType(type), cb, done, clamp, unscaled);
}
Task CoroutineUtils::MoveToLocal(Transform* t, Vector3 origin, Vector3 target, float duration, Curve curve,
                                 VectorCallback cb, Action done, bool clamp, bool unscaled) {
    return Move(t, MoveKind::Local, origin, target, duration, ByCurve(curve), cb, done, clamp, unscaled);
}
// Scaling uses the position loop unchanged, so its timing, clamping and callback order are those
// of MoveTask.
Task CoroutineUtils::ScaleTo(Transform* t, Vector3 s0, Vector3 s1, float duration, Type type, VectorCallback cb,
                             Action done, bool clamp, bool unscaled) {
    return Move(t, MoveKind::Scale, s0, s1, duration, ByType(type), cb, done, clamp, unscaled);
}
Task CoroutineUtils::ScaleTo(Transform* t, Vector3 s0, Vector3 s1, float duration, Curve curve, VectorCallback cb,
                             Action done, bool clamp, bool unscaled) {
    return Move(t, MoveKind::Scale, s0, s1, duration, ByCurve(curve), cb, done, clamp, unscaled);
}

namespace {
// The rotation counterpart of Move; it passes no start value, because RotateToTask reads that from
// the transform.
Task RotateTo(Transform* transform, bool local, Vector3 targetRot, float duration,
              std::function<TamEase::EaseFunction()> resolve, CoroutineUtils::VectorCallback cb,
              CoroutineUtils::Action done, bool clamp, bool unscaled) {
    Ref<Transform> target(transform);
    TamEase::EaseFunction ease = resolve();
    co_await RotateToTask(target, local, targetRot, duration, std::move(ease), cb, done, clamp, unscaled);
}
Task RotateBySpeed(Transform* transform, Vector3 targetRot, float speed, std::function<TamEase::EaseFunction()> resolve,
                   CoroutineUtils::VectorCallback cb, CoroutineUtils::Action done, bool unscaled) {
    Ref<Transform> target(transform);
    TamEase::EaseFunction ease = resolve();
    co_await RotateBySpeedTask(target, targetRot, speed, std::move(ease), cb, done, unscaled);
}
}  // namespace

Task CoroutineUtils::RotateTo(Transform* t, Vector3 rot, float duration, Type type, VectorCallback cb, Action done,
                              bool clamp, bool unscaled) {
    // The qualifier is needed: inside the class, a bare RotateTo would find the member overloads
    // and hide the helper in the namespace.
    return TamGameplay::RotateTo(t, false, rot, duration, ByType(type), cb, done, clamp, unscaled);
}
Task CoroutineUtils::RotateTo(Transform* t, Vector3 rot, float duration, Curve curve, VectorCallback cb, Action done,
                              bool clamp, bool unscaled) {
    return TamGameplay::RotateTo(t, false, rot, duration, ByCurve(curve), cb, done, clamp, unscaled);
}
Task CoroutineUtils::RotateToLocal(Transform* t, Vector3 rot, float duration, Type type, VectorCallback cb,
                                   Action done, bool clamp, bool unscaled) {
    return TamGameplay::RotateTo(t, true, rot, duration, ByType(type), cb, done, clamp, unscaled);
}
Task CoroutineUtils::RotateToLocal(Transform* t, Vector3 rot, float duration, Curve curve, VectorCallback cb,
                                   Action done, bool clamp, bool unscaled) {
    return TamGameplay::RotateTo(t, true, rot, duration, ByCurve(curve), cb, done, clamp, unscaled);
}
// There is no clamp argument, as the speed-based loop always limits the eased value to 0..1.
Task CoroutineUtils::Rotate(Transform* t, Vector3 rot, float speed, Type type, VectorCallback cb, Action done,
                            bool unscaled) {
    return RotateBySpeed(t, rot, speed, ByType(type), cb, done, unscaled);
}
Task CoroutineUtils::Rotate(Transform* t, Vector3 rot, float speed, Curve curve, VectorCallback cb, Action done,
                            bool unscaled) {
    return RotateBySpeed(t, rot, speed, ByCurve(curve), cb, done, unscaled);
}

namespace {
// Adapts a typed callback to LerpValue for floats, vectors and colours alike. T is given
// explicitly by the callers, while Cb is deduced from the callback.
template <class T, class Cb>
Task LerpResolved(T start, T end, float duration, Cb cb, CoroutineUtils::Action done,
                  std::function<TamEase::EaseFunction()> resolve, bool clamp, bool unscaled) {
    TamEase::EaseFunction ease = resolve();
    // The value callback is the only output; a callback whose target died ends the task.
    auto write = [cb](const T& v) {
        // Checked before each call, and the returned bool tells the loop whether anyone is still
        // listening.
        if (!cb.IsAlive()) return false;
        cb(v);
        return true;
    };
    co_await CoroutineUtils::LerpValue<T>(start, end, duration, std::move(ease), write, done, clamp, unscaled);
}
}  // namespace

// The argument order differs between the families: here done comes before the type or curve, while
// the vector and colour forms take it after. Each is put back into the order cb, done, resolver
// for LerpResolved.
Task CoroutineUtils::LerpFloat(float a, float b, float duration, FloatCallback cb, Action done, Type type, bool clamp,
                               bool unscaled) {
    return LerpResolved<float>(a, b, duration, cb, done, ByType(type), clamp, unscaled);
}
Task CoroutineUtils::LerpFloat(float a, float b, float duration, FloatCallback cb, Action done, Curve curve,
                               bool clamp, bool unscaled) {
    return LerpResolved<float>(a, b, duration, cb, done, ByCurve(curve), clamp, unscaled);
}
Task CoroutineUtils::LerpVector(Vector3 a, Vector3 b, float duration, VectorCallback cb, Type type, Action done,
                                bool clamp, bool unscaled) {
    return LerpResolved<Vector3>(a, b, duration, cb, done, ByType(type), clamp, unscaled);
}
Task CoroutineUtils::LerpVector(Vector3 a, Vector3 b, float duration, VectorCallback cb, Curve curve, Action done,
                                bool clamp, bool unscaled) {
    return LerpResolved<Vector3>(a, b, duration, cb, done, ByCurve(curve), clamp, unscaled);
}
Task CoroutineUtils::LerpColour(Color a, Color b, float duration, ColourCallback cb, Type type, Action done,
                                bool clamp, bool unscaled) {
    return LerpResolved<Color>(a, b, duration, cb, done, ByType(type), clamp, unscaled);
}
Task CoroutineUtils::LerpColour(Color a, Color b, float duration, ColourCallback cb, Curve curve, Action done,
                                bool clamp, bool unscaled) {
    return LerpResolved<Color>(a, b, duration, cb, done, ByCurve(curve), clamp, unscaled);
}
// Both ends share the same r, g and b, so only alpha changes: from 0 to 1 on a linear ease,
// halfway gives 0.5. The callback still receives the whole colour.
Task CoroutineUtils::LerpAlpha(Color c, float a0, float a1, float duration, ColourCallback cb, Type type, Action done,
                               bool clamp, bool unscaled) {
    return LerpColour(c.WithAlpha(a0), c.WithAlpha(a1), duration, cb, type, done, clamp, unscaled);
}
Task CoroutineUtils::LerpAlpha(Color c, float a0, float a1, float duration, ColourCallback cb, Curve curve,
                               Action done, bool clamp, bool unscaled) {
    return LerpColour(c.WithAlpha(a0), c.WithAlpha(a1), duration, cb, curve, done, clamp, unscaled);
}

// The action runs before the count is checked, so it runs at least once if the task gets past the
// delay. A count of 0 becomes -1 on the first run and so does not match the stop test.
Task CoroutineUtils::InvokeRepeating(Action action, float delay, float repeatRate, int repetitions) {
    co_await WaitForSeconds{delay};
    for (;;) {
        action();
        --repetitions;
        // The wait comes before the stop test, so the task outlives its last run by one interval:
        // delay 1, rate 2 and 3 repetitions run at about 1, 3 and 5 s and end at about 7 s.
        co_await WaitForSeconds{repeatRate};
        if (repetitions == 0) co_return;
    }
}

}  // namespace TamGameplay
