#pragma once
// A device that draws nothing: it batches the frame like the GL device (same stats and draw-call
// counts) and keeps a copy of the last frame for tests to inspect. For headless runs and CI.
#include "engine/render/FrameBatcher.h"
#include "engine/render/RenderDevice.h"

namespace Ink {

class NullRenderDevice final : public RenderDevice {
public:
    explicit NullRenderDevice(int width = 540, int height = 960);

    int TargetWidth() const override { return m_width; }
    int TargetHeight() const override { return m_height; }
    void SetTargetSize(int width, int height) override;
    void Render(const RenderFrame& frame) override;
    void Present() override { ++m_presentCount; }
    const RenderStats& Stats() const override { return m_batcher.Stats(); }
    /// A target-sized image of the last frame's clear and letterbox colours (nothing is rasterised).
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    /// The last frame as passed to Render, with the camera's screenSize set to the target.
    const RenderFrame& LastFrame() const { return m_lastFrame; }
    /// The batches the GL device would submit for the last frame.
    const FrameBatcher& Batcher() const { return m_batcher; }
    int RenderCount() const { return m_renderCount; }
    int PresentCount() const { return m_presentCount; }
    int TextureCount() const { return Textures().LiveCount(); }

protected:
    void UploadTexture(int, int, int, const uint8_t*) override {}
    void ReleaseTexture(int) override {}

private:
    int m_width, m_height;
    RenderFrame m_lastFrame;
    FrameBatcher m_batcher;
    int m_renderCount = 0, m_presentCount = 0;
};

}  // namespace Ink
