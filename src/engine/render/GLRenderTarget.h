#pragma once
// The device's own framebuffer: a multisampled colour + depth/stencil pair drawn into, resolved
// into a single-sampled colour buffer that is read back and shown (internal to the render library).
#include "engine/render/GLApi.h"

namespace Ink {

class GLRenderTarget {
public:
    GLRenderTarget() = default;
    ~GLRenderTarget() { Release(); }
    GLRenderTarget(const GLRenderTarget&) = delete;
    GLRenderTarget& operator=(const GLRenderTarget&) = delete;

    /// (Re)creates the buffers; falls back to no multisampling when the samples are refused. False if
    /// not even that works.
    bool Resize(int width, int height, int samples);
    /// Binds the buffer that drawing goes to.
    void BindForDrawing() const;
    /// Copies the multisampled drawing into the resolved buffer (nothing without multisampling).
    void Resolve() const;
    /// The single-sampled framebuffer holding the last resolved frame.
    GLuint ResolvedFramebuffer() const { return m_resolveFbo; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Samples() const { return m_samples; }

private:
    bool Create(int width, int height, int samples);
    void Release();

    GLuint m_drawFbo = 0, m_drawColor = 0, m_drawDepth = 0;
    GLuint m_resolveFbo = 0, m_resolveColor = 0, m_resolveDepth = 0;
    int m_width = 0, m_height = 0, m_samples = 0;
};

}  // namespace Ink
