#pragma once
#include <vector>

#include "battle/PLatFormId.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class Characters;

/// The platforms of the player's vehicle; fixes landed crew members to their platforms.
class PlatFormContainer : public Ink::Component {
public:
    std::vector<Ink::Ref<PLatFormId>> m_allPlatform;
    Ink::Ref<Ink::Transform> m_zPoint;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_allPlatform", &PlatFormContainer::m_allPlatform).Field("m_zPoint", &PlatFormContainer::m_zPoint);
    }

    /// Registers this container as the stage's platforms.
    void Start() override;
    /// Makes c a child of the first platform with c's id (world pose kept); nothing for id −1
    /// or an id no platform has.
    void AssignCharcter(Characters* c);
};
