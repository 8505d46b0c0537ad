/*
 * Allocates renderbuffer-backed framebuffers and keeps them matched to a requested size. Resize
 * keeps the current set or has Create build a new one, which releases the old set first, so its
 * contents are lost. A frame then runs BindForDrawing, the draw calls, Resolve, and with
 * multisampling only that last step brings the drawing into the resolved framebuffer. The GL
 * context must be current for all of this, including the Release in the destructor.
 */
#include "engine/render/GLRenderTarget.h"

#include "engine/base/Log.h"

namespace Ink {
namespace {

GLuint Renderbuffer(GLenum format, int width, int height, int samples) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return rb;
}

GLuint Framebuffer(GLuint color, GLuint depth) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    return fbo;
}

}  // namespace

bool GLRenderTarget::Resize(int width, int height, int samples) {
    // The sample count is left out of the test: after a fallback m_samples is 0, and comparing it
    // with the request would rebuild the buffers on every call.
    if (width == m_width && height == m_height && m_resolveFbo) return true;
    if (Create(width, height, samples)) return true;
    if (samples > 1 && Create(width, height, 0)) {
        Log::Warning("GLRenderTarget: multisampling refused, drawing without it");
        return true;
    }
    Log::Error("GLRenderTarget: cannot create a framebuffer of " + std::to_string(width) + "x" + std::to_string(height));
    return false;
}

bool GLRenderTarget::Create(int width, int height, int samples) {
    Release();
    m_width = width;
    m_height = height;
    // A request for 1 sample is stored as 0, so a nonzero m_samples also means that the separate
    // drawing buffers exist.
    m_samples = samples > 1 ? samples : 0;
    // Without multisampling the resolved buffer is drawn into directly and needs the depth buffer.
    m_resolveColor = Renderbuffer(GL_RGBA8, width, height, 0);
    if (!m_samples) m_resolveDepth = Renderbuffer(GL_DEPTH24_STENCIL8, width, height, 0);
    m_resolveFbo = Framebuffer(m_resolveColor, m_resolveDepth);
    // Framebuffer() leaves its new object bound, so the status read here is that object's.
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (m_samples) {
        m_drawColor = Renderbuffer(GL_RGBA8, width, height, m_samples);
        m_drawDepth = Renderbuffer(GL_DEPTH24_STENCIL8, width, height, m_samples);
        m_drawFbo = Framebuffer(m_drawColor, m_drawDepth);
        ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) Release();
    return ok;
}

void GLRenderTarget::Release() {
    // GL ignores the name 0 when deleting, so this also works on a half-built set or an empty one.
    GLuint fbos[] = {m_drawFbo, m_resolveFbo};
    GLuint rbs[] = {m_drawColor, m_drawDepth, m_resolveColor, m_resolveDepth};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(4, rbs);
    m_drawFbo = m_drawColor = m_drawDepth = m_resolveFbo = m_resolveColor = m_resolveDepth = 0;
    m_width = m_height = m_samples = 0;
}

void GLRenderTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_samples ? m_drawFbo : m_resolveFbo);
}

void GLRenderTarget::Resolve() const {
    if (!m_samples) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFbo);
    // Source and destination rectangles must match in size when samples are resolved; Create gives
    // both buffers the same size and colour format. Framebuffer 0 is bound afterwards, so more
    // drawing needs BindForDrawing again.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace Ink
