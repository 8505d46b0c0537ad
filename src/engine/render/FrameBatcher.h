#pragma once
// Turns a RenderFrame into a few batches: one instanced draw per primitive and pass, and merged
// quads for lines, sprites and the overlay. Backend-neutral, so the null device counts the same
// draw calls the GL device makes. Buffers are kept between frames.
#include "engine/render/CameraProjection.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderStats.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureRegistry.h"

#include <cstdint>
#include <vector>

namespace Ink {

/// Per-instance data of the mesh shader: model matrix, normal matrix columns and colour.
struct MeshInstance {
    Vector4 model[4];
    Vector4 normal[3];  // xyz: normal matrix column; normal[0].w = outline width (pixels), normal[1].w = lit
    Vector4 color;
};

struct QuadVertex {
    Vector3 position;  // world units, or pixels for the overlay
    Vector2 uv;        // GL texture coordinates (t = 0 on the first uploaded row)
    uint32_t color;    // RGBA8, r in the lowest byte
};

/// Submission order of the passes.
/// Outlines draw twice: OutlineMask marks the objects' own pixels in the stencil, then Outline draws
/// the grown shells everywhere else, over whatever is in front, so the ring is never buried.
enum class DrawStage : uint8_t { Opaque, OutlineMask, Outline, Lines, Transparent, Sprites, Ui };

/// Stages drawn as instanced primitive meshes (the others are indexed quads).
inline bool IsMeshStage(DrawStage stage) {
    return stage != DrawStage::Lines && stage != DrawStage::Sprites && stage != DrawStage::Ui;
}

struct DrawBatch {
    DrawStage stage = DrawStage::Opaque;
    PrimitiveType mesh = PrimitiveType::Cube;  // mesh stages
    int textureSlot = -1;                      // quad stages: registry slot, -1 = glyph atlas (plain, lines, text)
    uint32_t first = 0, count = 0;             // instances (mesh stages) or indices (quad stages)
    Rect clip{0.f, 0.f, -1.f, -1.f};           // overlay scissor; negative width = none
    bool IsMesh() const { return IsMeshStage(stage); }
};

class FrameBatcher {
public:
    /// Builds the batches of a frame; camera must carry the target's pixel size. atlas may be null
    /// (glyphs are counted but get no quads).
    void Build(const RenderFrame& frame, const CameraProjection& camera, const TextureRegistry& textures,
               const FontSet& fonts, GlyphAtlas* atlas);

    const std::vector<DrawBatch>& Batches() const { return m_batches; }
    const std::vector<MeshInstance>& Instances() const { return m_instances; }
    const std::vector<QuadVertex>& Vertices() const { return m_vertices; }
    const std::vector<uint32_t>& Indices() const { return m_indices; }
    const RenderStats& Stats() const { return m_stats; }
    /// Packs a colour as RGBA8 (clamped), r in the lowest byte.
    static uint32_t PackColor(const Color& c);

private:
    struct SortKey {
        float depth;
        int order;
        uint32_t index;
    };
    void AddOpaque(const RenderFrame& frame);
    void AddTransparent(const RenderFrame& frame, const CameraPose& pose);
    void AddOutlines(const RenderFrame& frame);
    void AddLines(const RenderFrame& frame, const CameraProjection& camera, const CameraPose& pose);
    void AddSprites(const RenderFrame& frame, const CameraPose& pose, const TextureRegistry& textures);
    void AddUi(const RenderFrame& frame, const TextureRegistry& textures, const FontSet& fonts, GlyphAtlas* atlas);
    void AddText(const RenderFrame& frame, const UiDraw& draw, const FontSet& fonts, GlyphAtlas* atlas);
    void AddQuad(const Vector3 corners[4], const Vector2 uv[4], uint32_t color);
    void ExtendQuadBatch(DrawStage stage, int textureSlot, const Rect& clip, uint32_t firstIndex);
    void AddMeshBatch(DrawStage stage, PrimitiveType mesh, uint32_t first);

    std::vector<DrawBatch> m_batches;
    std::vector<MeshInstance> m_instances;
    std::vector<QuadVertex> m_vertices;
    std::vector<uint32_t> m_indices;
    std::vector<SortKey> m_sort;
    std::vector<LaidGlyph> m_glyphs;
    TextLayout m_layout;
    RenderStats m_stats;
};

}  // namespace Ink
