#pragma once
#include "engine/core/Component.h"

/// Marks anything that hurts (projectiles, blades): whatever it enters loses a hit.
class Weapon : public Ink::Component {
public:
    bool m_isDestroy = false;  // destroy the weapon's object when it hits
    bool m_player = false;     // wielded or shot by the player's crew (set when armed or fired)

    template <class B>
    static void Reflect(B& b) { b.Field("m_isDestroy", &Weapon::m_isDestroy).Field("m_player", &Weapon::m_player); }

    /// Destroys the weapon's scene object if m_isDestroy is set.
    void DestroyBullet();
};
