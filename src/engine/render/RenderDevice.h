#pragma once
// The drawing device: takes a RenderFrame and draws it into a target of pixels. Backends: the GL
// device (window or offscreen) and the null device (headless runs and tests). Main thread only.
#include "engine/render/FontSet.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderStats.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureRegistry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ink {

class RenderDevice {
public:
    RenderDevice();
    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    /// Size of the target in pixels (the window's drawable size for a window).
    virtual int TargetWidth() const = 0;
    virtual int TargetHeight() const = 0;
    /// Resizes the target (and the window, if any); sizes below 1 are raised to 1.
    virtual void SetTargetSize(int width, int height) = 0;

    /// Draws the frame into the target. The camera's screenSize is replaced by the target size.
    virtual void Render(const RenderFrame& frame) = 0;
    /// Shows the last rendered frame (swaps the window); nothing for offscreen and null targets.
    virtual void Present() = 0;
    /// Counts of the last Render.
    virtual const RenderStats& Stats() const = 0;

    /// The last rendered frame as RGBA8, top row first; false when the device cannot read back.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    /// Writes the last rendered frame as an upright, opaque PNG. False (and one log line) on failure.
    bool Screenshot(const std::string& path);

    /// Makes a texture from RGBA8 texels, top row first (as in an image file). Copied; caller keeps pixels.
    TextureHandle CreateTexture(int width, int height, const uint8_t* rgba);
    /// Loads a PNG file; none, with one log line, when it cannot.
    TextureHandle LoadTexture(const std::string& path);
    /// Frees the texture; a stale or none handle is ignored.
    void DestroyTexture(TextureHandle texture);
    bool IsValid(TextureHandle texture) const { return m_textures.IsValid(texture); }
    /// Size in texels; (0, 0) for a stale or none handle.
    Vector2 TextureSize(TextureHandle texture) const;

    /// The faces used for text; add fallbacks here.
    FontSet& Fonts() { return m_fonts; }
    /// Size of the text as it would draw, lines broken at wrapWidth pixels (<= 0: only at line feeds).
    TextMetrics MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth = 0.f);

protected:
    /// Backend side of texture creation and release; the slot is the registry's.
    virtual void UploadTexture(int slot, int width, int height, const uint8_t* rgba) = 0;
    virtual void ReleaseTexture(int slot) = 0;
    const TextureRegistry& Textures() const { return m_textures; }

private:
    TextureRegistry m_textures;
    FontSet m_fonts;
    TextLayout m_measureLayout;
};

}  // namespace Ink
