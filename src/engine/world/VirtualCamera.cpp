/*
 * Numbers each virtual camera as it is enabled and picks the live one by scanning the render
 * system's list on each call, so a changed priority counts at the next query.
 */
#include "engine/world/VirtualCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/world/RenderSystem.h"

namespace Ink {

INK_REGISTER_TYPE(VirtualCamera);

namespace {
int64_t s_enableCounter = 0;
}  // namespace

void VirtualCamera::OnEnable() {
    m_enabledOrder = ++s_enableCounter;
    RenderSystem::Get().Register(this);
}

void VirtualCamera::OnDisable() { RenderSystem::Get().Unregister(this); }

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : RenderSystem::Get().VirtualCameras()) {
        if (!v->IsActiveAndEnabled()) continue;
        // Two shots at priority 10 enabled as 1 and 2 give the second; re-enabling the first makes
        // it 3 and live again.
        if (!best || v->m_priority > best->m_priority ||
            (v->m_priority == best->m_priority && v->m_enabledOrder > best->m_enabledOrder))
            best = v;
    }
    return best;
}

void VirtualCamera::ShotPose(Vector3& position, Quaternion& rotation) const {
    position = transform()->position();
    rotation = transform()->rotation();
    if (Transform* f = m_follow.Get()) position = f->position() + m_followOffset;
    if (Transform* l = m_lookAt.Get()) {
        Vector3 dir = l->position() - position;
        // Below about 1e-5 units apart there is no usable direction, so the transform's own
        // rotation stays.
        if (Vec::SqrMagnitude(dir) > 1e-10f) rotation = Quat::LookRotation(dir);
    }
}

}  // namespace Ink
