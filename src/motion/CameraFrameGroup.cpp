/*
 * Averages the live targets each LateUpdate and hands that centre, the targets and the padding to
 * CameraUtils, which does the framing.
 */
#include "motion/CameraFrameGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/world/Camera.h"
#include "motion/CameraUtils.h"

namespace TamGameplay {

INK_REGISTER_TYPE(CameraFrameGroup);

Ink::Vector3 CameraFrameGroup::GroupCentre() const {
    Ink::Vector3 sum(0.f);
    int count = 0;
    for (const auto& ref : m_targets)
        if (const Ink::GameObject* go = ref.Get()) {
            sum += go->transform()->position();
            ++count;
        }
    // The count check also prevents a division by zero.
    return count > 0 ? sum / static_cast<float>(count) : transform()->position();
}

void CameraFrameGroup::LateUpdate() {
    Ink::Camera* camera = m_camera.Get();
    // An assigned camera wins; the one on this object is looked up only without it.
    if (!camera) camera = gameObject()->GetComponent<Ink::Camera>();
    if (!camera) return;
    CameraUtils::PositionCamera(camera, m_targets, GroupCentre(), m_padding);
}

}  // namespace TamGameplay
