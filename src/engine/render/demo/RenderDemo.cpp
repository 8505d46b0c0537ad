// Draws a small stage offscreen and writes it as a PNG: ground, primitives, an outlined cube, a
// stroke, a sprite and an overlay panel with text and a half-filled bar.
// Usage: ink_render_demo [out.png] [--window]
#include "engine/base/Log.h"
#include "engine/render/GLRenderDevice.h"

#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace Ink;

namespace {

// Vertices are scaled first, then rotated, then moved, because glm applies the rightmost factor
// first. In another order the position itself would be scaled or turned.
Matrix4x4 Trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    return glm::translate(Matrix4x4(1.f), position) * glm::mat4_cast(rotation) * glm::scale(Matrix4x4(1.f), scale);
}

TextureHandle MakeBadge(RenderDevice& device) {
    const int size = 64;
    std::vector<uint8_t> texels(size * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Texel indices run from 0 to 63, so 31.5 is their midpoint and the badge comes out
            // symmetric: x = 0 gives -31.5 and x = 63 gives 31.5.
            float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
            // A disc of radius 30: at x = 0, y = 32 the sum is 992.5, above 900, so that texel
            // ends up transparent.
            bool inside = dx * dx + dy * dy < 30.f * 30.f;
            // Summing the absolute offsets gives a diamond. Its points lie 18 texels from the
            // centre, inside the disc, so all of it is opaque.
            bool star = std::abs(dx) + std::abs(dy) < 18.f;
            // Rows follow one another with four bytes per texel: x = 1, y = 1 starts at byte (64 +
            // 1) * 4 = 260.
            uint8_t* t = &texels[(y * size + x) * 4];
            t[0] = star ? 255 : 40;
            t[1] = star ? 220 : 60;
            t[2] = star ? 40 : 160;
            t[3] = inside ? 255 : 0;
        }
    }
    return device.CreateTexture(size, size, texels.data());
}

void BuildStage(RenderFrame& f, TextureHandle badge) {
    f.camera.fieldOfView = 50.f;
    f.cameraPose.position = {0.f, 7.f, -10.f};
    // Target minus eye gives the view direction, (0, 0, 1.5) - (0, 7, -10) = (0, -7, 11.5),
    // forward and down. The position has to be set before this line reads it.
    f.cameraPose.rotation = Quat::LookRotation(Vector3(0.f, 0.f, 1.5f) - f.cameraPose.position);

    f.meshes.push_back({PrimitiveType::Plane, Trs({0, 0, 2}, Quat::Identity(), {1.2f, 1, 1.6f}), {0.55f, 0.72f, 0.45f, 1}, true});
    f.meshes.push_back({PrimitiveType::Cube, Trs({-2.5f, 0.5f, 0}, Quat::Euler(0, 30, 0), Vec::One()), {0.9f, 0.2f, 0.2f, 1}, true});
    f.meshes.push_back({PrimitiveType::Cube, Trs({2.5f, 0.75f, 1}, Quat::Euler(0, -20, 0), Vector3(1.5f)), {0.2f, 0.4f, 0.9f, 1}, true});
    f.meshes.push_back({PrimitiveType::Sphere, Trs({0, 0.75f, 3}, Quat::Identity(), Vector3(1.5f)), {0.95f, 0.8f, 0.1f, 1}, true});
    f.meshes.push_back({PrimitiveType::Sphere, Trs({-1.2f, 0.4f, -2}, Quat::Identity(), Vector3(0.8f)), {0.6f, 0.25f, 0.8f, 1}, true});
    f.meshes.push_back({PrimitiveType::Cylinder, Trs({-3, 1, 5}, Quat::Identity(), {1, 1, 1}), {0.3f, 0.8f, 0.8f, 1}, true});
    f.meshes.push_back({PrimitiveType::Capsule, Trs({3.2f, 1, 5}, Quat::Identity(), {1, 1, 1}), {0.95f, 0.55f, 0.75f, 1}, true});
    // One matrix serves both the mesh and its outline, so moving the cube cannot leave the outline
    // behind.
    Matrix4x4 outlined = Trs({0.6f, 0.5f, -0.6f}, Quat::Euler(0, 15, 0), Vec::One());
    f.meshes.push_back({PrimitiveType::Cube, outlined, {1.f, 0.6f, 0.15f, 1}, true});
    f.outlines.push_back({PrimitiveType::Cube, outlined, {0.1f, 0.1f, 0.1f, 1}, 4.f});
    f.meshes.push_back({PrimitiveType::Cube, Trs({-2.5f, 0.8f, 3.5f}, Quat::Identity(), {1, 1.6f, 1}), {1, 1, 1, 0.5f}, true});

    // The points lie at y = 0.05, just above the ground placed at y = 0, so the two do not
    // coincide.
    Vector3 stroke[] = {{-3.5f, 0.05f, -3}, {-2, 0.05f, -3.6f}, {-0.5f, 0.05f, -3.2f}, {1, 0.05f, -3.8f}, {2.8f, 0.05f, -3.3f}};
    f.AddLine(stroke, 0.25f, {0.1f, 0.1f, 0.6f, 1}, {0.9f, 0.1f, 0.5f, 1});

    SpriteDraw sprite;
    sprite.texture = badge;
    sprite.model = Trs({0.f, 2.8f, 3.f}, Quat::Identity(), Vector3(1.2f));
    f.sprites.push_back(sprite);
}

void BuildOverlay(RenderFrame& f, float width, float height) {
    f.AddUiQuad({20, height - 150, width - 40, 130}, {0.1f, 0.12f, 0.2f, 0.8f});
    TextStyle title;
    title.size = 34;
    title.bold = true;
    title.align = TextAlign::UpperCenter;
    f.AddText({30, height - 150, width - 60, 120}, "Ink Convoy", title, Color::White());
    TextStyle body;
    body.size = 18;
    body.align = TextAlign::LowerLeft;
    // This string carries inline tags, so rich text is switched on for its style alone.
    body.richText = true;
    f.AddText({36, height - 140, width - 72, 70},
              "Draw your crew's road, then press <b>Drive</b>. <color=#ffcc33>Ink</color> runs out: use it well.", body,
              {0.9f, 0.9f, 0.95f, 1});
    float fill = 0.5f;
    Rect bar{40, 40, width - 80, 28};
    f.AddUiQuad(bar, {0.15f, 0.15f, 0.15f, 0.85f});
    // The fill is inset by 3 on each side, hence 6 off the width before scaling: a bar 720 wide
    // gets a fill of (720 - 6) * 0.5 = 357.
    f.AddUiQuad({bar.x + 3, bar.y + 3, (bar.width - 6) * fill, bar.height - 6}, {0.2f, 0.75f, 1.f, 1});
    TextStyle label;
    label.size = 16;
    label.align = TextAlign::MiddleCenter;
    f.AddText(bar, "INK 50%", label, Color::White());
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "render_demo.png";
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        // Any other argument is taken as the output path; when several are given, the last one
        // wins.
        if (std::strcmp(argv[i], "--window") == 0) window = true;
        else out = argv[i];
    }
    GLDeviceOptions options;
    options.offscreen = !window;
    auto device = GLRenderDevice::Create(options);
    if (!device) return 1;
    TextureHandle badge = MakeBadge(*device);
    RenderFrame frame;
    BuildStage(frame, badge);
    BuildOverlay(frame, static_cast<float>(device->TargetWidth()), static_cast<float>(device->TargetHeight()));
    device->Render(frame);
    // The counts are read after the first render and before the window loop draws again.
    const RenderStats& s = device->Stats();
    Log::Info("ink_render_demo: " + std::to_string(s.drawCalls) + " draw calls, " + std::to_string(s.triangles) +
              " triangles, " + std::to_string(s.glyphs) + " glyphs");
    if (window) {
        // 120 passes with a 16 ms pause keep the window up for at least 1.92 seconds, redrawing
        // the same frame.
        for (int i = 0; i < 120; ++i) {
            device->Render(frame);
            device->Present();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    if (!device->Screenshot(out)) return 1;
    Log::Info("ink_render_demo: wrote " + out);
    return 0;
}
