/*
 * Holds the GLSL of the mesh and quad programs and turns it into linked programs with their
 * uniform locations looked up. Both Build functions go through Link, which asks the program cache
 * first and otherwise compiles two stages, links them and hands the result to the cache. The
 * layout locations in the vertex shaders must agree with the ATTR constants in the header, as
 * nothing checks them against each other.
 */
#include "engine/render/GLShaders.h"

#include "engine/base/Log.h"

#include <string>

namespace Ink::GLShaders {
namespace {

// The spare w components of the normal matrix carry per-instance values: i_normal0.w is the
// outline width in pixels, i_normal1.w the share of lighting. The outline direction is the
// derivative of clip.xy / clip.w along the normal, without its positive divisor since only the
// direction counts. A width of 3 on a 540 pixel wide viewport gives 2 * 3 / 540 = 0.011 in
// normalised coordinates; multiplying by clip.w cancels the later perspective division. A normal
// pointing straight at the viewer has no screen direction, hence the length test.
const char* MESH_VS = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_smoothNormal;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_normal0;
layout(location = 8) in vec4 i_normal1;
layout(location = 9) in vec4 i_normal2;
layout(location = 10) in vec4 i_color;
uniform mat4 u_viewProjection;
uniform vec2 u_viewportSize;
uniform int u_outline;
out vec3 v_normal;
out vec4 v_color;
out float v_lit;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    mat3 normalMatrix = mat3(i_normal0.xyz, i_normal1.xyz, i_normal2.xyz);
    vec4 clip = u_viewProjection * (model * vec4(a_position, 1.0));
    if (u_outline != 0) {
        // Push the shell out along the normal's direction on screen by a fixed number of pixels.
        vec4 clipNormal = u_viewProjection * vec4(normalize(normalMatrix * a_smoothNormal), 0.0);
        vec2 screenDir = (clipNormal.xy * clip.w - clip.xy * clipNormal.w) * u_viewportSize;
        float len = length(screenDir);
        if (len > 1e-8) clip.xy += screenDir / len * (2.0 * i_normal0.w / u_viewportSize) * clip.w;
    }
    gl_Position = clip;
    v_normal = normalMatrix * a_normal;
    v_color = i_color;
    v_lit = u_outline != 0 ? 0.0 : i_normal1.w;
}
)";

// Interpolation and scaling change the normal's length, so it is normalised per fragment;
// u_toLight is used as given and must already have unit length. With v_lit at 0 the plain colour
// comes through, which is how the outline stays unlit.
const char* MESH_FS = R"(
in vec3 v_normal;
in vec4 v_color;
in float v_lit;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
out vec4 o_color;
void main() {
    float diffuse = max(dot(normalize(v_normal), u_toLight), 0.0);
    vec3 lit = v_color.rgb * (u_ambient + u_lightColor * diffuse);
    o_color = vec4(mix(v_color.rgb, lit, v_lit), v_color.a);
}
)";

// There is no model matrix here, so positions must already be in the space that u_viewProjection
// takes.
const char* QUAD_VS = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

// A white texel leaves the vertex colour unchanged, so untextured shapes can use this program too.
const char* QUAD_FS = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// The bodies are shared: GLSL ES 3.00 takes the same code with default precisions.
#if INK_GLES
const char* VERSION_LINES = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
// No newline is needed at the end: each shader string begins with one, which closes the #version
// line.
const char* VERSION_LINES = "#version 330 core";
#endif

GLuint Compile(GLenum kind, const char* source, const char* name) {
    GLuint shader = glCreateShader(kind);
    const char* parts[] = {VERSION_LINES, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    Log::Error(std::string("GLRenderDevice: shader '") + name + "' does not compile: " + log);
    glDeleteShader(shader);
    return 0;
}

GLuint Link(const char* vs, const char* fs, const char* name, const GLProgramCache& cache) {
    // The key is made from the version lines and both sources as well as the name, so that it can
    // tell an edited shader from a stored one.
    const std::string key = cache.Enabled() ? GLProgramCache::Key(name, std::string(VERSION_LINES) + vs + fs) : std::string();
    if (GLuint kept = cache.Load(name, key)) return kept;
    // Both stages are compiled before either result is tested, so a failure in one does not hide
    // an error in the other.
    GLuint v = Compile(GL_VERTEX_SHADER, vs, name), f = Compile(GL_FRAGMENT_SHADER, fs, name);
    GLuint program = 0;
    if (v && f) {
        program = glCreateProgram();
        glAttachShader(program, v);
        glAttachShader(program, f);
#if !INK_GLES
        // The hint has to be set before linking, because it applies to the binary that the link
        // produces.
        if (cache.Enabled()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            char log[1024] = {};
            glGetProgramInfoLog(program, sizeof(log), nullptr, log);
            Log::Error(std::string("GLRenderDevice: program '") + name + "' does not link: " + log);
            glDeleteProgram(program);
            program = 0;
        } else {
            cache.Store(name, key, program);
        }
    }
    // A shader still attached to a program is only marked for deletion and goes away with the
    // program, so this is right after success and failure alike.
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return program;
}

}  // namespace

bool BuildMeshProgram(MeshProgram& p, const GLProgramCache& cache) {
    p.id = Link(MESH_VS, MESH_FS, "mesh", cache);
    if (!p.id) return false;
    // The locations are queried for a cached program too, since Link returns just its id. A
    // uniform the driver dropped gives -1, which glUniform calls ignore.
    p.viewProjection = glGetUniformLocation(p.id, "u_viewProjection");
    p.viewportSize = glGetUniformLocation(p.id, "u_viewportSize");
    p.outline = glGetUniformLocation(p.id, "u_outline");
    p.toLight = glGetUniformLocation(p.id, "u_toLight");
    p.lightColor = glGetUniformLocation(p.id, "u_lightColor");
    p.ambient = glGetUniformLocation(p.id, "u_ambient");
    return true;
}

bool BuildQuadProgram(QuadProgram& p, const GLProgramCache& cache) {
    p.id = Link(QUAD_VS, QUAD_FS, "quad", cache);
    if (!p.id) return false;
    p.viewProjection = glGetUniformLocation(p.id, "u_viewProjection");
    p.texture = glGetUniformLocation(p.id, "u_texture");
    return true;
}

}  // namespace Ink::GLShaders
