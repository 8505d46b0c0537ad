#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Serializer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/TextureHandle.h"

namespace Ink {

/// A renderer's material: its main colour. Each renderer owns its own instance.
class Material : public Object {
public:
    Color color = Color::White();
};

/// Base of the drawing components.
class Renderer : public Component {
public:
    Color m_color = Color::White();
    template <class B>
    static void Reflect(B& b) { b.Field("m_color", &Renderer::m_color); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The renderer's own material (its colour is what draws).
    Material* material() const { return m_material.get(); }

private:
    std::unique_ptr<Material> m_material;
};

/// One of the primitive meshes ("Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"),
/// unit sized and shaped by the object's transform.
class MeshRenderer : public Renderer {
public:
    PrimitiveType m_mesh = PrimitiveType::Cube;
    bool m_lit = true;
    template <class B>
    static void Reflect(B& b) {
        Renderer::Reflect(b);
        b.Field("m_mesh", &MeshRenderer::m_mesh).Field("m_lit", &MeshRenderer::m_lit);
    }
};

/// Draws a ring around the object's mesh silhouette (needs a MeshRenderer on the same object).
class Outline : public Component {
public:
    Color m_outlineColor = Color::Black();
    float m_outlineWidth = 4.f;  // pixels
    template <class B>
    static void Reflect(B& b) {
        b.Field("m_outlineColor", &Outline::m_outlineColor).Field("m_outlineWidth", &Outline::m_outlineWidth);
    }
    Color OutlineColor() const { return m_outlineColor; }
    void SetOutlineColor(const Color& c) { m_outlineColor = c; }
    float OutlineWidth() const { return m_outlineWidth; }
    void SetOutlineWidth(float w) { m_outlineWidth = w; }
};

/// A camera-facing polyline through its positions (world space, or the object's local space).
class LineRenderer : public Renderer {
public:
    std::vector<Vector3> m_positions;
    float m_startWidth = 0.1f;
    float m_endWidth = 0.1f;
    Color m_startColor = Color::White();
    Color m_endColor = Color::White();
    bool m_useWorldSpace = true;
    template <class B>
    static void Reflect(B& b) {
        Renderer::Reflect(b);
        b.Field("m_positions", &LineRenderer::m_positions)
            .Field("m_startWidth", &LineRenderer::m_startWidth)
            .Field("m_endWidth", &LineRenderer::m_endWidth)
            .Field("m_startColor", &LineRenderer::m_startColor)
            .Field("m_endColor", &LineRenderer::m_endColor)
            .Field("m_useWorldSpace", &LineRenderer::m_useWorldSpace);
    }
    int positionCount() const { return static_cast<int>(m_positions.size()); }
    /// Grows with copies of the last point or shrinks.
    void SetPositionCount(int n);
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { m_positions = points; }
};

/// A textured quad in the object's x–y plane; m_sprite is a PNG path under assets/ without
/// extension ("Sprites/Archer").
class SpriteRenderer : public Renderer {
public:
    std::string m_sprite;
    Vector2 m_size{1.f, 1.f};
    int m_sortingOrder = 0;
    bool m_flipX = false;
    template <class B>
    static void Reflect(B& b) {
        Renderer::Reflect(b);
        b.Field("m_sprite", &SpriteRenderer::m_sprite)
            .Field("m_size", &SpriteRenderer::m_size)
            .Field("m_sortingOrder", &SpriteRenderer::m_sortingOrder)
            .Field("m_flipX", &SpriteRenderer::m_flipX);
    }
    Color color() const;
    void SetColor(const Color& c);
};

}  // namespace Ink
