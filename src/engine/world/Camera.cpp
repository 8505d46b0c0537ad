/*
 * Lists each camera with the render system while it is enabled and builds projection and pose on
 * demand. Neither is cached here, so changed fields, transforms or screen sizes count from the
 * next call.
 */
#include "engine/world/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/world/RenderSystem.h"

namespace Ink {

INK_REGISTER_TYPE(Camera);

// A tagged camera wins even when an untagged one is listed earlier; within each pass the list
// order decides.
Camera* Camera::main() {
    const auto& cams = RenderSystem::Get().Cameras();
    for (Camera* c : cams)
        if (c->IsActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) return c;
    for (Camera* c : cams)
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

// Returns a copy, so callers can enable or disable cameras while looping over it.
std::vector<Camera*> Camera::allCameras() { return RenderSystem::Get().Cameras(); }

void Camera::OnEnable() { RenderSystem::Get().Register(this); }
void Camera::OnDisable() { RenderSystem::Get().Unregister(this); }

CameraProjection Camera::Projection() const {
    CameraProjection p;
    p.orthographic = m_orthographic;
    p.fieldOfView = m_fieldOfView;
    p.orthographicSize = m_orthographicSize;
    p.nearClip = m_nearClipPlane;
    p.farClip = m_farClipPlane;
    p.viewport = m_rect;
    p.screenSize = Vector2(static_cast<float>(RenderSystem::Get().ScreenWidth()),
                           static_cast<float>(RenderSystem::Get().ScreenHeight()));
    return p;
}

CameraPose Camera::Pose() const { return {transform()->position(), transform()->rotation()}; }

// The cast drops the fraction: 500.5 pixels become 500.
int Camera::pixelWidth() const { return static_cast<int>(Projection().PixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(Projection().PixelRect().height); }

}  // namespace Ink
