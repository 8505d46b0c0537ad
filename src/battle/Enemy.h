#pragma once
#include "battle/TyreManager.h"

/// The enemy's driving vehicle: drives itself in random bursts until the fight is over.
class Enemy : public TyreManager {
public:
    float m_coolDown = 2.f;
    float m_attackTime = 1.f;
    float m_maxDistamce = 0.f;
    float m_minDistance = 0.f;
    bool m_canFight = true;

    template <class B>
    static void Reflect(B& b) {
        TyreManager::Reflect(b);
        b.Field("m_coolDown", &Enemy::m_coolDown)
            .Field("m_attackTime", &Enemy::m_attackTime)
            .Field("m_maxDistamce", &Enemy::m_maxDistamce)
            .Field("m_minDistance", &Enemy::m_minDistance)
            .Field("m_canFight", &Enemy::m_canFight);
    }

    /// Subscribes StopGame to GameFinished.
    void Awake() override;
    /// Starts the bursts (MoveVehicle) every time the vehicle is activated.
    void OnEnable() override;
    /// Registers the first tyre as the enemy's vehicle and reads the force.
    void Start() override;
    void OnDestroy() override;

    /// Bursts: wait about m_coolDown s, drive a random strength (towards −x up to 1, +x up to
    /// 0.5) for about m_attackTime s, stop; repeated while m_canFight.
    Ink::Task MoveVehicle();
};
