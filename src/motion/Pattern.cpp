/*
 * Chains the object's movements by handing each one a callback that starts the next. Awake
 * collects them, PlayNext steps the index and spends the carried time, and OnMovementFinished
 * brings the overshoot back into PlayNext. m_current and m_backWards persist between calls, so
 * PlayPattern after StopPattern goes on with the following movement.
 */
#include "motion/Pattern.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace TamGameplay {

INK_REGISTER_TYPE(Pattern);

void Pattern::Awake() {
    m_movements.clear();
    for (PatternMovement* m : gameObject()->GetComponents<PatternMovement>()) {
        // Movements added before the pattern have already woken up without seeing it.
        m->Awake();
        m_movements.emplace_back(m);
    }
}

void Pattern::Start() {
    if (m_playOnStart) PlayNext(false);
}

void Pattern::PlayPattern() { PlayNext(false); }

void Pattern::StopPattern() {
    if (m_current < 0 || m_current >= static_cast<int32_t>(m_movements.size())) return;
    if (PatternMovement* m = m_movements[static_cast<size_t>(m_current)].Get()) m->Stop(false);
}

bool Pattern::HasTimedMovement() const {
    for (const auto& ref : m_movements)
        if (const PatternMovement* m = ref.Get(); m && m->m_duration > 0.f) return true;
    return false;
}

void Pattern::StepIndex() {
    const int32_t count = static_cast<int32_t>(m_movements.size());
    // m_current starts at -1, so the first step lands on movement 0.
    m_current += m_backWards ? -1 : 1;
    if (m_backWards && m_current < 0) {
        m_current = 0;
        m_backWards = false;
    }
    if (!m_backWards && m_current >= count) {
        // Turning round repeats the end movement in the other direction: three movements run 0, 1,
        // 2, 2, 1, 0, 0, 1.
        if (m_pingpong) {
            m_backWards = true;
            m_current = count - 1;
        } else {
            m_current = 0;
        }
    }
}

void Pattern::PlayNext(bool fromFinishedMovement) {
    // Without a movement that takes time, walking the carry along the chain would never end.
    if (m_movements.empty() || !HasTimedMovement()) return;
    StepIndex();
    // With 0.25 s carried, a 0.1 s movement is passed over and the next one starts 0.15 s in.
    for (int skips = 0; skips < MAX_SKIPS; ++skips) {
        PatternMovement* movement = m_movements[static_cast<size_t>(m_current)].Get();
        const float duration = movement ? movement->m_duration : 0.f;
        if (m_timeOffset < 0.f && duration > 0.f) {
            // A start offset of -0.5 s on a 2 s movement becomes 1.5 s.
            m_timeOffset += duration;
            m_current -= 1;
            StepIndex();
        } else if (m_timeOffset < 0.f || m_timeOffset >= duration || !movement) {
            // A negative carry passes over movements of no length (adding 0 would never lift it).
            if (m_timeOffset >= 0.f) m_timeOffset -= duration;
            StepIndex();
        } else {
            PatternMovement::FinishedCallback done(this, &Pattern::OnMovementFinished);
            if (m_backWards) movement->PlayBackwards(done, m_timeOffset, m_speedMultiplier);
            else movement->Play(done, m_timeOffset, m_speedMultiplier);
            // The carry already holds this frame's time, so an Update later in the frame must not
            // add it again. This has to follow Play, which clears the skip mark.
            if (fromFinishedMovement) movement->EngineSkipThisFrame();
            return;
        }
    }
    Ink::Log::Error("Pattern '" + gameObject()->GetName() + "': the carried time " + std::to_string(m_timeOffset) +
                    " s is too long for the chain; the pattern stops");
}

void Pattern::OnMovementFinished(float leftover) {
    m_timeOffset = leftover;
    PlayNext(true);
}

}  // namespace TamGameplay
