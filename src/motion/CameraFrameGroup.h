#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace Ink {
class Camera;
}

namespace TamGameplay {

/// Keeps a group of objects framed: after every Update it backs the camera off along its view
/// (CameraUtils::PositionCamera) around the group's centre.
class CameraFrameGroup : public Ink::Component {
public:
    std::vector<Ink::Ref<Ink::GameObject>> m_targets;
    float m_padding = 1.f;
    /// The camera moved; none means the Camera on this object.
    Ink::Ref<Ink::Camera> m_camera;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_targets", &CameraFrameGroup::m_targets)
            .Field("m_padding", &CameraFrameGroup::m_padding)
            .Field("m_camera", &CameraFrameGroup::m_camera);
    }

    /// Frames the targets after this frame's movements.
    void LateUpdate() override;
    /// Mean position of the live targets; this object's position when there are none.
    Ink::Vector3 GroupCentre() const;
};

}  // namespace TamGameplay
