/*
 * Holds the global time scale at zero, rewriting it in each Update so that a value set elsewhere
 * does not last.
 */
#include "motion/TimeStopper.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace TamGameplay {

INK_REGISTER_TYPE(TimeStopper);

void TimeStopper::Awake() {
    // Must be read before the scale is zeroed, or OnDestroy would restore zero.
    m_timeScale = Ink::Time::timeScale();
    Ink::Time::SetTimeScale(0.f);
}

void TimeStopper::Update() { Ink::Time::SetTimeScale(0.f); }

void TimeStopper::OnDestroy() { Ink::Time::SetTimeScale(m_timeScale); }

}  // namespace TamGameplay
