#pragma once
// A plain description of one frame: what the device draws. Built by the caller each frame;
// Clear() keeps the lists' capacity so a steady frame allocates nothing.
#include "engine/base/Math.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Rect.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextureHandle.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ink {

struct DirectionalLight {
    Vector3 direction = Vec::Normalized(Vector3(-0.3f, -1.f, 0.45f));  // the way the light travels
    Color color = Color::White();
    float intensity = 0.6f;
    Color ambient{0.55f, 0.55f, 0.58f, 1.f};
};

/// A primitive mesh drawn with a flat colour; alpha below 1 blends (drawn after opaque, far to near).
struct MeshDraw {
    PrimitiveType mesh = PrimitiveType::Cube;
    Matrix4x4 model{1.f};
    Color color = Color::White();
    bool lit = true;
};

/// A ring of width screen pixels around a mesh's silhouette, drawn over whatever stands in front.
/// Pair it with the MeshDraw of the same mesh and model.
struct OutlineDraw {
    PrimitiveType mesh = PrimitiveType::Cube;
    Matrix4x4 model{1.f};
    Color color = Color::Black();
    float width = 4.f;  // pixels
};

/// A polyline facing the camera; its points live in RenderFrame::linePoints.
struct LineStrip {
    uint32_t firstPoint = 0;
    uint32_t pointCount = 0;
    float width = 0.1f;  // world units
    Color startColor = Color::White();
    Color endColor = Color::White();  // colour runs from start to end along the length
};

/// A textured quad in the world, in its local x–y plane (normal −z), drawn from both sides.
struct SpriteDraw {
    TextureHandle texture;
    Matrix4x4 model{1.f};
    Vector2 size{1.f, 1.f};     // world units before the model matrix
    Vector2 pivot{0.5f, 0.5f};  // 0..1 of size; the model origin sits here
    Rect uv{0.f, 0.f, 1.f, 1.f};
    Color tint = Color::White();
    int sortOrder = 0;  // higher draws later; ties draw far to near
};

enum class UiDrawKind : uint8_t { Quad, Text };

/// One overlay element in screen pixels (origin bottom-left), drawn in list order over the world.
struct UiDraw {
    UiDrawKind kind = UiDrawKind::Quad;
    Rect rect;                        // local rectangle, pixels
    glm::mat3 transform{1.f};         // 2D affine applied to the rectangle (rotation, scale, move)
    Color color = Color::White();     // quad colour or text colour
    TextureHandle texture;            // quads: none = plain colour
    Rect uv{0.f, 0.f, 1.f, 1.f};      // quads: texture region (a filled image shrinks rect and uv alike)
    Rect clip{0.f, 0.f, -1.f, -1.f};  // screen-space scissor; negative width = none
    uint32_t textOffset = 0;          // text: UTF-8 bytes in RenderFrame::text
    uint32_t textLength = 0;
    TextStyle style;                  // text only
};

struct RenderFrame {
    Color clearColor{0.53f, 0.75f, 0.92f, 1.f};  // sky, inside the camera viewport
    Color letterboxColor = Color::Black();       // outside the camera viewport
    CameraProjection camera;                     // screenSize is taken from the device target
    CameraPose cameraPose;
    DirectionalLight light;

    std::vector<MeshDraw> meshes;
    std::vector<OutlineDraw> outlines;
    std::vector<LineStrip> lines;
    std::vector<Vector3> linePoints;
    std::vector<SpriteDraw> sprites;
    std::vector<UiDraw> ui;
    std::string text;

    /// Empties every list, keeping capacity; settings (colours, camera, light) stay.
    void Clear();
    /// Appends a line strip through the points (copied). Fewer than two points draw nothing.
    void AddLine(std::span<const Vector3> points, float width, const Color& startColor, const Color& endColor);
    /// Appends a coloured or textured overlay quad.
    UiDraw& AddUiQuad(const Rect& rect, const Color& color, TextureHandle texture = {},
                      const Rect& uv = {0.f, 0.f, 1.f, 1.f});
    /// Appends a text run laid out inside rect (text copied into the frame).
    UiDraw& AddText(const Rect& rect, std::string_view utf8, const TextStyle& style, const Color& color);
    /// The UTF-8 text of a text element.
    std::string_view TextOf(const UiDraw& draw) const;
};

}  // namespace Ink
