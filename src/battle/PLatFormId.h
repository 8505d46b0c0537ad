#pragma once
#include "engine/core/Component.h"
#include "engine/resources/Resources.h"

/// A platform of the player's vehicle: crew members land on it and ride it; weapons break it.
class PLatFormId : public Ink::Component {
public:
    int m_id = 0;  // unique within the vehicle
    Ink::PrefabRef puff;
    int count = 1;

    template <class B>
    static void Reflect(B& b) { b.Field("m_id", &PLatFormId::m_id); }

    /// Reads the break effect and the hits it takes.
    void Start() override;
    /// A weapon entering costs one hit; the last one breaks the platform and kills its crew.
    void OnTriggerEnter(Ink::Collider* other) override;

    int Id() const { return m_id; }
    int GetId() const { return m_id; }
};
