#pragma once
// Critically damped followers of a moving target: each SmoothDamp call advances one frame.
#include "engine/base/Math.h"

namespace TamGameplay {

/// A float that eases towards its target over about smoothTime seconds, never overshooting.
class SmoothDampFloat {
public:
    /// Starts at startValue at rest; smoothTime in seconds (values below 0.0001 act as 0.0001).
    SmoothDampFloat(float startValue, float smoothTime) : m_current(startValue), m_smoothTime(smoothTime) {}
    virtual ~SmoothDampFloat() = default;

    /// Advances one frame of game time towards target; returns the new current value.
    float SmoothDamp(float target);
    /// Advances deltaTime seconds towards target; returns the new current value.
    virtual float SmoothDamp(float target, float deltaTime);
    /// Seconds the value takes to roughly reach a still target.
    void SetSmoothTime(float smoothTime) { m_smoothTime = smoothTime; }
    /// The value after the last step.
    float CurrentValue() const { return m_current; }
    /// Rate of change after the last step, per second.
    float Speed() const { return m_speed; }

protected:
    float Step(float target, float deltaTime);

    float m_speed = 0.f;
    float m_current;
    float m_smoothTime;
};

/// SmoothDampFloat for angles in degrees: turns the short way round.
class SmoothDampAngle : public SmoothDampFloat {
public:
    using SmoothDampFloat::SmoothDampFloat;
    using SmoothDampFloat::SmoothDamp;
    /// Advances deltaTime seconds towards the target angle along the shorter arc.
    float SmoothDamp(float target, float deltaTime) override;
};

/// A vector that eases towards its target; the overshoot guard looks at the whole vector.
class SmoothDampVector3 {
public:
    /// Starts at startValue at rest; smoothTime in seconds.
    SmoothDampVector3(const Ink::Vector3& startValue, float smoothTime) : m_current(startValue), m_smoothTime(smoothTime) {}

    /// Advances one frame of game time towards target; returns the new current value.
    Ink::Vector3 SmoothDamp(const Ink::Vector3& target);
    /// Advances deltaTime seconds towards target.
    Ink::Vector3 SmoothDamp(const Ink::Vector3& target, float deltaTime);
    /// Seconds the value takes to roughly reach a still target.
    void SetSmoothTime(float smoothTime) { m_smoothTime = smoothTime; }
    /// The value after the last step.
    Ink::Vector3 CurrentValue() const { return m_current; }
    /// Rate of change after the last step, per second.
    Ink::Vector3 Speed() const { return m_speed; }

private:
    Ink::Vector3 m_speed{0.f};
    Ink::Vector3 m_current;
    float m_smoothTime;
};

}  // namespace TamGameplay
