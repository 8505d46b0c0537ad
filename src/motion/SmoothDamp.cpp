/*
 * Eases a value towards a target with a spring step whose exponential decay is approximated by a
 * polynomial. The one-argument forms supply the frame time and the two-argument ones do the work,
 * carrying position and speed from call to call.
 */
#include "motion/SmoothDamp.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace TamGameplay {

namespace {
struct Damping {
    float omega;
    float decay;
};

Damping DampingFor(float smoothTime, float dt) {
    float s = std::max(0.0001f, smoothTime);
    float omega = 2.f / s;
    float x = omega * dt;
    return {omega, 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x)};
}
}  // namespace

float SmoothDampFloat::SmoothDamp(float target) { return SmoothDamp(target, Ink::Time::deltaTime()); }

float SmoothDampFloat::SmoothDamp(float target, float deltaTime) { return Step(target, deltaTime); }

// With m_smoothTime 0.5 and dt 0.25, omega is 4 and decay 1 / 2.715, so a value at rest on 0 with
// target 10 moves to about 2.63.
float SmoothDampFloat::Step(float target, float dt) {
    Damping d = DampingFor(m_smoothTime, dt);
    float change = m_current - target;
    float temp = (m_speed + d.omega * change) * dt;
    m_speed = (m_speed - d.omega * temp) * d.decay;
    float out = target + (change + temp) * d.decay;
    if ((target - m_current > 0.f) == (out > target)) {
        out = target;
        m_speed = 0.f;
    }
    m_current = out;
    return out;
}

// The target is unwrapped to lie beside m_current: from 350 towards 10 it becomes 370, so the
// stored angle can pass 360.
float SmoothDampAngle::SmoothDamp(float target, float deltaTime) {
    return Step(m_current + Ink::Mathf::DeltaAngle(m_current, target), deltaTime);
}

Ink::Vector3 SmoothDampVector3::SmoothDamp(const Ink::Vector3& target) {
    return SmoothDamp(target, Ink::Time::deltaTime());
}

Ink::Vector3 SmoothDampVector3::SmoothDamp(const Ink::Vector3& target, float dt) {
    Damping d = DampingFor(m_smoothTime, dt);
    Ink::Vector3 change = m_current - target;
    Ink::Vector3 temp = (m_speed + change * d.omega) * dt;
    m_speed = (m_speed - temp * d.omega) * d.decay;
    Ink::Vector3 out = target + (change + temp) * d.decay;
    // A positive dot product means the step went beyond the target.
    if (Ink::Vec::Dot(target - m_current, out - target) > 0.f) {
        out = target;
        m_speed = Ink::Vector3(0.f);
    }
    m_current = out;
    return out;
}

}  // namespace TamGameplay
