/*
 * Turns a haptic type into one controller rumble by using it as an index into a table of strengths
 * and durations. The motor sits behind IRumbleMotor, so the default constructor supplies the real
 * controller and the other accepts a substitute.
 */
#include "audio/HapticsDesktop.h"

#include <array>

#include "audio/DeviceMemory.h"
#include "engine/base/Log.h"
#include "engine/input/GameControllerRumble.h"

namespace {

class ControllerMotor final : public IRumbleMotor {
public:
    // Owning the motor means owning the rumble subsystem: destroying the back end shuts it down.
    ~ControllerMotor() override { Ink::GameControllerRumble::Shutdown(); }
    bool Available() override { return Ink::GameControllerRumble::Available(); }
    void Rumble(float low, float high, uint32_t durationMs) override {
        Ink::GameControllerRumble::Rumble(low, high, durationMs);
    }
};

struct Feel {
    float low, high;
    uint32_t ms;
};

// By HapticType: SELECTION, LIGHT, MEDIUM, HEAVY, NOTIFICATION, SUCCESS, WARNING, FAIL.
constexpr std::array<Feel, 8> FEELS{{{0.f, 0.25f, 20},
                                     {0.1f, 0.35f, 30},
                                     {0.35f, 0.5f, 45},
                                     {0.8f, 0.8f, 70},
                                     {0.3f, 0.5f, 90},
                                     {0.2f, 0.7f, 110},
                                     {0.6f, 0.6f, 130},
                                     {1.f, 0.7f, 180}}};

}  // namespace

HapticsDesktop::HapticsDesktop() : HapticsDesktop(std::make_unique<ControllerMotor>()) {}

HapticsDesktop::HapticsDesktop(std::unique_ptr<IRumbleMotor> motor) : m_motor(std::move(motor)) {
    if (!m_motor || !m_motor->Available())
        Ink::Log::Info("Haptics: no game controller with a rumble motor is connected; haptics are silent");
}

// Looks at memory only, so a missing controller doesn't turn support off and one connected later
// can still rumble.
bool HapticsDesktop::IsSupported() { return TamHaptics::PhysicalMemoryMegabytes() >= MIN_SUPPORTED_MEMORY_MB; }

void HapticsDesktop::Trigger(int32_t type) {
    // The type arrives as a plain int, so it is range-checked before indexing. Type 3 gives 0.8 on
    // both motors for 70 ms; type 8 is past the table and is ignored.
    if (!m_motor || type < 0 || type >= static_cast<int32_t>(FEELS.size())) return;
    const Feel& f = FEELS[static_cast<size_t>(type)];
    m_motor->Rumble(f.low, f.high, f.ms);
}
