/*
 * Runs the batching side of rendering without a GPU and makes up an image from two colours. Render
 * copies the frame, batches that copy and counts the call; ReadPixels later paints from the same
 * copy. A new target size reaches the stored camera with the next Render.
 */
#include "engine/render/NullRenderDevice.h"

namespace Ink {

NullRenderDevice::NullRenderDevice(int width, int height) : m_width(width < 1 ? 1 : width), m_height(height < 1 ? 1 : height) {
    // Gives ReadPixels a screen size to work with even before the first Render.
    m_lastFrame.camera.screenSize = {static_cast<float>(m_width), static_cast<float>(m_height)};
}

void NullRenderDevice::SetTargetSize(int width, int height) {
    m_width = width < 1 ? 1 : width;
    m_height = height < 1 ? 1 : height;
}

void NullRenderDevice::Render(const RenderFrame& frame) {
    // Member-wise assignment reuses each list's capacity, so a steady frame allocates nothing.
    m_lastFrame = frame;
    m_lastFrame.camera.screenSize = {static_cast<float>(m_width), static_cast<float>(m_height)};
    m_batcher.Build(m_lastFrame, m_lastFrame.camera, Textures(), Fonts(), nullptr);
    ++m_renderCount;
}

bool NullRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    width = m_width;
    height = m_height;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    Rect view = m_lastFrame.camera.PixelRect();
    uint32_t inside = FrameBatcher::PackColor(m_lastFrame.clearColor.WithAlpha(1.f));
    uint32_t outside = FrameBatcher::PackColor(m_lastFrame.letterboxColor.WithAlpha(1.f));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are top first; the viewport is measured from the bottom.
            Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(height - 1 - y) + 0.5f);
            uint32_t c = view.Contains(p) ? inside : outside;
            uint8_t* px = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // The lowest byte is written first, which gives the same channel order whatever the
            // machine's byte order.
            for (int k = 0; k < 4; ++k) px[k] = static_cast<uint8_t>(c >> (8 * k));
        }
    }
    return true;
}

}  // namespace Ink
