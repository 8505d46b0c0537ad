#pragma once
#include <vector>

#include "engine/core/Component.h"

/// Two layers whose colliders never touch or trigger each other.
struct LayerPair {
    int a = 0;
    int b = 0;

    template <class B>
    static void Reflect(B& b) { b.Field("a", &LayerPair::a).Field("b", &LayerPair::b); }
};

/// A stage's collision rules: on creation, turns off the listed layer pairs in the physics
/// layer matrix (it stays so after the stage is gone; every stage sets the same rules). Keeps
/// pairs that can never matter, such as the bones of a living crew member and its own body, out
/// of the physics step.
class CollisionLayers : public Ink::Component {
public:
    std::vector<LayerPair> m_ignore;

    template <class B>
    static void Reflect(B& b) { b.Field("m_ignore", &CollisionLayers::m_ignore); }

    void Awake() override;
};
