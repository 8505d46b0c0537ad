#pragma once
// Shader programs of the GL device (internal to the render library).
#include "engine/render/GLApi.h"
#include "engine/render/GLProgramCache.h"

namespace Ink::GLShaders {

/// Lit or unlit instanced meshes, and the screen-space outline shell (u_outline = 1).
struct MeshProgram {
    GLuint id = 0;
    GLint viewProjection = -1, viewportSize = -1, outline = -1, toLight = -1, lightColor = -1, ambient = -1;
};

/// Textured, vertex-coloured triangles: lines, sprites and the overlay.
struct QuadProgram {
    GLuint id = 0;
    GLint viewProjection = -1, texture = -1;
};

/// Attribute locations shared with the vertex array setup.
inline constexpr GLuint ATTR_POSITION = 0, ATTR_NORMAL = 1, ATTR_SMOOTH_NORMAL = 2, ATTR_MODEL = 3, ATTR_NORMAL_MATRIX = 7,
                        ATTR_COLOR = 10, ATTR_UV = 1, ATTR_VERTEX_COLOR = 2;

/// From the cache's binary, else compiled, linked and kept there; false (with one log line naming
/// the shader) on failure.
bool BuildMeshProgram(MeshProgram& out, const GLProgramCache& cache);
bool BuildQuadProgram(QuadProgram& out, const GLProgramCache& cache);

}  // namespace Ink::GLShaders
