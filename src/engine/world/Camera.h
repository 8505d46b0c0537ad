#pragma once
#include "engine/core/Component.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Ray.h"

namespace Ink {

/// A camera on a scene object: the object's pose is the eye, +z the view direction. The first
/// enabled camera tagged "MainCamera" (or else the first enabled camera) renders the frame.
/// Screen points are pixels from the bottom-left of the screen; z is depth along the view.
class Camera : public Component {
public:
    /// Flags of the extra textures effects may ask the camera for. The renderer draws none of them;
    /// the flags are kept for content and for platforms whose effects need them.
    enum DepthTextureMode : int32_t { DepthTextureNone = 0, DepthTextureDepth = 1, DepthTextureDepthNormals = 2,
                                      DepthTextureMotionVectors = 4 };

    bool m_orthographic = false;
    float m_fieldOfView = 60.f;
    float m_orthographicSize = 5.f;
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000.f;
    Color m_backgroundColor{0.53f, 0.75f, 0.92f, 1.f};
    Rect m_rect{0.f, 0.f, 1.f, 1.f};  // normalised viewport
    int32_t m_depthTextureMode = DepthTextureNone;  // DepthTextureMode flags

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_orthographic", &Camera::m_orthographic)
            .Field("m_fieldOfView", &Camera::m_fieldOfView)
            .Field("m_orthographicSize", &Camera::m_orthographicSize)
            .Field("m_nearClipPlane", &Camera::m_nearClipPlane)
            .Field("m_farClipPlane", &Camera::m_farClipPlane)
            .Field("m_backgroundColor", &Camera::m_backgroundColor)
            .Field("m_rect", &Camera::m_rect)
            .Field("m_depthTextureMode", &Camera::m_depthTextureMode);
    }

    /// The main camera, or none.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;

    /// Projection for the current screen size (pixels).
    CameraProjection Projection() const;
    CameraPose Pose() const;
    float aspect() const { return Projection().Aspect(); }
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const { return Projection().WorldToScreenPoint(Pose(), world); }
    Vector3 ScreenToWorldPoint(const Vector3& screen) const { return Projection().ScreenToWorldPoint(Pose(), screen); }
    Vector3 WorldToViewportPoint(const Vector3& world) const { return Projection().WorldToViewportPoint(Pose(), world); }
    Vector3 ViewportToWorldPoint(const Vector3& v) const { return Projection().ViewportToWorldPoint(Pose(), v); }
    Vector3 ScreenToViewportPoint(const Vector3& s) const { return Projection().ScreenToViewportPoint(s); }
    Vector3 ViewportToScreenPoint(const Vector3& v) const { return Projection().ViewportToScreenPoint(v); }
    Ray ScreenPointToRay(const Vector3& screen) const { return Projection().ScreenPointToRay(Pose(), screen); }
};

template <>
struct Serializer<Rect> {
    static void Read(const nlohmann::json& j, Rect& r, LoadContext& ctx) {
        float v[4];
        if (detail::ReadFloats<4>(j, v, ctx)) r = Rect(v[0], v[1], v[2], v[3]);
    }
    static void Write(const Rect& r, nlohmann::json& out, SaveContext&) {
        const float v[4] = {r.x, r.y, r.width, r.height};
        detail::WriteFloats(v, 4, out);
    }
};

}  // namespace Ink
