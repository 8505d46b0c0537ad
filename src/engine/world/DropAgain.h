#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace Ink {

class Rigidbody;

/// Showcase helper: a tap or click (or the space key) puts every body of the scene back where it
/// started, at rest, so a physics scene can be watched again.
class DropAgain : public Component {
public:
    void Start() override;
    void Update() override;

private:
    struct StartPose {
        Ref<Rigidbody> body;
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<StartPose> m_starts;
};

}  // namespace Ink
