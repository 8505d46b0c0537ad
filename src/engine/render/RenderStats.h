#pragma once

namespace Ink {

/// What the last Render call drew.
struct RenderStats {
    int drawCalls = 0;   // batches submitted (one GL draw call each; the present blit is not counted)
    int triangles = 0;
    int meshes = 0;      // mesh draws that were visible (not fully transparent or scaled to nothing)
    int outlines = 0;
    int lineStrips = 0;
    int sprites = 0;
    int uiQuads = 0;
    int textRuns = 0;
    int glyphs = 0;
};

}  // namespace Ink
