/*
 * Eases a transform through timed passes of rotation, scale, position or spline travel, or just
 * waits. Play and PlayBackwards load the run state through Begin; Update then feeds frame time to
 * Advance, which has Apply set the pose and deals with loops and the finish. Time past the end of
 * a pass goes into the next loop or to the callback, so chained passes do not drift. On an object
 * with a Pattern, Awake gives up self-starting, loops, offset and ping-pong, and the Pattern
 * drives the movement instead.
 */
#include "motion/PatternMovement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "motion/Pattern.h"

namespace TamGameplay {

INK_REGISTER_TYPE(PatternMovement);

const bool s_typeNames = Ink::EnumNames<PatternMovement::TYPE>::Register(
    {{"DELAY", 0}, {"ROTATION", 1}, {"SCALE", 2}, {"POSITION", 3}, {"SPLINE", 4}});
const bool s_movementDirectionNames = Ink::EnumNames<PatternMovement::DirectionVector>::Register(
    {{"UP", 0}, {"DOWN", 1}, {"FORWARD", 2}, {"BACKWARD", 3}, {"LEFT", 4}, {"RIGHT", 5}});

using Ink::Vector3;

void PatternMovement::Awake() {
    if (!gameObject()->GetComponent<Pattern>()) return;
    m_playAtStart = false;
    // The callback fires just when no loops remain, so an endless movement would hold up the
    // pattern's chain for good.
    m_loops = 0;
    m_timeOffset = 0.f;
    m_pingpong = false;
}

void PatternMovement::Start() {
    if (m_playAtStart) Play({}, m_timeOffset, 1.f);
}

void PatternMovement::Update() {
    if (!m_active) return;
    if (m_skipFrame == Ink::Time::frameCount()) return;
    Advance(Ink::Time::deltaTime());
}

void PatternMovement::Play(FinishedCallback callback, float timeOffset, float speedMultiplier) {
    Begin(std::move(callback), timeOffset, speedMultiplier, m_reversed);
}

void PatternMovement::PlayBackwards(FinishedCallback callback, float timeOffset, float speedMultiplier) {
    // Backwards is relative to the authored direction: a movement with m_reversed set runs from
    // m_initial to m_end here.
    Begin(std::move(callback), timeOffset, speedMultiplier, !m_reversed);
}

void PatternMovement::Begin(FinishedCallback callback, float timeOffset, float speedMultiplier, bool reversed) {
    m_callback = std::move(callback);
    m_active = true;
    m_internalReversed = reversed;
    m_currentLoops = m_loops;
    // The run starts m_initialTime into its phase, yet still lasts m_duration, because Advance
    // moves the end by the same amount.
    m_timer = m_initialTime + timeOffset;
    m_speedMultiplier = speedMultiplier;
    // Clears any earlier skip mark, so EngineSkipThisFrame takes effect only when called after
    // Play.
    m_skipFrame = -1;
}

void PatternMovement::EngineSkipThisFrame() { m_skipFrame = Ink::Time::frameCount(); }

// Ends the run without calling the callback. Without reset the transform stays where it is, while
// timer, direction and loops return to their starting values.
void PatternMovement::Stop(bool reset) {
    m_active = false;
    m_timer = m_initialTime;
    m_internalReversed = m_reversed;
    m_currentLoops = m_loops;
    if (!reset) return;
    Ink::Transform* moved = MovementTransform();
    switch (m_type) {
        case TYPE::ROTATION: moved->SetLocalRotation(Ink::Quat::Euler(m_initial)); break;
        case TYPE::SCALE: moved->SetLocalScale(m_initial); break;
        case TYPE::POSITION: moved->SetLocalPosition(m_initial); break;
        case TYPE::SPLINE:
            // Spline points are world positions: placing by world position is exact under any parent.
            if (Spline* spline = m_spline.Get()) moved->SetPosition(spline->GetPoint(0.f));
            moved->SetLocalRotation(Ink::Quat::Identity());
            break;
        case TYPE::DELAY: break;
    }
}

// Unlike Stop, this keeps the timer, direction and remaining loops.
void PatternMovement::Pause() { m_active = false; }

void PatternMovement::Advance(float deltaTime) {
    if (!m_active) return;
    const float end = m_duration + m_initialTime;
    if (m_timer < end) {
        m_timer += deltaTime * m_speedMultiplier;
        float phase = m_timer;
        // With m_initialTime 1 and m_duration 4 the timer runs from 1 to 5: the phase goes from 1
        // to 4, then wraps and covers 0 to 1.
        if (phase > m_duration && m_initialTime > 0.f) phase -= m_duration;
        // A pass of no length is at its end at once (phase / 0 has no value).
        float ratio = m_duration > 0.f ? std::min(phase / m_duration, 1.f) : 1.f;
        Apply(ratio);
    }
    if (m_timer < end) return;
    if (m_currentLoops != 0) {
        // A count of 2 gives three passes in all; a negative count is not lowered, so it loops
        // without end.
        if (m_currentLoops > 0) --m_currentLoops;
        // The overshoot is kept: with the end at 5, a timer of 5.1 restarts at 1.1 when
        // m_initialTime is 1. One pass is taken off per call, so a very long frame is worked off
        // over several calls.
        m_timer = m_initialTime + (m_timer - end);
        if (m_pingpong) m_internalReversed = !m_internalReversed;
        return;
    }
    m_active = false;
    // The callback may start this movement again: hand it a copy and touch nothing afterwards.
    FinishedCallback done = std::move(m_callback);
    m_callback = {};
    if (done) done(m_timer - end);
}

Vector3 PatternMovement::ValueAt(float ratio) const {
    // The clamp keeps a curve that overshoots 0..1 from leading past either end value.
    float e = Ink::Mathf::Clamp01(m_curve.Evaluate(ratio));
    // Reversing swaps the end values but reads the curve forwards, so an ease-in remains an
    // ease-in on the way back.
    if (m_internalReversed) return m_end + (m_initial - m_end) * e;
    return m_initial + (m_end - m_initial) * e;
}

void PatternMovement::Apply(float ratio) {
    Ink::Transform* moved = MovementTransform();
    switch (m_type) {
        case TYPE::DELAY: break;
        case TYPE::ROTATION: moved->SetLocalRotation(Ink::Quat::Euler(ValueAt(ratio))); break;
        case TYPE::SCALE: moved->SetLocalScale(ValueAt(ratio)); break;
        case TYPE::POSITION: {
            Vector3 v = ValueAt(ratio);
            if (Ink::Transform* parent = moved->parent()) {
                // Dividing by the parent's scale keeps the authored distance: under a scale of 2,
                // an x of 6 becomes local 3, which the parent stretches back to 6.
                Vector3 scale = parent->lossyScale();
                // A flat parent axis cannot be divided out; that axis keeps the authored value.
                for (int i = 0; i < 3; ++i)
                    if (scale[i] != 0.f) v[i] /= scale[i];
            }
            moved->SetLocalPosition(v);
            break;
        }
        case TYPE::SPLINE: {
            Spline* spline = m_spline.Get();
            if (!spline) break;
            // Here the ratio is flipped before the curve is read, so a reversed run retraces the
            // forward one exactly. The curve value reaches the spline unclamped.
            float s = m_curve.Evaluate(m_internalReversed ? 1.f - ratio : ratio);
            moved->SetPosition(spline->GetPoint(s));
            if (m_orientateToSplineDirection) OrientAlongSpline(moved, s);
            break;
        }
    }
}

void PatternMovement::OrientAlongSpline(Ink::Transform* moved, float s) const {
    // The up hint comes from the transform's present rotation, so each frame's orientation builds
    // on the one before. It must be read before LookAt changes that rotation.
    Vector3 up(0.f);
    switch (m_rotationDirectionVector) {
        case DirectionVector::UP: up = moved->up(); break;
        case DirectionVector::DOWN: up = -moved->up(); break;
        case DirectionVector::FORWARD: up = moved->forward(); break;
        case DirectionVector::BACKWARD: up = -moved->forward(); break;
        case DirectionVector::LEFT: up = -moved->right(); break;
        case DirectionVector::RIGHT: up = moved->right(); break;
    }
    moved->LookAt(moved->position() + GetSplineDirection(s), up);
}

Ink::Transform* PatternMovement::MovementTransform() const {
    if (Ink::Transform* t = m_MovementTransform.Get()) return t;
    return transform();
}

// The four Grab methods share m_initial and m_end, so capturing a scale overwrites a rotation
// captured before it.
void PatternMovement::GrabRotationInitial() { m_initial = MovementTransform()->localEulerAngles(); }
void PatternMovement::GrabRotationEnd() { m_end = MovementTransform()->localEulerAngles(); }
void PatternMovement::GrabScaleInitial() { m_initial = MovementTransform()->localScale(); }
void PatternMovement::GrabScaleEnd() { m_end = MovementTransform()->localScale(); }

void PatternMovement::ApplyOffset(const Vector3& offset) {
    // Both ends shift together, so the span between them stays the same. SPLINE movements do not
    // read these values and are unaffected.
    m_initial += offset;
    m_end += offset;
}

Vector3 PatternMovement::GetSplinePoint(float t) const {
    // Without a spline the three queries answer with a zero vector or a count of 0.
    Spline* spline = m_spline.Get();
    return spline ? spline->GetPoint(t) : Vector3(0.f);
}

Vector3 PatternMovement::GetSplineDirection(float t) const {
    Spline* spline = m_spline.Get();
    return spline ? spline->GetDirection(t) : Vector3(0.f);
}

int PatternMovement::GetSplineCount() const {
    Spline* spline = m_spline.Get();
    return spline ? spline->CurveCount() : 0;
}

}  // namespace TamGameplay
