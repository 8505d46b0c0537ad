/*
 * Ties a canvas to UiSystem while it is enabled and derives its size from the screen. RectSize
 * divides the screen by scaleFactor, which asks a CanvasScaler on the same object: 1080 x 1920
 * pixels at factor 2 give 540 x 960 units.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/RenderSystem.h"

namespace Ink {

INK_REGISTER_TYPE(Canvas);

void Canvas::OnEnable() { UiSystem::Get().Register(this); }

void Canvas::OnDisable() { UiSystem::Get().Unregister(this); }

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    // A missing or disabled scaler means one unit per pixel.
    if (!scaler || !scaler->IsEnabled()) return 1.f;
    const RenderSystem& rs = RenderSystem::Get();
    return scaler->ScaleFactor(static_cast<float>(rs.ScreenWidth()), static_cast<float>(rs.ScreenHeight()));
}

Vector2 Canvas::RectSize() const {
    const RenderSystem& rs = RenderSystem::Get();
    const float s = scaleFactor();
    return Vector2(static_cast<float>(rs.ScreenWidth()), static_cast<float>(rs.ScreenHeight())) / s;
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace Ink
