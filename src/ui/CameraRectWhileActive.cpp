#include "ui/CameraRectWhileActive.h"

namespace TamGameplay {

void CameraRectWhileActive::OnEnable() {
    Ink::Camera* camera = Ink::Camera::main();
    m_camera = Ink::Ref<Ink::Camera>(camera);
    if (!camera) return;
    m_previous = camera->m_rect;
    camera->m_rect = m_rect;
}

void CameraRectWhileActive::OnDisable() {
    // The stage (and its camera) may have gone while the screen was up.
    if (Ink::Camera* camera = m_camera.Get()) camera->m_rect = m_previous;
    m_camera = {};
}

}  // namespace TamGameplay

using TamGameplay::CameraRectWhileActive;
INK_REGISTER_TYPE(CameraRectWhileActive);
