#pragma once
#include "engine/base/Math.h"

namespace Ink {
class Camera;
class Canvas;
}

/// Converts viewport and screen points into a canvas's centred local coordinates (canvas units,
/// origin at the canvas centre), the frame of an element anchored at the canvas centre.
class CanvasPositioningExtensions {
public:
    CanvasPositioningExtensions() = delete;
    /// ((v.x − 0.5) × canvas width, (v.y − 0.5) × canvas height, 0); zero without a canvas.
    static Ink::Vector3 ViewportToCanvasPosition(const Ink::Canvas* canvas, const Ink::Vector3& viewport);
    /// The screen point (pixels from the bottom-left) as a viewport point, then as above.
    static Ink::Vector3 ScreenToCanvasPosition(const Ink::Canvas* canvas, const Ink::Vector3& screen);
    /// The world point's viewport point through camera (null: the main camera), then as above.
    static Ink::Vector3 WorldToCanvasPosition(const Ink::Canvas* canvas, const Ink::Vector3& world,
                                              const Ink::Camera* camera = nullptr);
};
