#pragma once
#include <cstdint>
#include <memory>

#include "audio/HapticsBase.h"

/// What the desktop back end drives: a rumble motor (a game controller's).
class IRumbleMotor {
public:
    virtual ~IRumbleMotor() = default;
    /// True when something connected can rumble now.
    virtual bool Available() = 0;
    /// One rumble; strengths in [0, 1] for the low- and high-frequency motors.
    virtual void Rumble(float low, float high, uint32_t durationMs) = 0;
};

/// Desktop haptics: each type is a short rumble of a connected game controller, stronger and
/// longer for the heavier types. Supported by the same memory rule as phones; when nothing can
/// vibrate at start-up it says so once, and triggers stay silent until a controller is connected.
class HapticsDesktop : public HapticsBase {
public:
    /// Drives the first SDL game controller with a rumble motor.
    HapticsDesktop();
    explicit HapticsDesktop(std::unique_ptr<IRumbleMotor> motor);

    /// At least MIN_SUPPORTED_MEMORY_MB of physical memory.
    bool IsSupported() override;
    /// A rumble matching the type (a HapticType value); nothing without a motor.
    void Trigger(int32_t type) override;

private:
    std::unique_ptr<IRumbleMotor> m_motor;
};
