/*
 * Fits the camera's viewport to the reference aspect once, in Start, so later screen size changes
 * aren't followed.
 */
#include "motion/CameraAutoFit.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/world/Camera.h"
#include "engine/world/RenderSystem.h"

namespace TamGameplay {

INK_REGISTER_TYPE(CameraAutoFit);

Ink::Rect CameraAutoFit::ViewportFor(int screenWidth, int screenHeight) {
    // Avoids dividing by zero; the full viewport is used instead.
    if (screenWidth <= 0 || screenHeight <= 0) return Ink::Rect(0.f, 0.f, 1.f, 1.f);
    // Screen aspect relative to the reference: 0.8 gives height 0.8 at y 0.1, while 1.25 gives
    // width 0.8 at x 0.1.
    float r = (static_cast<float>(screenWidth) / static_cast<float>(screenHeight)) / REFERENCE_ASPECT;
    if (r < 1.f) return Ink::Rect(0.f, (1.f - r) * 0.5f, 1.f, r);
    float width = 1.f / r;
    return Ink::Rect((1.f - width) * 0.5f, 0.f, width, 1.f);
}

void CameraAutoFit::Start() {
    auto* camera = gameObject()->GetComponent<Ink::Camera>();
    if (!camera) {
        Ink::Log::Warning("CameraAutoFit on '" + gameObject()->GetName() + "' has no Camera beside it; nothing to fit");
        return;
    }
    camera->m_rect = ViewportFor(Ink::RenderSystem::Get().ScreenWidth(), Ink::RenderSystem::Get().ScreenHeight());
}

}  // namespace TamGameplay
