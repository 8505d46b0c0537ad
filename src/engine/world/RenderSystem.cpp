/*
 * Collects the enabled renderers into one flat frame of meshes, outlines, lines and sprites, then
 * lets the overlay providers add to it and passes it to the device. Components add and remove
 * themselves through Register and Unregister, and the lists hold plain pointers, so a component
 * must leave before it is freed unless OnReset empties the lists. On each render the live virtual
 * camera first moves the main camera, because the frame copies the camera's pose. The device is
 * never null, since a null device stands in when none is given.
 */
#include "engine/world/RenderSystem.h"

#include "engine/core/Scene.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/resources/Resources.h"
#include "engine/world/Camera.h"
#include "engine/world/Renderers.h"
#include "engine/world/VirtualCamera.h"

namespace Ink {

namespace {
template <class T>
void RemoveFrom(std::vector<T*>& v, T* item) {
    // Keeps the order of the remaining items; an item that is not in the list is ignored.
    v.erase(std::remove(v.begin(), v.end(), item), v.end());
}
template <class T>
void AddTo(std::vector<T*>& v, T* item) {
    // Adding an item twice has no effect, so a single removal is enough.
    if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
}
}  // namespace

RenderSystem& RenderSystem::Get() {
    static RenderSystem* system = [] {
        auto* s = new RenderSystem();
        Engine::AddSystem(s);
        return s;
    }();
    return *system;
}

RenderSystem::RenderSystem() : m_device(std::make_unique<NullRenderDevice>()) {}

void RenderSystem::SetDevice(std::unique_ptr<RenderDevice> device) {
    // The cached handles came from the old device and mean nothing to the next one; sprites load
    // again on demand.
    m_textures.clear();
    m_device = device ? std::move(device) : std::make_unique<NullRenderDevice>();
}

int RenderSystem::AddOverlay(int sortKey, OverlayProvider provider) {
    int token = m_nextToken++;
    m_overlays.push_back({token, sortKey, std::move(provider)});
    // Stable, so providers with equal keys run in the order they were added: keys 10, 0, 10 run as
    // second, first, third.
    std::stable_sort(m_overlays.begin(), m_overlays.end(), [](auto& a, auto& b) { return a.sortKey < b.sortKey; });
    return token;
}

void RenderSystem::RemoveOverlay(int token) {
    m_overlays.erase(std::remove_if(m_overlays.begin(), m_overlays.end(), [token](auto& o) { return o.token == token; }),
                     m_overlays.end());
}

TextureHandle RenderSystem::Texture(const std::string& assetPath) {
    // A sprite without a path is not an error: it gets no texture and no warning.
    if (assetPath.empty()) return {};
    if (auto it = m_textures.find(assetPath); it != m_textures.end()) return it->second;
    // "Sprites/Archer" becomes the asset root followed by "/Sprites/Archer.png".
    std::string file = Resources::Root() + "/" + assetPath + ".png";
    TextureHandle h = std::filesystem::exists(file) ? m_device->LoadTexture(file) : TextureHandle{};
    if (h.IsNone()) Log::Warning("Sprite '" + assetPath + "' not found (looked for " + file + ")");
    m_textures[assetPath] = h;  // remembered either way, so a missing sprite is reported once
    return h;
}

void RenderSystem::Register(Renderer* r) { AddTo(m_renderers, r); }
void RenderSystem::Unregister(Renderer* r) { RemoveFrom(m_renderers, r); }
void RenderSystem::Register(Camera* c) { AddTo(m_cameras, c); }
void RenderSystem::Unregister(Camera* c) { RemoveFrom(m_cameras, c); }
void RenderSystem::Register(VirtualCamera* v) { AddTo(m_virtualCameras, v); }
void RenderSystem::Unregister(VirtualCamera* v) { RemoveFrom(m_virtualCameras, v); }

void RenderSystem::ApplyVirtualCamera() {
    Camera* cam = Camera::main();
    VirtualCamera* live = VirtualCamera::Live();
    // Without a main camera or a live virtual camera, the main camera keeps the pose and field of
    // view it has.
    if (!cam || !live) return;
    Vector3 p;
    Quaternion q;
    live->ShotPose(p, q);
    cam->transform()->SetPositionAndRotation(p, q);
    cam->m_fieldOfView = live->m_fieldOfView;
}

void RenderSystem::BuildFrame(RenderFrame& frame) {
    frame.Clear();
    // With no main camera, the frame keeps the camera values that Clear leaves.
    if (Camera* cam = Camera::main()) {
        frame.camera = cam->Projection();
        frame.cameraPose = cam->Pose();
        frame.clearColor = cam->m_backgroundColor;
    }
    for (Renderer* r : m_renderers) {
        if (!r->IsActiveAndEnabled()) continue;
        // Taken from the material, not m_color, so colour changes made at run time show. The
        // material must exist by now; Awake creates it.
        const Color color = r->material()->color;
        if (auto* mesh = dynamic_cast<MeshRenderer*>(r)) {
            const Matrix4x4& model = mesh->transform()->localToWorldMatrix();
            frame.meshes.push_back({mesh->m_mesh, model, color, mesh->m_lit});
            if (auto* outline = mesh->gameObject()->GetComponent<Outline>(); outline && outline->IsActiveAndEnabled())
                frame.outlines.push_back({mesh->m_mesh, model, outline->m_outlineColor, outline->m_outlineWidth});
        } else if (auto* line = dynamic_cast<LineRenderer*>(r)) {
            // A line needs two points; skipping here also keeps stray points out of the shared
            // array.
            if (line->m_positions.size() < 2) continue;
            // All lines share linePoints and note where theirs start: lines of 3 and 4 points get
            // first 0, count 3 and first 3, count 4.
            auto first = static_cast<uint32_t>(frame.linePoints.size());
            for (const Vector3& p : line->m_positions)
                frame.linePoints.push_back(line->m_useWorldSpace ? p : line->transform()->TransformPoint(p));
            frame.lines.push_back({first, static_cast<uint32_t>(line->m_positions.size()), line->m_startWidth,
                                   line->m_startColor * color, line->m_endColor * color});
        } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) {
            SpriteDraw d;
            d.texture = Texture(sprite->m_sprite);
            d.model = sprite->transform()->localToWorldMatrix();
            d.size = sprite->m_size;
            d.tint = color;
            d.sortOrder = sprite->m_sortingOrder;
            // Starts at the right edge with a width of -1, so u runs from 1 down to 0 and the
            // image is mirrored.
            if (sprite->m_flipX) d.uv = Rect(1.f, 0.f, -1.f, 1.f);
            frame.sprites.push_back(d);
        }
    }
    for (auto& o : m_overlays) o.provider(frame);
}

void RenderSystem::OnRender() {
    // Comes before the drawing check, so the main camera follows the virtual one even in runs that
    // draw nothing.
    ApplyVirtualCamera();
    if (!m_drawing) return;
    // A held frame is never shown, so it is not drawn either: on a software rasteriser drawing
    // the half-loaded world costs as much as a shown frame.
    if (m_hasWindow && m_bootHold && SceneManager::HasPendingOperations() && m_heldFrames < BOOT_HOLD_FRAMES) {
        // The count caps the wait: after 60 held frames drawing starts even if a load is still
        // queued.
        ++m_heldFrames;
        return;
    }
    BuildFrame(m_frame);
    m_device->Render(m_frame);
    if (!m_hasWindow) return;
    // The first frame shown ends the hold, so later scene loads do not freeze the window.
    m_bootHold = false;
    m_device->Present();
    ++m_presented;
}

void RenderSystem::OnReset() {
    // Device, textures, overlays and the window and drawing flags outlive a reset.
    m_renderers.clear();
    m_cameras.clear();
    m_virtualCameras.clear();
    m_bootHold = false;
    m_heldFrames = 0;
    m_presented = 0;
}

}  // namespace Ink
