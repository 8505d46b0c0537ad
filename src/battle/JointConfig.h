#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

/// Keeps an attached part on its anchor: every physics step the part takes the anchor's position.
class JointConfig : public Ink::Component {
public:
    Ink::Ref<Ink::Transform> m_joint;

    template <class B>
    static void Reflect(B& b) { b.Field("m_joint", &JointConfig::m_joint); }

    void FixedUpdate() override;
};
