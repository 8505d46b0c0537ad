#pragma once
#include "engine/core/Component.h"

/// A short break effect: the object swells and fades out, then removes itself.
class PuffEffect : public Ink::Component {
public:
    float m_lifeTime = 0.5f;
    float m_growth = 1.8f;  // scale reached at the end, relative to the start

    template <class B>
    static void Reflect(B& b) { b.Field("m_lifeTime", &PuffEffect::m_lifeTime).Field("m_growth", &PuffEffect::m_growth); }

    void Start() override;
    void Update() override;

private:
    float m_age = 0.f;
    Ink::Vector3 m_startScale{1.f};
};
