#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "motion/PatternMovement.h"

namespace TamGameplay {

/// Plays the PatternMovement components of its object one after another, forwards, looping or
/// ping-ponging, carrying each movement's leftover time into the next so the chain keeps exact
/// timing. It runs until StopPattern.
class Pattern : public Ink::Component {
public:
    std::vector<Ink::Ref<PatternMovement>> m_movements;
    int32_t m_current = -1;
    bool m_backWards = false;
    float m_speedMultiplier = 1.f;
    float m_timeOffset = 0.f;
    bool m_pingpong = false;
    bool m_playOnStart = true;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_speedMultiplier", &Pattern::m_speedMultiplier)
            .Field("m_timeOffset", &Pattern::m_timeOffset)
            .Field("m_pingpong", &Pattern::m_pingpong)
            .Field("m_playOnStart", &Pattern::m_playOnStart);
    }

    /// Collects the object's movements in component order and takes control of them.
    void Awake() override;
    /// Starts the chain when m_playOnStart.
    void Start() override;

    /// Advances to the next movement and plays it.
    void PlayPattern();
    /// Stops the current movement where it is.
    void StopPattern();

private:
    void PlayNext(bool fromFinishedMovement);
    void OnMovementFinished(float leftover);
    bool HasTimedMovement() const;
    void StepIndex();

    // Bounds the skip loop when a huge carry would walk the chain for a very long time.
    static constexpr int MAX_SKIPS = 100000;
};

}  // namespace TamGameplay
