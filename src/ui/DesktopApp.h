#pragma once
#include "flow/BaseBehaviour.h"

/// Removes itself (not its object) before its first frame.
class DesktopApp : public TamCore::BaseBehaviour {
public:
    void Start() override;
};
