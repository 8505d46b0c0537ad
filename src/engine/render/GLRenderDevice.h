#pragma once
// The OpenGL 3.3 core device: an SDL window (portrait by default) or an offscreen target, drawn
// through a multisampled framebuffer that Present() shows and ReadPixels()/Screenshot() read.
// A window without multisampling is drawn straight into, unless its frames must stay readable.
#include "engine/render/RenderDevice.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace Ink {

struct GLDeviceOptions {
    int width = 540;      // pixels
    int height = 960;
    std::string title = "Ink Convoy";
    bool offscreen = false;  // nothing shown: a hidden window, else SDL's offscreen driver
    bool resizable = true;
    bool vsync = true;
    int msaaSamples = 4;     // 0 or 1: none; a software rasterizer gets none whatever is asked
    bool keepFrame = false;  // a window's last frame stays readable after Present (screenshots)
    std::string programCacheDir;  // linked shaders kept here between runs; empty: none kept
};

class GLRenderDevice final : public RenderDevice {
public:
    /// Opens the window or offscreen target with a GL 3.3 core context. Null, with one log line that
    /// names the remedy, when no context can be made. Offscreen tries the current display (hidden
    /// window) and then SDL's offscreen driver.
    static std::unique_ptr<GLRenderDevice> Create(const GLDeviceOptions& options = {});
    ~GLRenderDevice() override;

    int TargetWidth() const override;
    int TargetHeight() const override;
    void SetTargetSize(int width, int height) override;
    void Render(const RenderFrame& frame) override;
    void Present() override;
    const RenderStats& Stats() const override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    /// The SDL window, owned by the device (for the event pump and window size); valid while it lives.
    SDL_Window* Window() const;
    /// Size of the window in screen units (may differ from the drawable size on high-density screens).
    void WindowSize(int& width, int& height) const;
    bool IsOffscreen() const;
    /// SDL video driver in use ("x11", "wayland", "offscreen", ...).
    const std::string& VideoDriver() const;
    /// GL_RENDERER of the context (e.g. "llvmpipe ...").
    const std::string& Renderer() const;
    /// Multisample count actually in use (0 when unsupported or off).
    int MsaaSamples() const;
    /// After a lost context came back (a browser may drop WebGL at any time): every GL object is
    /// made again and the textures uploaded again from the copies kept for this. False when the
    /// context cannot build them; the device then draws nothing until a later call succeeds.
    bool RestoreContext();

protected:
    void UploadTexture(int slot, int width, int height, const uint8_t* rgba) override;
    void ReleaseTexture(int slot) override;

private:
    struct Impl;
    GLRenderDevice();
    std::unique_ptr<Impl> m;
};

}  // namespace Ink
