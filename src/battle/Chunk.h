#pragma once
#include "engine/core/Component.h"
#include "engine/resources/Resources.h"

/// A part of a breakable block (the block is its parent): weapons wear it down, and when it
/// breaks the whole block goes.
class Chunk : public Ink::Component {
public:
    Ink::PrefabRef puff;
    int m_noofhit = 1;
    bool m_playerShield = false;  // a block of the player's ink shield: the player's own weapons pass

    template <class B>
    static void Reflect(B& b) { b.Field("m_playerShield", &Chunk::m_playerShield); }

    /// Reads the break effect and the hits it takes.
    void Start() override;
    void OnTriggerEnter(Ink::Collider* other) override;
};
