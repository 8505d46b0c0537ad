/*
 * Renders frames on a device that needs no window and checks what it recorded: statistics,
 * batches, texture handles and a screenshot. A test fills a RenderFrame, passes it to Render, then
 * reads Stats, LastFrame or Batcher, which describe the frame just rendered. Texture handles are
 * made by the device first and carried inside the frame's draws. The busy scene comes from
 * RenderTestScenes.h, so its loop counts fix the numbers expected here.
 */
#include "AllocationCounter.h"
#include "RenderTestScenes.h"
#include "engine/base/Log.h"
#include "engine/render/NullRenderDevice.h"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdio>
#include <filesystem>

namespace Ink {
namespace {

using RenderTest::Trs;

TEST(NullRenderDevice, RecordsTheFrameAndCountsDraws) {
    NullRenderDevice device(320, 480);
    RenderFrame f;
    f.camera.screenSize = {1, 1};  // replaced by the target's size
    f.meshes.push_back({PrimitiveType::Cube, Trs({0, 0, 5}), Color::Red(), true});
    f.meshes.push_back({PrimitiveType::Sphere, Trs({1, 0, 5}), Color::Green(), true});
    f.meshes.push_back({PrimitiveType::Cube, Trs({0, 0, 5}, Quat::Identity(), {1, 0, 1}), Color::Red(), true});  // flat: nothing
    f.meshes.push_back({PrimitiveType::Cube, Trs({2, 0, 5}), Color::Clear(), true});  // invisible
    f.outlines.push_back({PrimitiveType::Cube, Trs({0, 0, 5}), Color::Black(), 2.f});
    Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    f.AddLine(points, 0.1f, Color::White(), Color::Black());
    f.AddLine(std::span<const Vector3>(points, 1), 0.1f, Color::White(), Color::Black());  // too short: ignored
    f.AddUiQuad({0, 0, 10, 10}, Color::White());
    f.AddText({0, 0, 100, 20}, "Hi there", TextStyle{}, Color::White());

    device.Render(f);
    device.Present();
    EXPECT_EQ(device.RenderCount(), 1);
    EXPECT_EQ(device.PresentCount(), 1);
    // The recorded frame keeps all four submitted meshes, while the statistics below count just
    // the two that can be seen.
    EXPECT_EQ(device.LastFrame().meshes.size(), 4u);
    EXPECT_EQ(device.LastFrame().camera.screenSize, Vector2(320, 480));
    const RenderStats& s = device.Stats();
    EXPECT_EQ(s.meshes, 2);
    EXPECT_EQ(s.outlines, 1);
    EXPECT_EQ(s.lineStrips, 1);
    EXPECT_EQ(s.uiQuads, 1);
    EXPECT_EQ(s.textRuns, 1);
    EXPECT_EQ(s.glyphs, 7);  // the space has no glyph
    // Cubes, spheres, outline mask, outline shell, lines, overlay (quad and text share the atlas).
    EXPECT_EQ(s.drawCalls, 6);
    EXPECT_EQ(device.TargetWidth(), 320);
    // A size of zero is raised to 1, so the target keeps at least one pixel across.
    device.SetTargetSize(0, 10);
    EXPECT_EQ(device.TargetWidth(), 1);
}

TEST(NullRenderDevice, BatchesABusyStageIntoFewDrawCalls) {
    NullRenderDevice device;
    uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    TextureHandle texture = device.CreateTexture(2, 2, white);
    RenderFrame f;
    RenderTest::BuildBusyStage(f, 300, texture);
    device.Render(f);
    const RenderStats& s = device.Stats();
    EXPECT_EQ(s.meshes, 300);
    // Objects 0, 7, 14 and so on up to 294 are outlined, which makes 43. As 7 and 6 share no
    // factor, they cover all six primitives, and each outline pass needs six draws.
    EXPECT_EQ(s.outlines, 43);
    EXPECT_EQ(s.sprites, 20);
    // 6 primitives, 2 outline passes × 6 primitives, lines, sprites (one texture), overlay.
    EXPECT_EQ(s.drawCalls, 21);
}

// By depth the order is sphere 9, cube 7, sphere 6, sphere 3. The cube sits between the spheres,
// so the far one cannot join the others without breaking the order, and just the last two share a
// batch.
TEST(NullRenderDevice, BlendedDrawsGoFarToNear) {
    NullRenderDevice device;
    RenderFrame f;
    for (float z : {3.f, 9.f, 6.f}) f.meshes.push_back({PrimitiveType::Sphere, Trs({0, 0, z}), {1, 1, 1, 0.5f}, true});
    f.meshes.push_back({PrimitiveType::Cube, Trs({0, 0, 7}), {1, 1, 1, 0.5f}, true});
    device.Render(f);
    const FrameBatcher& b = device.Batcher();
    ASSERT_EQ(b.Batches().size(), 3u);  // sphere 9, cube 7, spheres 6 and 3
    EXPECT_EQ(b.Batches()[0].mesh, PrimitiveType::Sphere);
    EXPECT_EQ(b.Batches()[1].mesh, PrimitiveType::Cube);
    EXPECT_EQ(b.Batches()[2].count, 2u);
    // Starts beyond any depth in the scene so that the first instance passes the strict
    // comparison.
    float previous = 1e9f;
    for (const MeshInstance& i : b.Instances()) {
        EXPECT_LT(i.model[3].z, previous);
        previous = i.model[3].z;
    }
}

TEST(NullRenderDevice, StaleTexturesDrawPlainAndReportNoSize) {
    NullRenderDevice device;
    uint8_t texel[4] = {1, 2, 3, 4};
    TextureHandle a = device.CreateTexture(1, 1, texel);
    EXPECT_EQ(device.TextureSize(a), Vector2(1, 1));
    device.DestroyTexture(a);
    device.DestroyTexture(a);  // twice: ignored
    TextureHandle b = device.CreateTexture(1, 1, texel);  // reuses the slot with a new generation
    EXPECT_FALSE(device.IsValid(a));
    EXPECT_TRUE(device.IsValid(b));
    EXPECT_EQ(device.TextureSize(a), Vector2(0, 0));
    EXPECT_EQ(device.TextureCount(), 1);

    RenderFrame f;
    f.AddUiQuad({0, 0, 4, 4}, Color::White(), a);
    f.AddUiQuad({0, 0, 4, 4}, Color::White(), b);
    device.Render(f);
    ASSERT_EQ(device.Batcher().Batches().size(), 2u);
    // The quad with the stale handle is still drawn, with slot -1 for no texture. It cannot share
    // a batch with the second quad, which has a live texture.
    EXPECT_EQ(device.Batcher().Batches()[0].textureSlot, -1);
    EXPECT_GE(device.Batcher().Batches()[1].textureSlot, 0);

    LogCapture log;
    EXPECT_TRUE(device.LoadTexture("/nonexistent/sprite.png").IsNone());
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot load image"), 1);
}

TEST(NullRenderDevice, SteadyFrameAllocatesNothing) {
    NullRenderDevice device;
    uint8_t texel[4] = {255, 255, 255, 255};
    TextureHandle texture = device.CreateTexture(1, 1, texel);
    RenderFrame f;
    // The warm-up frames let the storage kept between frames grow to the size this scene needs.
    // The scope opens after them, so it counts just what a repeated frame allocates.
    for (int warm = 0; warm < 2; ++warm) {
        RenderTest::BuildBusyStage(f, 300, texture);
        device.Render(f);
    }
    RenderTest::AllocationScope scope;
    // Filling the frame is counted too, so Clear has to keep the capacity of the frame's lists for
    // this test to hold.
    RenderTest::BuildBusyStage(f, 300, texture);
    device.Render(f);
    EXPECT_EQ(scope.Count(), 0u);
}

TEST(NullRenderDevice, ScreenshotIsUprightWithTheViewportAtTheBottom) {
    NullRenderDevice device(8, 8);
    RenderFrame f;
    // Viewport y runs up from the bottom, so this is the lower half: image rows 4 to 7 of 8.
    f.camera.viewport = {0, 0, 1, 0.5f};
    f.clearColor = Color::Green();
    f.letterboxColor = Color::Black();
    device.Render(f);
    std::string path = (std::filesystem::temp_directory_path() / "ink_null_shot.png").string();
    ASSERT_TRUE(device.Screenshot(path));
    int w = 0, h = 0, n = 0;
    // The last argument asks for three channels whatever the file holds, which is why the offsets
    // below step by 3. Adding 1 picks green, the one channel that differs between the two colours.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png[1], 0);                      // top row: letterbox
    EXPECT_EQ(png[(7 * 8) * 3 + 1], 255);      // bottom row: the camera's sky
    stbi_image_free(png);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace Ink
