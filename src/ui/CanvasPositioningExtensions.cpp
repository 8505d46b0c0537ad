/*
 * Maps viewport, screen and world points to positions on a canvas whose origin is its centre.
 * Screen and world points are first turned into viewport points, and a single function does the
 * final scaling, so all three share its result for a null canvas. A missing screen size or camera
 * gives the canvas centre.
 */
#include "ui/CanvasPositioningExtensions.h"

#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "engine/world/RenderSystem.h"

Ink::Vector3 CanvasPositioningExtensions::ViewportToCanvasPosition(const Ink::Canvas* canvas,
                                                                   const Ink::Vector3& viewport) {
    if (!canvas) return Ink::Vector3(0.f);
    const Ink::Vector2 size = canvas->RectSize();
    // Viewport 0.5 is the middle, hence the shift before scaling: on an 800 by 600 canvas, (0.75,
    // 0.5) becomes (200, 0). The depth is dropped.
    return {(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y, 0.f};
}

Ink::Vector3 CanvasPositioningExtensions::ScreenToCanvasPosition(const Ink::Canvas* canvas,
                                                                 const Ink::Vector3& screen) {
    const Ink::RenderSystem& rs = Ink::RenderSystem::Get();
    const float width = static_cast<float>(rs.ScreenWidth());
    const float height = static_cast<float>(rs.ScreenHeight());
    // No screen: the centre rather than a division by zero.
    if (!(width > 0.f && height > 0.f)) return ViewportToCanvasPosition(canvas, {0.5f, 0.5f, 0.f});
    return ViewportToCanvasPosition(canvas, {screen.x / width, screen.y / height, 0.f});
}

Ink::Vector3 CanvasPositioningExtensions::WorldToCanvasPosition(const Ink::Canvas* canvas, const Ink::Vector3& world,
                                                                const Ink::Camera* camera) {
    if (!camera) camera = Ink::Camera::main();
    if (!camera) return ViewportToCanvasPosition(canvas, {0.5f, 0.5f, 0.f});
    return ViewportToCanvasPosition(canvas, camera->WorldToViewportPoint(world));
}
