#pragma once
// SDL window plus GL 3.3 core context, with the fallback between display and offscreen drivers
// (internal to the render library).
#include "engine/render/GLRenderDevice.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace Ink {

class GLWindow {
public:
    /// Null, with one log line naming the remedy, when no driver gives a GL 3.3 core context.
    static std::unique_ptr<GLWindow> Open(const GLDeviceOptions& options);
    ~GLWindow();
    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;

    SDL_Window* Window() const { return m_window; }
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    void SetSize(int width, int height);
    void Swap();
    bool IsOffscreen() const { return m_offscreen; }
    const std::string& Driver() const { return m_driver; }

private:
    GLWindow() = default;
    // driver: SDL video driver to force, or null for SDL's own choice.
    static std::unique_ptr<GLWindow> TryOpen(const GLDeviceOptions& options, const char* driver, std::string& error);

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool m_offscreen = false;
    std::string m_driver;
};

}  // namespace Ink
