#pragma once
#include "engine/core/Component.h"

/// A wheel mesh that spins about its own up axis with its sideways travel.
class Tyre : public Ink::Component {
public:
    float m_tyre = 0.f;  // degrees of spin per unit of x travel
    float m_previousX = 0.f;

    /// Reads the spin factor.
    void Start() override;
    void Update() override;
};
