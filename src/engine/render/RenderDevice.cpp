/*
 * Covers the parts of drawing that do not depend on a backend: texture bookkeeping, PNG input and
 * output, and text measuring. Creating a texture takes a slot from the registry and then passes it
 * to the backend's UploadTexture; destroying one goes through ReleaseTexture and then gives the
 * slot back. Screenshot pulls the frame out of the backend through ReadPixels.
 */
#include "engine/render/RenderDevice.h"

#include "engine/base/Check.h"
#include "engine/base/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <climits>

namespace Ink {

RenderDevice::RenderDevice() = default;
RenderDevice::~RenderDevice() = default;

TextureHandle RenderDevice::CreateTexture(int width, int height, const uint8_t* rgba) {
    INK_CHECK_OR_RETURN(width > 0 && height > 0 && rgba, "RenderDevice::CreateTexture: pass a positive size and texels", {});
    // Keeps width * height * 4, the byte count of the texels, within int; dividing keeps the test
    // itself from overflowing. At height 1024 the widest accepted texture is 524287.
    if (width > INT_MAX / 4 / height) return {};
    TextureHandle handle = m_textures.Add(width, height);
    UploadTexture(m_textures.SlotOf(handle), width, height, rgba);
    return handle;
}

TextureHandle RenderDevice::LoadTexture(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb expand grey or RGB images to the RGBA8 that CreateTexture
    // expects.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("RenderDevice: cannot load image '" + path + "': " + stbi_failure_reason());
        return {};
    }
    TextureHandle handle = CreateTexture(w, h, pixels);
    stbi_image_free(pixels);
    return handle;
}

void RenderDevice::DestroyTexture(TextureHandle texture) {
    int slot = m_textures.SlotOf(texture);
    if (slot < 0) return;
    // The backend lets go of the slot while it is still taken; after Remove, the next Add may hand
    // the same number to another texture.
    ReleaseTexture(slot);
    m_textures.Remove(texture);
}

Vector2 RenderDevice::TextureSize(TextureHandle texture) const {
    int w = 0, h = 0;
    m_textures.Size(texture, w, h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

TextMetrics RenderDevice::MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    return m_measureLayout.Measure(m_fonts, utf8, style, wrapWidth);
}

bool RenderDevice::Screenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h) || w <= 0 || h <= 0) {
        Log::Error("RenderDevice: no frame to write to '" + path + "'");
        return false;
    }
    // A frame's alpha is a blending by-product, not transparency: write it opaque.
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
        rgb[i * 3] = rgba[i * 4];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    if (!stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3)) {
        Log::Error("RenderDevice: cannot write PNG '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace Ink
