#pragma once
#include <vector>

#include "engine/core/Component.h"

/// A trigger volume below the stage: a crew member that enters it dies.
class KillTrigger : public Ink::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Ink::Collider* other) override;

    /// World height of the bottom of the lowest active kill zone; far below everything when none.
    static float KillFloor();

private:
    float Bottom() const;
    static std::vector<Ink::Ref<KillTrigger>>& Active();
};
