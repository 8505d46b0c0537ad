#pragma once
#include "flow/BaseBehaviour.h"

/// On creation asks the camera on its object for a depth texture, keeping the camera's other
/// texture flags. Some phone GPUs give effects no depth otherwise; the desktop renderer needs none.
class FixDepthForAndroid : public TamCore::BaseBehaviour {
public:
    void Awake() override;
};
