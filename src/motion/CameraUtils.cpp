/*
 * Places a perspective camera so that a group of points or boxes fits its view, and tells tall
 * screens from wider ones. Each PositionCamera overload grows one box from origin and hands it to
 * Frame, which asks FramingDistance how far back to stand and moves the camera there.
 */
#include "motion/CameraUtils.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"
#include "engine/world/RenderSystem.h"

namespace TamGameplay {

bool CameraUtils::PlayingOnLargeDevice() {
    return PlayingOnLargeDevice(Ink::RenderSystem::Get().ScreenWidth(), Ink::RenderSystem::Get().ScreenHeight());
}

bool CameraUtils::PlayingOnLargeDevice(int screenWidth, int screenHeight) {
    // A zero or negative width counts as not large and never reaches the division. 1080 × 2340
    // gives 2.17 and passes; 1080 × 1920 gives 1.78 and does not.
    if (screenWidth <= 0) return false;
    return static_cast<float>(screenHeight) / static_cast<float>(screenWidth) > STANDARD_ASPECT;
}

float CameraUtils::FramingDistance(float width, float height, float fieldOfView, float aspect, float padding) {
    float halfWide = fieldOfView * aspect * 0.5f;
    float tanWide = Ink::Mathf::Tan(halfWide * Ink::Mathf::DEG2RAD);
    // The f·a/2 shortcut for the horizontal half-angle breaks down at 90° and beyond (very wide
    // views); there the true half-angle keeps the camera in front of the group.
    if (!(halfWide > 0.f && halfWide < 90.f) || !(tanWide > 0.f))
        tanWide = Ink::Mathf::Tan(fieldOfView * 0.5f * Ink::Mathf::DEG2RAD) * aspect;
    float tanTall = Ink::Mathf::Tan(fieldOfView * 0.5f * Ink::Mathf::DEG2RAD);
    float byWidth = (width + 2.f * padding) * 0.5f / tanWide;
    float byHeight = (height + 2.f * padding) * 0.5f / tanTall;
    // The larger distance satisfies both axes: width 4, height 6, 60°, aspect 0.5 and no padding
    // give 7.46 by width and 5.20 by height, so 7.46 wins.
    return std::max(byWidth, byHeight);
}

void CameraUtils::Frame(Ink::Camera* camera, const Bounds& box, float padding) {
    if (!camera) return;
    float d = FramingDistance(box.size.x, box.size.y, camera->m_fieldOfView, camera->aspect(), padding);
    Ink::Transform* t = camera->transform();
    // Backing off from the centre along forward keeps the box centred; its z size plays no part in
    // d.
    t->SetPosition(box.center - t->forward() * d);
}

void CameraUtils::PositionCamera(Ink::Camera* camera, const std::vector<Ink::Ref<Ink::GameObject>>& objects,
                                 const Ink::Vector3& origin, float paddingValue) {
    // A zero-size box at origin is the seed, so with no live objects and no padding d is 0 and the
    // camera lands on origin.
    Bounds box(origin, Ink::Vector3(0.f));
    for (const auto& ref : objects)
        if (const Ink::GameObject* go = ref.Get()) box.Encapsulate(go->transform()->position());
    Frame(camera, box, paddingValue);
}

void CameraUtils::PositionCamera(Ink::Camera* camera, const std::vector<Bounds>& boxes, const Ink::Vector3& origin,
                                 float paddingValue) {
    Bounds box(origin, Ink::Vector3(0.f));
    for (const Bounds& b : boxes) box.Encapsulate(b);
    Frame(camera, box, paddingValue);
}

}  // namespace TamGameplay
