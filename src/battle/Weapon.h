#pragma once
#include "engine/core/Component.h"

/// Marks anything that hurts (projectiles, blades): whatever it enters loses a hit.
class Weapon : public Ink::Component {
public:
    bool m_isDestroy = false;  // destroy the weapon's object when it hits

    template <class B>
    static void Reflect(B& b) { b.Field("m_isDestroy", &Weapon::m_isDestroy); }

    /// Destroys the weapon's scene object if m_isDestroy is set.
    void DestroyBullet();
};
