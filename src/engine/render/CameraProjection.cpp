/*
 * Converts points both ways between world, viewport and screen space, and builds the matching GL
 * matrices. HalfExtents supplies the size of the view and PixelRect the place of the viewport on
 * the target, and the conversions are made from these two. Going out, a world point is turned into
 * camera space, divided by the half extents (and by depth in perspective) and moved to 0..1;
 * coming back runs the same steps in reverse, with z supplying the depth. Nothing is cached, so a
 * changed field counts from the next call.
 */
#include "engine/render/CameraProjection.h"

#include "engine/base/Check.h"

namespace Ink {

Rect CameraProjection::PixelRect() const {
    return {viewport.x * screenSize.x, viewport.y * screenSize.y, viewport.width * screenSize.x,
            viewport.height * screenSize.y};
}

void CameraProjection::SetPixelRect(const Rect& pixels) {
    INK_CHECK_OR_RETURN(screenSize.x > 0.f && screenSize.y > 0.f, "CameraProjection: set screenSize before SetPixelRect");
    viewport = {pixels.x / screenSize.x, pixels.y / screenSize.y, pixels.width / screenSize.x,
                pixels.height / screenSize.y};
}

float CameraProjection::Aspect() const {
    if (aspect > 0.f) return aspect;
    Rect r = PixelRect();
    // An empty rectangle answers 1, because HalfExtents and its callers divide by values made from
    // the aspect.
    return r.width > 0.f && r.height > 0.f ? r.width / r.height : 1.f;
}

Vector2 CameraProjection::HalfExtents() const {
    float halfHeight = orthographic ? orthographicSize : Mathf::Tan(fieldOfView * 0.5f * Mathf::DEG2RAD);
    const float a = Aspect();
    // With the limit at 0.5625 and an aspect of 0.45, halfHeight grows by 1.25, so the half width
    // stays at 0.5625 times the original halfHeight.
    if (keepWidthBelowAspect > 0.f && a < keepWidthBelowAspect) halfHeight *= keepWidthBelowAspect / a;
    return {halfHeight * a, halfHeight};
}

Matrix4x4 CameraProjection::ViewMatrix(const CameraPose& pose) {
    glm::mat3 inverseRotation = glm::mat3_cast(Quat::Inverse(Quat::Normalize(pose.rotation)));
    Matrix4x4 view(inverseRotation);
    // Rotating the negated position puts the camera's own position at the origin of camera space.
    view[3] = Vector4(inverseRotation * -pose.position, 1.f);
    return view;
}

Matrix4x4 CameraProjection::ProjectionMatrix() const {
    Vector2 half = HalfExtents();
    float n = nearClip, f = farClip;
    Matrix4x4 m(0.f);
    m[0][0] = 1.f / half.x;
    m[1][1] = 1.f / half.y;
    if (orthographic) {
        m[2][2] = 2.f / (f - n);
        m[3][2] = -(f + n) / (f - n);
        m[3][3] = 1.f;
    } else {
        // Left-handed: clip w is the depth itself, so points in front have w > 0.
        m[2][2] = (f + n) / (f - n);
        m[2][3] = 1.f;
        // At z = n the clip z is -n and w is n, giving depth -1; at z = f both are f, giving +1.
        m[3][2] = -2.f * f * n / (f - n);
    }
    return m;
}

Vector3 CameraProjection::WorldToViewportPoint(const CameraPose& pose, const Vector3& world) const {
    Vector3 v = Quat::Inverse(Quat::Normalize(pose.rotation)) * (world - pose.position);
    Vector2 half = HalfExtents();
    Vector2 ndc(v.x / half.x, v.y / half.y);
    if (!orthographic) {
        // A point in the camera plane has no projection; keep the sign so results stay finite.
        float w = std::fabs(v.z) < 1e-7f ? (v.z < 0.f ? -1e-7f : 1e-7f) : v.z;
        ndc /= w;
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, v.z};
}

Vector3 CameraProjection::WorldToScreenPoint(const CameraPose& pose, const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(pose, world));
}

Vector3 CameraProjection::ViewportToWorldPoint(const CameraPose& pose, const Vector3& p) const {
    Vector2 half = HalfExtents();
    Vector2 ndc(p.x * 2.f - 1.f, p.y * 2.f - 1.f);
    // Perspective half extents hold at depth 1, so they grow with depth: a 90 degree view reaches
    // 1 unit up at depth 1 and 10 at depth 10.
    float scale = orthographic ? 1.f : p.z;
    Vector3 local(ndc.x * half.x * scale, ndc.y * half.y * scale, p.z);
    return pose.position + Quat::Normalize(pose.rotation) * local;
}

Vector3 CameraProjection::ScreenToWorldPoint(const CameraPose& pose, const Vector3& screen) const {
    return ViewportToWorldPoint(pose, ScreenToViewportPoint(screen));
}

Vector3 CameraProjection::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = PixelRect();
    float x = r.width != 0.f ? (s.x - r.x) / r.width : 0.f;
    float y = r.height != 0.f ? (s.y - r.y) / r.height : 0.f;
    return {x, y, s.z};
}

Vector3 CameraProjection::ViewportToScreenPoint(const Vector3& p) const {
    Rect r = PixelRect();
    return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Ray CameraProjection::ViewportPointToRay(const CameraPose& pose, const Vector3& p) const {
    // Perspective needs nearClip above 0: at depth 0 this point would equal the camera position
    // and leave the ray no direction.
    Vector3 onNear = ViewportToWorldPoint(pose, Vector3(p.x, p.y, nearClip));
    Vector3 direction = orthographic ? Quat::Normalize(pose.rotation) * Vec::Forward() : onNear - pose.position;
    return {onNear, Vec::Normalized(direction)};
}

Ray CameraProjection::ScreenPointToRay(const CameraPose& pose, const Vector3& screen) const {
    return ViewportPointToRay(pose, ScreenToViewportPoint(screen));
}

}  // namespace Ink
