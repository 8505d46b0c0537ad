#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/world/Rigidbody.h"

/// A vehicle on physically simulated tyres. Only the first tyre is pushed; every other tyre keeps
/// its authored horizontal offset from it and follows the physics only in height, so the vehicle
/// cannot pull apart. Base of the player's and the enemy's vehicles.
class TyreManager : public Ink::Component {
public:
    std::vector<Ink::Ref<Ink::Rigidbody>> m_tyre;  // element 0 is the driven tyre
    float m_force = 0.f;
    bool m_clickFlag = false;
    Ink::Vector3 m_moveDir{0.f};
    bool m_disable = false;
    std::vector<Ink::Vector3> m_allTyreDistance;
    std::vector<Ink::Ref<Ink::Rigidbody>> m_frontTyre;
    std::vector<Ink::Ref<Ink::Rigidbody>> m_backTyre;
    float m_jump = 0.f;
    bool m_stopgame = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_tyre", &TyreManager::m_tyre)
            .Field("m_force", &TyreManager::m_force)
            .Field("m_disable", &TyreManager::m_disable)
            .Field("m_frontTyre", &TyreManager::m_frontTyre)
            .Field("m_backTyre", &TyreManager::m_backTyre)
            .Field("m_jump", &TyreManager::m_jump);
    }

    /// Records the tyre offsets; deactivates the vehicle when m_disable is set.
    void Start() override;
    void FixedUpdate() override;

    /// Drives along dir (only x is used) from the next physics step on.
    void Move(Ink::Vector3 dir);
    /// Stops pushing; the tyres roll on under the physics.
    void Stop();
    /// Stops driving for good, whatever the argument (a GameFinished listener).
    void StopGame(bool finished);
    /// Hops the front tyres: an upward impulse of m_jump / 1000 on each.
    void JumpForward();
    /// Hops the back tyres, as JumpForward.
    void JumpBackward();

    /// The driven tyre's transform, or none.
    Ink::Transform* FirstTyre() const;

private:
    static void Jump(const std::vector<Ink::Ref<Ink::Rigidbody>>& tyres, float strength);
};
