#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "motion/Bounds.h"

namespace Ink {
class Camera;
class GameObject;
}  // namespace Ink

namespace TamGameplay {

class CameraUtils {
public:
    static constexpr float STANDARD_ASPECT = 1.8f;

    CameraUtils() = delete;

    /// True when the screen is taller than 1.8 × its width.
    static bool PlayingOnLargeDevice();
    static bool PlayingOnLargeDevice(int screenWidth, int screenHeight);

    /// Moves the perspective camera back along its forward, rotation unchanged, until the box
    /// holding origin and every listed live object's position fits with paddingValue around it.
    static void PositionCamera(Ink::Camera* camera, const std::vector<Ink::Ref<Ink::GameObject>>& objects,
                               const Ink::Vector3& origin, float paddingValue = 0.f);
    /// As above for the box holding origin and every listed box.
    static void PositionCamera(Ink::Camera* camera, const std::vector<Bounds>& boxes, const Ink::Vector3& origin,
                               float paddingValue = 0.f);
    /// Distance from a box of width × height at which a camera of vertical field of view fov
    /// (degrees) and aspect (width / height) sees all of it with padding around.
    static float FramingDistance(float width, float height, float fieldOfView, float aspect, float padding);

private:
    static void Frame(Ink::Camera* camera, const Bounds& box, float padding);
};

}  // namespace TamGameplay
