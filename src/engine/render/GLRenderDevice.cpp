/*
 * Draws a RenderFrame with OpenGL. Render has FrameBatcher turn the frame into batches, uploads
 * glyph rows, instances and quads, clears the surface, then draws the batches in order, switching
 * GL state where the stage changes. The picture goes either straight into the window's back buffer
 * (direct) or into an offscreen target, which Present copies to the window and ReadPixels reads.
 * Create must hand over the window with its context before Init builds the GL objects, and
 * RestoreContext runs Init again after a context is lost.
 */
#include "engine/render/GLRenderDevice.h"

#include "engine/base/Log.h"
#include "engine/render/FrameBatcher.h"
#include "engine/render/GLRenderTarget.h"
#include "engine/render/GLShaders.h"
#include "engine/render/GLWindow.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/MipChain.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ink {
namespace {

using namespace GLShaders;

// Fixed geometry of one primitive. The vertex array also records the attributes read from the
// shared instance buffer, which Draw points at a new place for each batch.
struct MeshBuffers {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
};

// Replaces a stream buffer's contents. Respecifying the storage each frame lets the driver hand
// out fresh memory instead of waiting for the GPU to finish with last frame's; the size only grows.
void Upload(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    // Growing by half again avoids a new size for every small increase: 1000 bytes reserve 1500,
    // and a later 1400 still fits. The caller keeps one capacity, in bytes, for each buffer.
    if (bytes > capacity) capacity = bytes + bytes / 2;
    // Nothing has been needed so far, so the buffer stays without storage.
    if (capacity == 0) return;
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void SetInstanceAttributes(size_t firstInstance) {
    auto offset = [&](size_t field) {
        return reinterpret_cast<const void*>(firstInstance * sizeof(MeshInstance) + field);
    };
    auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // An attribute holds at most four floats, so a matrix takes one location per column. A record
    // is eight such vectors, 128 bytes: for firstInstance 10 the model starts at byte 1280 and the
    // colour at 1392.
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(ATTR_MODEL + i, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshInstance, model) + i * sizeof(Vector4)));
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttribPointer(ATTR_NORMAL_MATRIX + i, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshInstance, normal) + i * sizeof(Vector4)));
    glVertexAttribPointer(ATTR_COLOR, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshInstance, color)));
}

// CPU rasterizers pay for every sample in fill and memory, and for the resolve in a shader
// compiled on first use.
bool IsSoftwareRasterizer(const std::string& renderer) {
    // Searched as substrings, since drivers surround the name with version details.
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace

struct GLRenderDevice::Impl {
    std::unique_ptr<GLWindow> window;  // first member: the context outlives every GL object below
    GLRenderTarget target;
    MeshProgram meshProgram;
    QuadProgram quadProgram;
    MeshBuffers meshes[PRIMITIVE_TYPE_COUNT];
    // 0 means not created yet; GL ignores 0 when deleting, which the destructor relies on.
    GLuint instanceBuffer = 0, quadVao = 0, quadVertices = 0, quadIndices = 0, atlasTexture = 0;
    size_t instanceCapacity = 0, vertexCapacity = 0, indexCapacity = 0;
    std::vector<GLuint> textures;  // by registry slot
#if defined(__EMSCRIPTEN__)
    // The browser may lose the context and every texture with it: the texels, to upload again.
    struct KeptTexels {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    // Filled by UploadTexture, emptied by ReleaseTexture and read back by RestoreContext.
    std::vector<KeptTexels> kept;  // by registry slot
#endif
    GlyphAtlas atlas;
    FrameBatcher batcher;
    int offscreenWidth = 0, offscreenHeight = 0;
    int surfaceWidth = 0, surfaceHeight = 0;  // of the framebuffer drawn into this frame
    // 0 and 1 both mean no multisampling. Init lowers it to 0 on a software rasterizer.
    int requestedSamples = 0;
    // Forces the offscreen target even for a window, so ReadPixels has a frame to read.
    bool keepFrame = false;
    std::string programCacheDir;
    // Into the window's own back buffer: no copy to show it, so no blit shader to build first.
    bool direct = false;
    std::string renderer;

    ~Impl();
    bool Init();
    void CreateMeshBuffers();
    void CreateQuadBuffers();
    void CreateAtlasTexture();
    void TargetSize(int& w, int& h) const;
    void UploadFrame();
    void Clear(const RenderFrame& frame, const Rect& view);
    void SetStage(DrawStage stage, const RenderFrame& frame, const Matrix4x4& viewProjection, const Rect& view);
    void ApplyStageState(DrawStage stage, const Rect& view);
    void Draw(const DrawBatch& batch);
};

GLRenderDevice::Impl::~Impl() {
    // Without a window there is no context to delete anything from. The body runs before the
    // members are destroyed, so otherwise the context still exists here, also after an Init that
    // stopped halfway.
    if (!window) return;
    for (auto& m : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    GLuint buffers[] = {instanceBuffer, quadVertices, quadIndices};
    glDeleteBuffers(3, buffers);
    glDeleteVertexArrays(1, &quadVao);
    glDeleteTextures(1, &atlasTexture);
    if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    glDeleteProgram(meshProgram.id);
    glDeleteProgram(quadProgram.id);
}

// Builds all GL objects for the current context, at creation and again after a context loss. False
// means a shader program or the offscreen target could not be made.
bool GLRenderDevice::Impl::Init() {
    const GLProgramCache programs(programCacheDir);
    if (!BuildMeshProgram(meshProgram, programs) || !BuildQuadProgram(quadProgram, programs)) return false;
    const GLubyte* name = glGetString(GL_RENDERER);
    renderer = name ? reinterpret_cast<const char*>(name) : "unknown renderer";
    // Must come before CreateMeshBuffers, which records this buffer in each primitive's vertex
    // array.
    glGenBuffers(1, &instanceBuffer);
    CreateMeshBuffers();
    CreateQuadBuffers();
    CreateAtlasTexture();
    if (requestedSamples > 1 && IsSoftwareRasterizer(renderer)) requestedSamples = 0;
    // Drawing directly needs a visible window, no multisampling and no wish to read frames back. A
    // window asking for 4 samples therefore goes through the target, and one asking for 0 or 1
    // does not, unless keepFrame is set.
    direct = !window->IsOffscreen() && requestedSamples <= 1 && !keepFrame;
    if (direct) return true;
    int w = 0, h = 0;
    TargetSize(w, h);
    // Made now rather than in the first Render, so that a driver that refuses it makes creation
    // fail.
    return target.Resize(w, h, requestedSamples);
}

void GLRenderDevice::Impl::CreateMeshBuffers() {
    for (int type = 0; type < PRIMITIVE_TYPE_COUNT; ++type) {
        const MeshData& data = PrimitiveMesh::Get(static_cast<PrimitiveType>(type));
        MeshBuffers& m = meshes[type];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(), GL_STATIC_DRAW);
        auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(ATTR_POSITION);
        glVertexAttribPointer(ATTR_POSITION, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(ATTR_NORMAL);
        glVertexAttribPointer(ATTR_NORMAL, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(ATTR_SMOOTH_NORMAL);
        glVertexAttribPointer(ATTR_SMOOTH_NORMAL, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, smoothNormal)));
        glGenBuffers(1, &m.indices);
        // The vertex array remembers this index binding, so Draw only has to bind the array. The
        // vertex buffer is remembered by each attribute pointer instead, which is why its pointers
        // are set before another buffer is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        // Indices are 16 bits wide, and Draw must name the same type.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)), data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // Relies on the instance attributes taking consecutive locations, from ATTR_MODEL up to
        // ATTR_COLOR.
        for (GLuint a = ATTR_MODEL; a <= ATTR_COLOR; ++a) {
            glEnableVertexAttribArray(a);
            // Divisor 1 advances the attribute once per instance; with 0 it would advance with
            // every vertex.
            glVertexAttribDivisor(a, 1);
        }
        SetInstanceAttributes(0);
    }
    // Unbound so that a later index buffer binding cannot change the last primitive's array.
    glBindVertexArray(0);
}

void GLRenderDevice::Impl::CreateQuadBuffers() {
    glGenVertexArrays(1, &quadVao);
    glBindVertexArray(quadVao);
    glGenBuffers(1, &quadVertices);
    glGenBuffers(1, &quadIndices);
    glBindBuffer(GL_ARRAY_BUFFER, quadVertices);
    // Stored in quadVao, which therefore has to be bound already.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
    auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(ATTR_POSITION);
    glVertexAttribPointer(ATTR_POSITION, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(ATTR_UV);
    glVertexAttribPointer(ATTR_UV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(ATTR_VERTEX_COLOR);
    // Normalised, so a byte of 0..255 reaches the shader as 0..1 and 255 is exactly 1. The lowest
    // byte comes first in memory on little-endian machines, which makes r the first component.
    glVertexAttribPointer(ATTR_VERTEX_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glBindVertexArray(0);
}

void GLRenderDevice::Impl::CreateAtlasTexture() {
    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Coverage reads as white with alpha, so text and plain quads share the quad shader. WebGL has no
    // texture swizzle: there the rows are widened to white RGBA on upload.
#if INK_GLES
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.Size(), atlas.Size(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
#else
    // Reserves the storage only; the glyph rows arrive through UploadFrame.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Size(), atlas.Size(), 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
    // The default minifying filter expects mip levels. The atlas has none, so without this line
    // the texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GLRenderDevice::Impl::TargetSize(int& w, int& h) const {
    if (window->IsOffscreen()) {
        w = offscreenWidth;
        h = offscreenHeight;
    } else {
        window->DrawableSize(w, h);
    }
    // A window may report a size of 0, but the target needs at least one pixel and the camera
    // divides by the screen size.
    w = w < 1 ? 1 : w;
    h = h < 1 ? 1 : h;
}

// Sends what the batcher built for this frame, so it has to follow Build and precede the first
// Draw.
void GLRenderDevice::Impl::UploadFrame() {
    int begin = 0, end = 0;
    if (atlas.TakeDirtyRows(begin, end)) {
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Uploading starts at the first changed row: with an atlas 1024 wide and begin at 10, that
        // is byte 10240. Rows outside begin..end keep their content on the GPU.
        const uint8_t* coverage = atlas.Pixels() + static_cast<size_t>(begin) * atlas.Size();
#if INK_GLES
        // Filling with 255 makes the colour white at once, so the loop writes only the alpha.
        std::vector<uint8_t> rgba(static_cast<size_t>(end - begin) * atlas.Size() * 4, 255);
        for (size_t i = 0; i < rgba.size() / 4; ++i) rgba[i * 4 + 3] = coverage[i];
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, atlas.Size(), end - begin, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
#else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, atlas.Size(), end - begin, GL_RED, GL_UNSIGNED_BYTE, coverage);
#endif
    }
    const auto& inst = batcher.Instances();
    Upload(GL_ARRAY_BUFFER, instanceBuffer, instanceCapacity, inst.data(), inst.size() * sizeof(MeshInstance));
    // Bound before the uploads because Upload binds the index buffer, and that binding belongs to
    // the current vertex array. Buffer names do not change when storage is replaced, so the
    // recorded attribute pointers stay right.
    glBindVertexArray(quadVao);
    const auto& verts = batcher.Vertices();
    const auto& idx = batcher.Indices();
    Upload(GL_ARRAY_BUFFER, quadVertices, vertexCapacity, verts.data(), verts.size() * sizeof(QuadVertex));
    Upload(GL_ELEMENT_ARRAY_BUFFER, quadIndices, indexCapacity, idx.data(), idx.size() * sizeof(uint32_t));
    glBindVertexArray(0);
}

void GLRenderDevice::Impl::Clear(const RenderFrame& frame, const Rect& view) {
    // glClear obeys the scissor and the write masks. The last frame's stages may have left depth
    // writes off, for example, and then the depth buffer would keep its old values.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const GLbitfield depthStencil = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    // True when the view leaves any part of the surface uncovered. The bars then need a clear of
    // their own, over the whole surface.
    const bool letterbox = view.x > 0.f || view.y > 0.f || view.width < static_cast<float>(surfaceWidth) ||
                           view.height < static_cast<float>(surfaceHeight);
    if (letterbox) {
        const Color& lb = frame.letterboxColor;
        glClearColor(lb.r, lb.g, lb.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | depthStencil);
    }
    // Limits the second clear to the view, as glViewport does not restrict clearing. The scissor
    // then stays on for the world stages, until the Ui stage turns it off.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(view.x), static_cast<GLint>(view.y), static_cast<GLsizei>(view.width), static_cast<GLsizei>(view.height));
    const Color& sky = frame.clearColor;
    glClearColor(sky.r, sky.g, sky.b, 1.f);
    // With bars, depth and stencil were already cleared with the whole surface, so only the colour
    // is left to do.
    glClear(GL_COLOR_BUFFER_BIT | (letterbox ? 0 : depthStencil));
}

// Prepares state, program and uniforms for a run of batches of one stage; Draw adds only what
// differs per batch.
void GLRenderDevice::Impl::SetStage(DrawStage stage, const RenderFrame& frame, const Matrix4x4& viewProjection,
                                    const Rect& view) {
    ApplyStageState(stage, view);
    if (IsMeshStage(stage)) {
        const MeshProgram& p = meshProgram;
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        // The size of the view in pixels, as outline widths are given in pixels.
        glUniform2f(p.viewportSize, view.width, view.height);
        glUniform1i(p.outline, stage == DrawStage::Outline ? 1 : 0);
        const DirectionalLight& l = frame.light;
        // The light's direction runs from the light into the scene, while the shader is given the
        // way back to it.
        Vector3 toLight = -Vec::Normalized(l.direction);
        glUniform3f(p.toLight, toLight.x, toLight.y, toLight.z);
        glUniform3f(p.lightColor, l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity);
        glUniform3f(p.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
        return;
    }
    glUseProgram(quadProgram.id);
    // The overlay is laid out in pixels of the whole surface from its bottom-left corner: on a
    // surface 800 wide, x = 0 lands at -1, 400 at 0 and 800 at 1.
    Matrix4x4 vp = stage == DrawStage::Ui
                       ? glm::ortho(0.f, static_cast<float>(surfaceWidth), 0.f, static_cast<float>(surfaceHeight), -1.f, 1.f)
                       : viewProjection;
    glUniformMatrix4fv(quadProgram.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    glUniform1i(quadProgram.texture, 0);
    // Draw binds its texture to the active unit, which must be the unit 0 the sampler was just
    // given.
    glActiveTexture(GL_TEXTURE0);
}

// Sets each state it manages for every stage instead of relying on the stage before, so a frame
// may lack any stage. A state changed for one stage has to be set here for the others too.
void GLRenderDevice::Impl::ApplyStageState(DrawStage stage, const Rect& view) {
    bool ui = stage == DrawStage::Ui;
    bool outline = stage == DrawStage::OutlineMask || stage == DrawStage::Outline;
    if (ui) {
        // The overlay covers the letterbox bars as well, not just the camera's view.
        glViewport(0, 0, surfaceWidth, surfaceHeight);
        glDisable(GL_SCISSOR_TEST);
    } else {
        glViewport(static_cast<GLint>(view.x), static_cast<GLint>(view.y), static_cast<GLsizei>(view.width),
                   static_cast<GLsizei>(view.height));
    }
    if (ui || outline) glDisable(GL_DEPTH_TEST);
    else glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Only opaque meshes write depth. Later stages that test it are hidden behind them but do not
    // hide one another, so their batches must come in drawing order.
    glDepthMask(stage == DrawStage::Opaque ? GL_TRUE : GL_FALSE);
    if (stage == DrawStage::Opaque || stage == DrawStage::OutlineMask) glDisable(GL_BLEND);
    else glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GLboolean writeColor = stage == DrawStage::OutlineMask ? GL_FALSE : GL_TRUE;
    glColorMask(writeColor, writeColor, writeColor, writeColor);
    if (outline) {
        // The mask marks the objects' own pixels; the shell then draws only around them.
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        // The mask stage writes 1 wherever an object covers a pixel; the shell then passes where
        // the value is not 1. This needs the stencil cleared each frame and the mask drawn first.
        glStencilFunc(stage == DrawStage::OutlineMask ? GL_ALWAYS : GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, stage == DrawStage::OutlineMask ? GL_REPLACE : GL_KEEP);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
    if (IsMeshStage(stage)) {
        glEnable(GL_CULL_FACE);
        // The shell's back faces alone cover it, so a translucent ring blends once.
        glCullFace(stage == DrawStage::Outline ? GL_FRONT : GL_BACK);
        // Clockwise triangles count as front faces here, so culling GL_BACK drops the
        // counter-clockwise ones.
        glFrontFace(GL_CW);
    } else {
        // Quads are drawn whichever way they face, so a sprite seen from behind does not vanish.
        glDisable(GL_CULL_FACE);
    }
}

void GLRenderDevice::Impl::Draw(const DrawBatch& b) {
    if (b.IsMesh()) {
        const MeshBuffers& m = meshes[static_cast<int>(b.mesh)];
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // Has to follow both binds above, since it changes the bound array to read from the bound
        // buffer.
        SetInstanceAttributes(b.first);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(b.count));
        return;
    }
    // A slot of -1, one beyond the list and one that was released all give 0, and the atlas is
    // then bound instead.
    GLuint texture = b.textureSlot >= 0 && static_cast<size_t>(b.textureSlot) < textures.size() ? textures[b.textureSlot] : 0;
    glBindTexture(GL_TEXTURE_2D, texture ? texture : atlasTexture);
    if (b.stage == DrawStage::Ui) {
        // A width of 0 is a real clip that hides everything; only a negative width means no clip.
        // The scissor is set for each Ui batch because the previous one may have had another clip.
        if (b.clip.width >= 0.f) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(std::floor(b.clip.x)), static_cast<GLint>(std::floor(b.clip.y)),
                      static_cast<GLsizei>(std::ceil(b.clip.width)), static_cast<GLsizei>(std::ceil(b.clip.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
    }
    glBindVertexArray(quadVao);
    // first counts indices, while GL wants a byte offset into the bound index buffer: first = 6
    // becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(b.first) * sizeof(uint32_t)));
}

GLRenderDevice::GLRenderDevice() : m(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to destroy it.
GLRenderDevice::~GLRenderDevice() = default;

std::unique_ptr<GLRenderDevice> GLRenderDevice::Create(const GLDeviceOptions& options) {
    auto window = GLWindow::Open(options);
    if (!window) return nullptr;
    std::unique_ptr<GLRenderDevice> device(new GLRenderDevice());
    Impl& m = *device->m;
    // Init makes GL calls and asks the window for its size, so the window has to be in place
    // first.
    m.window = std::move(window);
    m.offscreenWidth = options.width < 1 ? 1 : options.width;
    m.offscreenHeight = options.height < 1 ? 1 : options.height;
    m.requestedSamples = options.msaaSamples;
#if defined(__EMSCRIPTEN__)
    // A phone's browser pays for samples in fill rate it does not have; the page draws directly.
    m.requestedSamples = 0;
#endif
    m.keepFrame = options.keepFrame;
    m.programCacheDir = options.programCacheDir;
    if (!m.Init()) {
        Log::Error("GLRenderDevice: the GL context cannot build the device's shaders or framebuffer");
        // Destroys the device, and with it the GL objects built so far and then the window.
        return nullptr;
    }
    Log::Info("GLRenderDevice: " + m.renderer + " via SDL '" + m.window->Driver() + "', " +
              std::to_string(device->TargetWidth()) + "x" + std::to_string(device->TargetHeight()) +
              (m.window->IsOffscreen() ? " offscreen" : m.direct ? " window, drawn directly" : " window") + ", msaa " +
              std::to_string(device->MsaaSamples()));
    return device;
}

int GLRenderDevice::TargetWidth() const {
    int w = 0, h = 0;
    m->TargetSize(w, h);
    return w;
}

int GLRenderDevice::TargetHeight() const {
    int w = 0, h = 0;
    m->TargetSize(w, h);
    return h;
}

// An offscreen size is only noted here, and the target itself is resized by the next Render. A
// window is asked to change, and the size used is what it reports afterwards.
void GLRenderDevice::SetTargetSize(int width, int height) {
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (m->window->IsOffscreen()) {
        m->offscreenWidth = width;
        m->offscreenHeight = height;
    } else {
        m->window->SetSize(width, height);
    }
}

void GLRenderDevice::Render(const RenderFrame& frame) {
    int w = 0, h = 0;
    m->TargetSize(w, h);
    // Resized each frame to follow the window. If that fails the frame is skipped, and the batcher
    // keeps the previous frame's statistics.
    if (!m->direct && !m->target.Resize(w, h, m->requestedSamples)) return;
    m->surfaceWidth = w;
    m->surfaceHeight = h;
    // A copy, because the frame is const and its camera may carry another screen size than the
    // surface really has.
    CameraProjection camera = frame.camera;
    camera.screenSize = {static_cast<float>(w), static_cast<float>(h)};
    m->batcher.Build(frame, camera, Textures(), Fonts(), &m->atlas);
    m->UploadFrame();
    if (m->direct) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    else m->target.BindForDrawing();

    Rect pixels = camera.PixelRect();
    // Edges are rounded, not widths, so neighbouring views meet without a gap: two halves of a 541
    // pixel surface share the edge 270.5, which becomes 271 for both. Using x0 as the lower limit
    // for x1 keeps the width from going negative.
    float x0 = Mathf::Clamp(std::round(pixels.x), 0.f, static_cast<float>(w));
    float y0 = Mathf::Clamp(std::round(pixels.y), 0.f, static_cast<float>(h));
    float x1 = Mathf::Clamp(std::round(pixels.XMax()), x0, static_cast<float>(w));
    float y1 = Mathf::Clamp(std::round(pixels.YMax()), y0, static_cast<float>(h));
    Rect view(x0, y0, x1 - x0, y1 - y0);
    m->Clear(frame, view);
    Matrix4x4 viewProjection = camera.ViewProjectionMatrix(frame.cameraPose);
    const auto& batches = m->batcher.Batches();
    for (size_t i = 0; i < batches.size(); ++i) {
        // State is set only where the stage changes, so batches of one stage should stand
        // together; the first batch always sets it.
        if (i == 0 || batches[i].stage != batches[i - 1].stage) m->SetStage(batches[i].stage, frame, viewProjection, view);
        m->Draw(batches[i]);
    }
    glBindVertexArray(0);
    // The scissor would also clip framebuffer blits such as the one in Present, so it must not
    // stay on after the frame.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!m->direct) m->target.Resolve();
}

// Shows the frame last drawn by Render; an offscreen device has nothing to show.
void GLRenderDevice::Present() {
    if (m->window->IsOffscreen()) return;
    if (m->direct) {
        m->window->Swap();
        return;
    }
    int dw = 0, dh = 0;
    m->window->DrawableSize(dw, dh);
    int tw = m->target.Width(), th = m->target.Height();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m->target.ResolvedFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel. If the window changed size since Render, the picture is
    // stretched and smoothed to fill it.
    glBlitFramebuffer(0, 0, tw, th, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT, tw == dw && th == dh ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m->window->Swap();
}

const RenderStats& GLRenderDevice::Stats() const { return m->batcher.Stats(); }

bool GLRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    // A direct device has no target to read from. The output arguments are left untouched in this
    // case.
    if (m->direct) {
        Log::Error("GLRenderDevice: this window's frames are not kept once shown; open it with keepFrame to read them");
        return false;
    }
    width = m->target.Width();
    height = m->target.Height();
    if (width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m->target.ResolvedFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL returns the bottom row first; images and callers expect the top row first.
    size_t row = static_cast<size_t>(width) * 4;
    // Swaps rows from the outside in, without a second buffer: with 5 rows it swaps 0 with 4 and 1
    // with 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * row), rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    return true;
}

SDL_Window* GLRenderDevice::Window() const { return m->window->Window(); }

void GLRenderDevice::WindowSize(int& width, int& height) const { m->window->WindowSize(width, height); }

bool GLRenderDevice::IsOffscreen() const { return m->window->IsOffscreen(); }

const std::string& GLRenderDevice::VideoDriver() const { return m->window->Driver(); }

const std::string& GLRenderDevice::Renderer() const { return m->renderer; }

int GLRenderDevice::MsaaSamples() const { return m->direct ? 0 : m->target.Samples(); }

// Creates the slot's texture or replaces its content. rgba must hold width * height * 4 bytes, and
// slot must not be negative.
void GLRenderDevice::UploadTexture(int slot, int width, int height, const uint8_t* rgba) {
    if (static_cast<size_t>(slot) >= m->textures.size()) m->textures.resize(static_cast<size_t>(slot) + 1, 0);
#if defined(__EMSCRIPTEN__)
    if (static_cast<size_t>(slot) >= m->kept.size()) m->kept.resize(static_cast<size_t>(slot) + 1);
    // RestoreContext passes in the kept texels themselves. Storing them again would free the
    // memory rgba points to, which is still read below.
    if (m->kept[slot].rgba.data() != rgba)
        m->kept[slot] = {width, height, std::vector<uint8_t>(rgba, rgba + static_cast<size_t>(width) * height * 4)};
#endif
    GLuint& t = m->textures[slot];
    // A slot that has a texture keeps its name and only gets new content.
    if (!t) glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    int level = 0;
    // The given image is level 0 and the chain holds the smaller ones, so the first of them is
    // uploaded as level 1.
    for (const MipChain::Level& mip : MipChain::Build(width, height, rgba))
        glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, mip.width, mip.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, mip.rgba.data());
    // Names the last level uploaded. Without it GL expects a chain down to 1x1, and a shorter one
    // would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GLRenderDevice::ReleaseTexture(int slot) {
#if defined(__EMSCRIPTEN__)
    // Dropping the texels also keeps RestoreContext from bringing the released texture back.
    if (static_cast<size_t>(slot) < m->kept.size()) m->kept[slot] = {};
#endif
    // An unknown slot or a second release does nothing.
    if (static_cast<size_t>(slot) >= m->textures.size() || !m->textures[slot]) return;
    glDeleteTextures(1, &m->textures[slot]);
    m->textures[slot] = 0;
}

// Rebuilds everything on the GPU from what is still in memory; the new context must be current. On
// false the device has no usable programs to draw with.
bool GLRenderDevice::RestoreContext() {
    Impl& d = *m;
    // The old names died with the context: nothing to delete, only to forget. (The browser draws
    // directly, without the offscreen target.)
    d.meshProgram = {};
    d.quadProgram = {};
    for (MeshBuffers& mesh : d.meshes) mesh = {};
    d.instanceBuffer = d.quadVao = d.quadVertices = d.quadIndices = d.atlasTexture = 0;
    // The new buffers have no storage yet, so their sizes are worked out afresh by the next
    // upload.
    d.instanceCapacity = d.vertexCapacity = d.indexCapacity = 0;
    // The list keeps its length. With 0 in each slot, UploadTexture generates new names instead of
    // binding ones the new context does not know.
    std::fill(d.textures.begin(), d.textures.end(), 0u);
    if (!d.Init()) {
        Log::Error("GLRenderDevice: the restored context cannot build the device's shaders or framebuffer");
        return false;
    }
    // The glyph pixels survived in memory but the new atlas texture is blank, so the next
    // UploadFrame has to send all rows, not just the changed ones.
    d.atlas.MarkAllDirty();
#if defined(__EMSCRIPTEN__)
    // Slots without texels were never filled or have been released, and they stay without a
    // texture.
    for (size_t slot = 0; slot < d.kept.size(); ++slot)
        if (!d.kept[slot].rgba.empty())
            UploadTexture(static_cast<int>(slot), d.kept[slot].width, d.kept[slot].height, d.kept[slot].rgba.data());
#endif
    Log::Info("GLRenderDevice: the drawing context was restored");
    return true;
}

}  // namespace Ink
