#pragma once
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace Ink {

/// A camera shot: the main camera takes the pose and field of view of the live, enabled virtual
/// camera with the highest priority (ties: the most recently enabled), as a cut.
/// With a follow target the shot sits at the target's position plus m_followOffset.
class VirtualCamera : public Component {
public:
    int m_priority = 10;
    float m_fieldOfView = 60.f;
    Ref<Transform> m_follow;
    Ref<Transform> m_lookAt;
    Vector3 m_followOffset{0.f};

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_priority", &VirtualCamera::m_priority)
            .Field("m_fieldOfView", &VirtualCamera::m_fieldOfView)
            .Field("m_follow", &VirtualCamera::m_follow)
            .Field("m_lookAt", &VirtualCamera::m_lookAt)
            .Field("m_followOffset", &VirtualCamera::m_followOffset);
    }

    int Priority() const { return m_priority; }
    void SetPriority(int p) { m_priority = p; }
    Transform* Follow() const { return m_follow.Get(); }
    void SetFollow(Transform* t) { m_follow = Ref<Transform>(t); }

    void OnEnable() override;
    void OnDisable() override;
    /// The virtual camera the main camera follows now, or none.
    static VirtualCamera* Live();
    /// Pose of the shot this frame.
    void ShotPose(Vector3& position, Quaternion& rotation) const;

    int64_t EngineEnabledOrder() const { return m_enabledOrder; }

private:
    int64_t m_enabledOrder = 0;
};

}  // namespace Ink
