#include "engine/render/GLWindow.h"

#include "engine/base/Log.h"

#include "engine/render/GLApi.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__linux__) && !INK_GLES
#include <dlfcn.h>
#include <link.h>
#endif

namespace Ink {
namespace {

bool HasEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Drivers to try, in order; null means SDL's own choice (SDL_VIDEODRIVER or the display).
std::vector<const char*> Candidates(bool offscreen) {
    if (SDL_WasInit(SDL_INIT_VIDEO) || !offscreen) return {nullptr};
    const char* env = std::getenv("SDL_VIDEODRIVER");
    if (env && *env) return std::strcmp(env, "offscreen") == 0 ? std::vector<const char*>{nullptr}
                                                               : std::vector<const char*>{nullptr, "offscreen"};
    // Without a display SDL would probe X11 and Wayland first and print their complaints.
    if (HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY")) return {nullptr, "offscreen"};
    return {"offscreen"};
}

// Mesa keeps allocations reachable only from its DRI driver's globals. SDL unloads the driver
// with the last window, after which leak checkers report them; loading it again for a later
// device would also start LLVM again. Keep the driver loaded for the rest of the process.
void KeepGraphicsDriverLoaded() {
#if defined(__linux__) && !INK_GLES
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

std::unique_ptr<GLWindow> GLWindow::Open(const GLDeviceOptions& options) {
    std::string errors;
    for (const char* driver : Candidates(options.offscreen)) {
        std::string error;
        if (auto window = TryOpen(options, driver, error)) return window;
        errors += (errors.empty() ? "" : "; ") + std::string(driver ? driver : "default driver") + ": " + error;
    }
#if defined(__EMSCRIPTEN__)
    Log::Error("GLRenderDevice: no WebGL 2 context (" + errors + ")");
#else
    Log::Error("GLRenderDevice: no OpenGL 3.3 core context (" + errors +
               "). Run under 'xvfb-run -a' or with SDL_VIDEODRIVER=offscreen, with Mesa installed "
               "(libgl1-mesa-dri, libegl-mesa0); headless runs can use NullRenderDevice");
#endif
    return nullptr;
}

std::unique_ptr<GLWindow> GLWindow::TryOpen(const GLDeviceOptions& o, const char* driver, std::string& error) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        if (driver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return nullptr;
    }
    std::unique_ptr<GLWindow> w(new GLWindow());
    w->m_offscreen = o.offscreen;
    w->m_driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_GL_ResetAttributes();
#if INK_GLES
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A shown window may be drawn into directly and then needs depth and stencil; never samples.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, o.offscreen ? 0 : 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, o.offscreen ? 0 : 8);
    Uint32 flags = SDL_WINDOW_OPENGL | (o.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_ALLOW_HIGHDPI);
    if (o.resizable && !o.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    int width = o.width < 1 ? 1 : o.width, height = o.height < 1 ? 1 : o.height;
    w->m_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (w->m_window) w->m_context = SDL_GL_CreateContext(w->m_window);
    if (w->m_context && SDL_GL_MakeCurrent(w->m_window, w->m_context) == 0) {
#if INK_GLES
        const bool recent = true;  // the context attributes above ask the browser for WebGL 2 only
#else
        const bool recent = epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
#endif
        if (recent) {
#if !INK_GLES
            // In the browser the page's animation frame paces the drawing.
            SDL_GL_SetSwapInterval(o.vsync && !o.offscreen ? 1 : 0);
#endif
            KeepGraphicsDriverLoaded();
            return w;
        }
        error = "context is older than OpenGL 3.3";
    } else {
        error = SDL_GetError();
    }
    w.reset();
    if (driver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return nullptr;
}

GLWindow::~GLWindow() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GLWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(m_window, &width, &height); }

void GLWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(m_window, &width, &height); }

void GLWindow::SetSize(int width, int height) { SDL_SetWindowSize(m_window, width, height); }

void GLWindow::Swap() { SDL_GL_SwapWindow(m_window); }

}  // namespace Ink
