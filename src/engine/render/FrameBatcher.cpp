/*
 * Flattens a RenderFrame into one ordered list of draw batches plus the instance, vertex and index
 * arrays they refer to. Build clears everything and then runs the Add methods in a fixed sequence:
 * opaque meshes, outlines, lines, transparent meshes, sprites, UI. Meshes become instances and
 * their batches count instances, while everything else becomes triangles in shared arrays and is
 * counted in indices. A new item joins the last batch when its state matches and its range follows
 * on directly, so the order of appending decides both the result and the number of draws.
 */
#include "engine/render/FrameBatcher.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace Ink {
namespace {

constexpr float ITALIC_SLANT = 0.2f;  // x shift per pixel above the baseline
// A negative width stands for "no clipping", which keeps it distinct from a real but empty clip
// rectangle of width 0.
constexpr Rect NO_CLIP{0.f, 0.f, -1.f, -1.f};

// False for a model that scales a mesh to nothing: its outline shell would still be visible.
bool MakeInstance(const Matrix4x4& model, const Color& color, float outlineWidth, bool lit, MeshInstance& out) {
    glm::mat3 linear(model);
    float det = glm::determinant(linear);
    // Rejected before the inverse below, which would divide by the determinant. The negated
    // comparison also rejects NaN, which a plain "<= 1e-12f" would let through.
    if (!(std::fabs(det) > 1e-12f)) return false;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale:
    // scaling x by 2 scales the normal's x by 0.5.
    glm::mat3 normal = glm::transpose(glm::inverse(linear));
    for (int i = 0; i < 4; ++i) out.model[i] = model[i];
    for (int i = 0; i < 3; ++i) out.normal[i] = Vector4(normal[i], 0.f);
    // The normal columns need only xyz, so their spare w components carry the outline width and
    // the lit flag.
    out.normal[0].w = outlineWidth;
    out.normal[1].w = lit ? 1.f : 0.f;
    out.color = Vector4(color.r, color.g, color.b, color.a);
    return true;
}

// Signed distance along the camera's forward axis, not the straight-line distance; it is negative
// behind the camera.
float DepthOf(const CameraPose& pose, const Vector3& p) {
    return Vec::Dot(p - pose.position, Quat::Normalize(pose.rotation) * Vec::Forward());
}

Vector3 Origin(const Matrix4x4& m) { return Vector3(m[3]); }

// Any two negative widths mean unclipped and so match, whatever their other fields hold.
bool SameClip(const Rect& a, const Rect& b) { return (a.width < 0.f && b.width < 0.f) || a == b; }

}  // namespace

uint32_t FrameBatcher::PackColor(const Color& c) {
    // Adding 0.5 rounds to nearest, so 0.5 becomes 128. Red sits in the lowest byte: opaque red
    // packs to 0xFF0000FF.
    auto byte = [](float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 255.f + 0.5f); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

void FrameBatcher::Build(const RenderFrame& frame, const CameraProjection& camera, const TextureRegistry& textures,
                         const FontSet& fonts, GlyphAtlas* atlas) {
    m_batches.clear();
    m_instances.clear();
    m_vertices.clear();
    m_indices.clear();
    m_stats = {};
    // The reset must come before any text is added, since AddText copies atlas coordinates into
    // vertices and clearing the atlas midway would leave earlier quads pointing at replaced
    // texels. An atlas that fills up during this build is therefore reset at the start of the
    // next.
    if (atlas && atlas->IsFull()) {
        static bool s_warned = false;
        if (!s_warned) Log::Warning("GlyphAtlas: full, rasterising all text again (first time only reported)");
        s_warned = true;
        atlas->Reset();
    }

    AddOpaque(frame);
    AddOutlines(frame);
    AddLines(frame, camera, frame.cameraPose);
    AddTransparent(frame, frame.cameraPose);
    AddSprites(frame, frame.cameraPose, textures);
    AddUi(frame, textures, fonts, atlas);

    m_stats.drawCalls = static_cast<int>(m_batches.size());
    for (const DrawBatch& b : m_batches) {
        // count means instances for a mesh batch and indices for the others: 5 instances of a
        // 12-triangle mesh add 60 triangles, and 30 quad indices add 10. Outlined meshes count
        // twice, once for the mask and once for the shell.
        int perItem = b.IsMesh() ? static_cast<int>(PrimitiveMesh::Get(b.mesh).indices.size() / 3) : 0;
        m_stats.triangles += b.IsMesh() ? perItem * static_cast<int>(b.count) : static_cast<int>(b.count / 3);
    }
}

// Registers one instance at index first. Callers pass the size of m_instances before pushing the
// instance itself, so the two steps must stay paired and in that order for the contiguity test to
// hold.
void FrameBatcher::AddMeshBatch(DrawStage stage, PrimitiveType mesh, uint32_t first) {
    if (!m_batches.empty() && m_batches.back().stage == stage && m_batches.back().mesh == mesh &&
        m_batches.back().first + m_batches.back().count == first) {
        ++m_batches.back().count;
        return;
    }
    DrawBatch b;
    b.stage = stage;
    b.mesh = mesh;
    b.first = first;
    b.count = 1;
    m_batches.push_back(b);
}

void FrameBatcher::AddOpaque(const RenderFrame& frame) {
    // Grouped by primitive: one instanced draw each.
    MeshInstance instance;
    for (int type = 0; type < PRIMITIVE_TYPE_COUNT; ++type) {
        for (const MeshDraw& d : frame.meshes) {
            // Anything below full alpha is left to AddTransparent, so each mesh is considered by
            // exactly one of the two passes.
            if (static_cast<int>(d.mesh) != type || d.color.a < 1.f) continue;
            // A skipped mesh must not reach AddMeshBatch, or the batch would count an instance
            // that was never stored.
            if (!MakeInstance(d.model, d.color, 0.f, d.lit, instance)) continue;
            AddMeshBatch(DrawStage::Opaque, d.mesh, static_cast<uint32_t>(m_instances.size()));
            m_instances.push_back(instance);
            ++m_stats.meshes;
        }
    }
}

void FrameBatcher::AddOutlines(const RenderFrame& frame) {
    MeshInstance instance;
    size_t firstBatch = m_batches.size();
    for (int type = 0; type < PRIMITIVE_TYPE_COUNT; ++type) {
        for (const OutlineDraw& d : frame.outlines) {
            // Written as a negation so that a NaN width is dropped along with zero and negative
            // ones.
            if (static_cast<int>(d.mesh) != type || d.color.a <= 0.f || !(d.width > 0.f)) continue;
            if (!MakeInstance(d.model, d.color, d.width, false, instance)) continue;
            AddMeshBatch(DrawStage::OutlineMask, d.mesh, static_cast<uint32_t>(m_instances.size()));
            m_instances.push_back(instance);
            ++m_stats.outlines;
        }
    }
    // Every mask batch precedes every shell batch, so no shell is drawn before all masks are
    // complete. Outlines on two primitive types give mask, mask, shell, shell. The end is fixed
    // here because the loop grows the same vector.
    size_t maskEnd = m_batches.size();
    for (size_t i = firstBatch; i < maskEnd; ++i) {
        // Copied by value, as push_back may reallocate m_batches. The shell reuses the mask's
        // instance range, so no instance is stored twice.
        DrawBatch shell = m_batches[i];
        shell.stage = DrawStage::Outline;
        m_batches.push_back(shell);
    }
}

void FrameBatcher::AddTransparent(const RenderFrame& frame, const CameraPose& pose) {
    // Far to near for blending; neighbours of one primitive still share a draw.
    m_sort.clear();
    for (uint32_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshDraw& d = frame.meshes[i];
        // Fully transparent meshes are dropped here. Depth is taken at the model's origin, one
        // value for the whole mesh.
        if (d.color.a < 1.f && d.color.a > 0.f) m_sort.push_back({DepthOf(pose, Origin(d.model)), 0, i});
    }
    // std::sort is not stable, so equal depths fall back to submission order; otherwise
    // overlapping meshes could swap from frame to frame.
    std::sort(m_sort.begin(), m_sort.end(), [](const SortKey& a, const SortKey& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
    });
    MeshInstance instance;
    for (const SortKey& key : m_sort) {
        const MeshDraw& d = frame.meshes[key.index];
        if (!MakeInstance(d.model, d.color, 0.f, d.lit, instance)) continue;
        // Merging only looks at the previous batch: sorted as cube, cube, sphere gives two draws,
        // but cube, sphere, cube gives three.
        AddMeshBatch(DrawStage::Transparent, d.mesh, static_cast<uint32_t>(m_instances.size()));
        m_instances.push_back(instance);
        ++m_stats.meshes;
    }
}

// Covers the indices appended since firstIndex, which the caller notes before adding geometry.
// Having added nothing creates no batch. Stage, texture and clip must all match to merge, because
// each batch carries a single value of each.
void FrameBatcher::ExtendQuadBatch(DrawStage stage, int textureSlot, const Rect& clip, uint32_t firstIndex) {
    auto count = static_cast<uint32_t>(m_indices.size()) - firstIndex;
    if (count == 0) return;
    if (!m_batches.empty()) {
        DrawBatch& last = m_batches.back();
        if (last.stage == stage && last.textureSlot == textureSlot && SameClip(last.clip, clip) &&
            last.first + last.count == firstIndex) {
            last.count += count;
            return;
        }
    }
    DrawBatch b;
    b.stage = stage;
    b.textureSlot = textureSlot;
    b.first = firstIndex;
    b.count = count;
    b.clip = clip;
    m_batches.push_back(b);
}

void FrameBatcher::AddQuad(const Vector3 corners[4], const Vector2 uv[4], uint32_t color) {
    auto base = static_cast<uint32_t>(m_vertices.size());
    for (int i = 0; i < 4; ++i) m_vertices.push_back({corners[i], uv[i], color});
    // Corners run around the perimeter and the two triangles share the diagonal 0-2. Indices are
    // absolute in m_vertices, so with 4 vertices already present a quad emits 4, 5, 6, 4, 6, 7.
    m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void FrameBatcher::AddLines(const RenderFrame& frame, const CameraProjection& camera, const CameraPose& pose) {
    auto firstIndex = static_cast<uint32_t>(m_indices.size());
    Vector3 forward = Quat::Normalize(pose.rotation) * Vec::Forward();
    Vector2 white(0.f);  // the atlas's white block starts at texel 0
    for (const LineStrip& strip : frame.lines) {
        // A strip needs two points to have a segment. The sum is widened to size_t so that a large
        // firstPoint cannot wrap around in 32 bits and pass the range check.
        if (strip.pointCount < 2 || !(strip.width > 0.f) ||
            static_cast<size_t>(strip.firstPoint) + strip.pointCount > frame.linePoints.size())
            continue;
        const Vector3* p = &frame.linePoints[strip.firstPoint];
        int n = static_cast<int>(strip.pointCount);
        float total = 0.f;
        // The full length is needed before the first vertex, because the colour gradient runs by
        // distance and not by point number.
        for (int i = 1; i < n; ++i) total += Vec::Distance(p[i], p[i - 1]);
        auto base = static_cast<uint32_t>(m_vertices.size());
        float along = 0.f, half = strip.width * 0.5f;
        // Used until some point yields a usable facing direction, so a strip that starts towards
        // the camera still has a width.
        Vector3 side = Vec::Right();
        for (int i = 0; i < n; ++i) {
            if (i > 0) along += Vec::Distance(p[i], p[i - 1]);
            // Inner points use the direction from the previous to the next point, which lets
            // adjoining segments share one pair of vertices; the end points use their single
            // neighbour.
            Vector3 tangent = Vec::Normalized(p[i < n - 1 ? i + 1 : i] - p[i > 0 ? i - 1 : i]);
            // In orthographic view all sight lines are parallel, so the direction to the camera is
            // the same for every point.
            Vector3 toCamera = camera.orthographic ? -forward : pose.position - p[i];
            Vector3 s = Vec::Normalized(Vec::Cross(tangent, toCamera));
            // A segment pointing at the camera has no facing side; keep the previous one.
            if (Vec::SqrMagnitude(s) > 0.f) side = s;
            // Points at distances 0, 1 and 4 along the strip take 0, 0.25 and 1 of the gradient. A
            // strip of zero length keeps startColor instead of dividing by zero.
            uint32_t color = PackColor(strip.startColor + (strip.endColor - strip.startColor) * (total > 0.f ? along / total : 0.f));
            m_vertices.push_back({p[i] - side * half, white, color});
            m_vertices.push_back({p[i] + side * half, white, color});
        }
        // Point i owns vertices base + 2i and base + 2i + 1, so each segment joins two
        // neighbouring pairs: 3 points make 6 vertices and 12 indices.
        for (uint32_t i = 0; i + 1 < strip.pointCount; ++i) {
            uint32_t a = base + 2 * i;
            m_indices.insert(m_indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
        ++m_stats.lineStrips;
    }
    // All strips share one batch, as they use no texture slot and no clip.
    ExtendQuadBatch(DrawStage::Lines, -1, NO_CLIP, firstIndex);
}

void FrameBatcher::AddSprites(const RenderFrame& frame, const CameraPose& pose, const TextureRegistry& textures) {
    m_sort.clear();
    for (uint32_t i = 0; i < frame.sprites.size(); ++i) {
        const SpriteDraw& s = frame.sprites[i];
        if (s.tint.a > 0.f) m_sort.push_back({DepthOf(pose, Origin(s.model)), s.sortOrder, i});
    }
    // sortOrder wins over depth: a sprite with order 1 comes after one with order 0 even when it
    // is farther away. Depth, far to near, only decides within one order, and submission order
    // settles the rest.
    std::sort(m_sort.begin(), m_sort.end(), [](const SortKey& a, const SortKey& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
    });
    for (const SortKey& key : m_sort) {
        const SpriteDraw& s = frame.sprites[key.index];
        int slot = textures.SlotOf(s.texture);
        // The pivot is a fraction of the size that lands on the model's origin: size 2 x 4 with
        // pivot (0.5, 0) spans x -1 to 1 and y 0 to 4.
        float x0 = -s.pivot.x * s.size.x, y0 = -s.pivot.y * s.size.y;
        float x1 = x0 + s.size.x, y1 = y0 + s.size.y;
        Vector3 corners[4] = {Vector3(s.model * Vector4(x0, y0, 0.f, 1.f)), Vector3(s.model * Vector4(x1, y0, 0.f, 1.f)),
                              Vector3(s.model * Vector4(x1, y1, 0.f, 1.f)), Vector3(s.model * Vector4(x0, y1, 0.f, 1.f))};
        // Images are uploaded top row first, so GL t runs down the image: flip v.
        Vector2 uv[4] = {{s.uv.x, 1.f - s.uv.y}, {s.uv.XMax(), 1.f - s.uv.y}, {s.uv.XMax(), 1.f - s.uv.YMax()},
                         {s.uv.x, 1.f - s.uv.YMax()}};
        // With no texture slot all four corners sample the same white texel, so the sprite shows
        // its plain tint.
        if (slot < 0) std::fill(uv, uv + 4, Vector2(0.f));
        auto firstIndex = static_cast<uint32_t>(m_indices.size());
        AddQuad(corners, uv, PackColor(s.tint));
        ExtendQuadBatch(DrawStage::Sprites, slot, NO_CLIP, firstIndex);
        ++m_stats.sprites;
    }
}

void FrameBatcher::AddUi(const RenderFrame& frame, const TextureRegistry& textures, const FontSet& fonts,
                         GlyphAtlas* atlas) {
    // UI is taken in list order without sorting, so later entries land on top of earlier ones.
    // Untextured quads and text both use slot -1 and can share a draw when their clips match.
    for (const UiDraw& d : frame.ui) {
        if (d.kind == UiDrawKind::Text) {
            AddText(frame, d, fonts, atlas);
            continue;
        }
        if (d.color.a <= 0.f) continue;
        int slot = textures.SlotOf(d.texture);
        const Rect& r = d.rect;
        Vector3 corners[4];
        const Vector2 local[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
        // The 2D transform works on homogeneous points; z is set to 0 since UI order comes from
        // the list and not from depth.
        for (int i = 0; i < 4; ++i) corners[i] = Vector3(Vector2(d.transform * Vector3(local[i], 1.f)), 0.f);
        Vector2 uv[4] = {{d.uv.x, 1.f - d.uv.y}, {d.uv.XMax(), 1.f - d.uv.y}, {d.uv.XMax(), 1.f - d.uv.YMax()},
                         {d.uv.x, 1.f - d.uv.YMax()}};
        if (slot < 0) std::fill(uv, uv + 4, atlas ? Vector2(atlas->WhiteU(), atlas->WhiteV()) : Vector2(0.f));
        auto firstIndex = static_cast<uint32_t>(m_indices.size());
        AddQuad(corners, uv, PackColor(d.color));
        ExtendQuadBatch(DrawStage::Ui, slot, d.clip, firstIndex);
        ++m_stats.uiQuads;
    }
}

// Layout and statistics run even without an atlas, so text is measured and counted the same when
// nothing will be rasterised; only the quads are left out.
void FrameBatcher::AddText(const RenderFrame& frame, const UiDraw& d, const FontSet& fonts, GlyphAtlas* atlas) {
    std::string_view text = frame.TextOf(d);
    if (text.empty() || d.color.a <= 0.f) return;
    ++m_stats.textRuns;
    m_layout.Layout(fonts, text, d.style, d.rect, d.color, m_glyphs);
    m_stats.glyphs += static_cast<int>(m_glyphs.size());
    if (!atlas) return;
    float size = TextLayout::QuantizeSize(d.style.size);
    auto firstIndex = static_cast<uint32_t>(m_indices.size());
    for (const LaidGlyph& g : m_glyphs) {
        const AtlasGlyph* a = atlas->Get(fonts, g.glyph, size);
        // Skips glyphs the atlas could not supply and those with an empty box, such as spaces; the
        // pen positions are already fixed by the layout, so the spacing stays.
        if (!a || a->x1 <= a->x0 || a->y1 <= a->y0) continue;
        // The pen's x is rounded to a whole pixel before the box offset is added, which keeps the
        // quad's left edge on the pixel grid in the run's local space.
        float left = std::round(g.pen.x) + static_cast<float>(a->x0), right = left + static_cast<float>(a->x1 - a->x0);
        // Atlas boxes measure y downwards and UI space upwards, hence the subtraction: y0 = -10
        // puts the top edge 10 pixels above the baseline.
        float top = g.pen.y - static_cast<float>(a->y0), bottom = g.pen.y - static_cast<float>(a->y1);
        // Italics shear about the baseline: an edge 10 pixels above it moves 2 to the right, and
        // one below it moves left.
        float slantTop = g.italic ? (top - g.pen.y) * ITALIC_SLANT : 0.f;
        float slantBottom = g.italic ? (bottom - g.pen.y) * ITALIC_SLANT : 0.f;
        const Vector2 local[4] = {{left + slantBottom, bottom}, {right + slantBottom, bottom},
                                  {right + slantTop, top}, {left + slantTop, top}};
        Vector3 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = Vector3(Vector2(d.transform * Vector3(local[i], 1.f)), 0.f);
        // The corners start at the bottom left, so they take v1 first; v0 belongs to the top edge.
        const Vector2 uv[4] = {{a->u0, a->v1}, {a->u1, a->v1}, {a->u1, a->v0}, {a->u0, a->v0}};
        AddQuad(corners, uv, PackColor(g.color));
    }
    // The whole run becomes one batch, or extends the previous one, because its glyphs all come
    // from the same atlas and share the same clip.
    ExtendQuadBatch(DrawStage::Ui, -1, d.clip, firstIndex);
}

}  // namespace Ink
