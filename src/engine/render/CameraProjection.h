#pragma once
// Lens and viewport of a camera, and the conversions between world, viewport and screen points.
// Pure math: no window or GL needed. Camera space is left-handed, +x right, +y up, +z forward;
// screen points are pixels from the bottom-left of the whole target, viewport points are 0..1
// across the camera's own rectangle, and the z of both is the depth along the camera's forward.
#include "engine/base/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"

namespace Ink {

/// Where a camera is and where it looks: along rotation * +z.
struct CameraPose {
    Vector3 position{0.f};
    Quaternion rotation = Quat::Identity();
};

struct CameraProjection {
    bool orthographic = false;
    float fieldOfView = 60.f;       // vertical, degrees (perspective)
    float orthographicSize = 5.f;   // half the visible height, world units (orthographic)
    float nearClip = 0.3f;          // world units, > 0
    float farClip = 1000.f;         // world units, > nearClip
    float aspect = 0.f;             // width / height; 0 follows the pixel viewport
    // Views narrower than this aspect keep its width and see more above and below instead (tall
    // phones); 0 keeps the vertical field of view at every aspect.
    float keepWidthBelowAspect = 9.f / 16.f;
    Rect viewport{0.f, 0.f, 1.f, 1.f};  // normalised rectangle of the screen the camera draws into
    Vector2 screenSize{540.f, 960.f};   // pixels of the whole target

    /// The camera's rectangle in screen pixels.
    Rect PixelRect() const;
    /// Sets the normalised viewport so that PixelRect() equals the given pixel rectangle.
    void SetPixelRect(const Rect& pixels);
    /// Width / height used by the projection: the set aspect, else that of the pixel viewport.
    float Aspect() const;

    /// World to camera space (left-handed, +z forward).
    static Matrix4x4 ViewMatrix(const CameraPose& pose);
    /// Camera space to GL clip space (x, y right/up, depth near -1 .. far +1).
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 ViewProjectionMatrix(const CameraPose& pose) const { return ProjectionMatrix() * ViewMatrix(pose); }

    /// (x, y) in screen pixels, z = depth in world units along the camera forward (negative behind it).
    Vector3 WorldToScreenPoint(const CameraPose& pose, const Vector3& world) const;
    /// (x, y) in 0..1 across the viewport, z = depth in world units.
    Vector3 WorldToViewportPoint(const CameraPose& pose, const Vector3& world) const;
    /// The world point at depth p.z (world units along forward) seen at screen pixel (p.x, p.y).
    Vector3 ScreenToWorldPoint(const CameraPose& pose, const Vector3& screen) const;
    /// The world point at depth p.z seen at viewport point (p.x, p.y).
    Vector3 ViewportToWorldPoint(const CameraPose& pose, const Vector3& viewportPoint) const;
    /// Screen pixels to viewport units; z is passed through.
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    /// Viewport units to screen pixels; z is passed through.
    Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;
    /// Ray from the near plane through a screen pixel (z of the point is ignored).
    Ray ScreenPointToRay(const CameraPose& pose, const Vector3& screen) const;
    /// Ray from the near plane through a viewport point.
    Ray ViewportPointToRay(const CameraPose& pose, const Vector3& viewportPoint) const;

private:
    // Half extents of the view at depth 1 (perspective) or of the view box (orthographic).
    Vector2 HalfExtents() const;
};

}  // namespace Ink
