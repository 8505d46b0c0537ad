#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderFrame.h"

namespace Ink {

class Camera;
class Renderer;
class VirtualCamera;

/// Turns the scene's renderers into a RenderFrame each frame and hands it to the device (the
/// null device until a window or offscreen device is set). Overlay providers (the UI) append
/// their elements after the world.
class RenderSystem : public EngineSystem {
public:
    static RenderSystem& Get();

    /// Replaces the device; the previous one (and its textures) is released.
    void SetDevice(std::unique_ptr<RenderDevice> device);
    RenderDevice& Device() { return *m_device; }
    bool HasWindow() const { return m_hasWindow; }
    /// Off: OnRender draws nothing (headless runs that never look at a frame).
    void SetDrawing(bool drawing) { m_drawing = drawing; }
    void SetHasWindow(bool window) { m_hasWindow = window; }
    /// Start-up: frames are neither drawn nor shown in the window while a scene load is still queued
    /// (at most BOOT_HOLD_FRAMES of them), so the first frame a player sees holds the world.
    void HoldFirstPresentUntilLoaded() { m_bootHold = true; }
    static constexpr int BOOT_HOLD_FRAMES = 60;
    /// Frames shown in the window so far.
    int64_t PresentedFrames() const { return m_presented; }
    /// Screen size in pixels: the device target.
    int ScreenWidth() const { return m_device->TargetWidth(); }
    int ScreenHeight() const { return m_device->TargetHeight(); }

    using OverlayProvider = std::function<void(RenderFrame&)>;
    /// Adds a provider called in order of its sort key; returns a token for RemoveOverlay.
    int AddOverlay(int sortKey, OverlayProvider provider);
    void RemoveOverlay(int token);

    /// Texture of a PNG under the asset folder ("Sprites/Name"), loaded once; none when missing.
    TextureHandle Texture(const std::string& assetPath);

    void OnRender() override;
    void OnReset() override;

    void Register(Renderer* r);
    void Unregister(Renderer* r);
    void Register(Camera* c);
    void Unregister(Camera* c);
    void Register(VirtualCamera* v);
    void Unregister(VirtualCamera* v);
    const std::vector<Camera*>& Cameras() const { return m_cameras; }
    const std::vector<VirtualCamera*>& VirtualCameras() const { return m_virtualCameras; }

    /// The frame last handed to the device.
    const RenderFrame& LastFrame() const { return m_frame; }
    /// Builds the frame without drawing it (tests, screenshots).
    void BuildFrame(RenderFrame& frame);

private:
    RenderSystem();
    void ApplyVirtualCamera();

    std::unique_ptr<RenderDevice> m_device;
    bool m_hasWindow = false;
    bool m_drawing = true;
    bool m_bootHold = false;
    int m_heldFrames = 0;
    int64_t m_presented = 0;
    RenderFrame m_frame;
    std::vector<Renderer*> m_renderers;
    std::vector<Camera*> m_cameras;
    std::vector<VirtualCamera*> m_virtualCameras;
    struct Overlay { int token; int sortKey; OverlayProvider provider; };
    std::vector<Overlay> m_overlays;
    int m_nextToken = 1;
    std::map<std::string, TextureHandle> m_textures;
};

}  // namespace Ink
