#pragma once
#include "engine/core/Component.h"

/// Base of the crew's weapons. The base does nothing, which serves weapons that need no logic
/// (a sword fighter's blade hurts through its collider alone).
class CharcterWeaponHandler : public Ink::Component {
public:
    /// Starts attacking; called when the crew member is armed for the drive.
    virtual void handleWeapon() {}
    /// Stops attacking; called on death and at the end of the fight.
    virtual void StopWeapon() {}
};
