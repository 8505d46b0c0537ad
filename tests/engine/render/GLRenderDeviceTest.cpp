/*
 * Draws small scenes with the OpenGL device, reads the pixels back and compares colours at places
 * computed with CameraProjection, so drawing and camera math have to agree. The fixture shares one
 * offscreen device among its tests: a test builds a RenderFrame, RenderAndRead draws and stores
 * it, and At or AtWorld picks a pixel. Further tests cover PNG output, texture orientation, the
 * program cache, allocations per frame and windows. Textures belong to the shared device, so the
 * tests destroy those they create.
 */
#include "AllocationCounter.h"
#include "RenderTestScenes.h"
#include "engine/base/Log.h"
#include "engine/render/FrameBatcher.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/GLShaders.h"
#include "engine/render/NullRenderDevice.h"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace Ink {
namespace {

using RenderTest::Trs;

constexpr int WIDTH = 200, HEIGHT = 300;
const Color SKY{0.2f, 0.4f, 0.8f, 1.f};
const Color MAGENTA{1.f, 0.f, 1.f, 1.f};
const Color CYAN{0.f, 1.f, 1.f, 1.f};
const Color YELLOW{1.f, 1.f, 0.f, 1.f};

struct Rgb {
    int r, g, b;
};

// Creating a context is costly, so the suite makes one device and keeps it in a static member. It
// stays null when no context can be made, and SetUp then decides between failing and skipping.
// TearDownTestSuite releases it before the window test opens contexts of its own.
class GLRenderDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        LogCapture quiet;  // the device's start-up line
        GLDeviceOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.offscreen = true;
        s_device = GLRenderDevice::Create(options);
    }
    static void TearDownTestSuite() { s_device.reset(); }

    void SetUp() override {
        // CI sets INK_REQUIRE_GL=1 so that a machine without GL fails instead of skipping quietly.
        const char* required = std::getenv("INK_REQUIRE_GL");
        if (!s_device && required && *required == '1') FAIL() << "no OpenGL 3.3 context and INK_REQUIRE_GL=1";
        if (!s_device)
            GTEST_SKIP() << "no OpenGL 3.3 context: run under 'xvfb-run -a' or with SDL_VIDEODRIVER=offscreen and Mesa";
        // The device outlives each test, and one of them shrinks the target to 120 by 80, so the
        // size is restored here.
        s_device->SetTargetSize(WIDTH, HEIGHT);
    }

    // The fatal assertion needs a function returning void, so the pixels and their size go into
    // members that At and AtWorld read afterwards.
    void RenderAndRead(const RenderFrame& f) {
        s_device->Render(f);
        ASSERT_TRUE(s_device->ReadPixels(m_pixels, m_width, m_height));
    }
    // Pixel at (x, y) in screen pixels from the bottom left.
    Rgb At(float x, float y) const {
        // ReadPixels delivers the top row first, while y counts from the bottom. With a height of
        // 300, y = 20 is row 300 - 1 - 20 = 279. Coordinates must lie inside the image, as nothing
        // clamps them.
        int px = static_cast<int>(x), py = m_height - 1 - static_cast<int>(y);
        const uint8_t* p = &m_pixels[(static_cast<size_t>(py) * m_width + px) * 4];
        return {p[0], p[1], p[2]};
    }
    Rgb AtWorld(const RenderFrame& f, const Vector3& world) const {
        // Works on a copy of the camera and gives it the size that was read back, so the lookup
        // stays right after the target is resized.
        CameraProjection c = f.camera;
        c.screenSize = {static_cast<float>(m_width), static_cast<float>(m_height)};
        Vector3 s = c.WorldToScreenPoint(f.cameraPose, world);
        return At(s.x, s.y);
    }
    // Compares on the 0 to 255 scale and leaves alpha out; the tolerance absorbs rounding and
    // slight blending.
    static void ExpectColor(const Rgb& actual, const Color& expected, int tolerance = 8) {
        EXPECT_NEAR(actual.r, expected.r * 255.f, tolerance);
        EXPECT_NEAR(actual.g, expected.g * 255.f, tolerance);
        EXPECT_NEAR(actual.b, expected.b * 255.f, tolerance);
    }

    // One scene with every kind of draw: meshes, an outline, a line, a sprite, overlay quads and
    // text. The objects are spaced apart so that a probe at a known world position meets one flat
    // colour. Only the white cube is lit. Adding an object can change the draw call count and the
    // probes of several tests.
    static RenderFrame KnownScene(TextureHandle cyan) {
        RenderFrame f;
        f.clearColor = SKY;
        f.cameraPose.position = {0, 0, -10};
        f.meshes.push_back({PrimitiveType::Cube, Trs({-2, 0, 0}), Color::Red(), false});
        f.meshes.push_back({PrimitiveType::Sphere, Trs({2, 1, 0}), Color::Green(), false});
        f.meshes.push_back({PrimitiveType::Cube, Trs({0, -2.5f, 0}), Color::Blue(), false});
        f.outlines.push_back({PrimitiveType::Cube, Trs({0, -2.5f, 0}), YELLOW, 6.f});
        f.meshes.push_back({PrimitiveType::Cube, Trs({-2, -3, 0}), Color::White(), true});
        f.meshes.push_back({PrimitiveType::Quad, Trs({0, 0, 0}, Quat::Identity(), Vector3(0.8f)), {0.5f, 0.5f, 0.5f, 1}, false});
        // Turned by 180 degrees so that its back faces the camera; the sky must show through at
        // this spot.
        f.meshes.push_back({PrimitiveType::Quad, Trs({0, 1.3f, 0}, Quat::Euler(0, 180, 0), Vector3(0.8f)), Color::Black(), false});
        Vector3 line[] = {{-3, 2.5f, 0}, {3, 2.5f, 0}};
        f.AddLine(line, 0.4f, MAGENTA, MAGENTA);
        SpriteDraw sprite;
        sprite.texture = cyan;
        sprite.model = Trs({2, -2.5f, 0});
        f.sprites.push_back(sprite);
        f.AddUiQuad({10, 10, 40, 20}, Color::Blue());
        f.AddUiQuad({0, HEIGHT - 40, WIDTH, 40}, Color::White());
        TextStyle style;
        style.size = 28;
        style.bold = true;
        style.align = TextAlign::MiddleCenter;
        f.AddText({0, HEIGHT - 40, WIDTH, 40}, "MMMM", style, Color::Black());
        return f;
    }
    // Four equal texels, so filtering cannot change the colour wherever the texture is sampled.
    // PackColor's four bytes are passed on as one RGBA pixel.
    TextureHandle SolidTexture(const Color& c) {
        uint32_t texel = FrameBatcher::PackColor(c);
        uint32_t texels[4] = {texel, texel, texel, texel};
        return s_device->CreateTexture(2, 2, reinterpret_cast<const uint8_t*>(texels));
    }

    static std::unique_ptr<GLRenderDevice> s_device;
    std::vector<uint8_t> m_pixels;
    int m_width = 0, m_height = 0;
};

std::unique_ptr<GLRenderDevice> GLRenderDeviceTest::s_device;

TEST_F(GLRenderDeviceTest, ObjectsAppearWhereTheCameraMathPutsThem) {
    TextureHandle cyan = SolidTexture(CYAN);
    RenderFrame f = KnownScene(cyan);
    RenderAndRead(f);
    ASSERT_EQ(m_width, WIDTH);
    ASSERT_EQ(m_height, HEIGHT);
    ExpectColor(At(2, 150), SKY);
    ExpectColor(AtWorld(f, {-2, 0, 0}), Color::Red());
    ExpectColor(AtWorld(f, {2, 1, 0}), Color::Green());
    ExpectColor(AtWorld(f, {0, -2.5f, -0.5f}), Color::Blue());
    ExpectColor(AtWorld(f, {0, 0, 0}), {0.5f, 0.5f, 0.5f, 1.f});
    ExpectColor(AtWorld(f, {0, 1.3f, 0}), SKY);  // a quad seen from behind is culled
    ExpectColor(AtWorld(f, {0, 2.5f, 0}), MAGENTA);
    ExpectColor(AtWorld(f, {2, -2.5f, 0}), CYAN);
    ExpectColor(At(30, 20), Color::Blue());  // overlay pixels count from the bottom left

    // The lit front face (normal -z) gets ambient plus the light's share along -z.
    const DirectionalLight& l = f.light;
    // The light direction points away from the light, so it is negated before the comparison with
    // the face normal. The clamp keeps a face turned away from the light at ambient only.
    float diffuse = l.intensity * std::max(0.f, Vec::Dot(-Vec::Normalized(l.direction), Vec::Back()));
    ExpectColor(AtWorld(f, {-2, -3, -0.5f}), l.ambient + Color(diffuse, diffuse, diffuse, 0.f), 6);

    int dark = 0;
    for (int x = 0; x < WIDTH; ++x)
        for (int y = HEIGHT - 40; y < HEIGHT; ++y) dark += At(static_cast<float>(x), static_cast<float>(y)).r < 60;
    // The title strip covers 200 by 40 = 8000 white pixels, so red values below 60 can come only
    // from the black letters. The bound is loose because the exact glyph shapes do not matter
    // here.
    EXPECT_GT(dark, 150);  // the label's strokes
    // Lit and unlit cubes share one call, and so do the overlay's quads and text: 1 + 1 + 1 + 2 +
    // 1 + 1 + 1 = 8.
    EXPECT_EQ(s_device->Stats().drawCalls, 8);  // cubes, spheres, quads, outline ×2, lines, sprites, overlay
    s_device->DestroyTexture(cyan);
}

// Walks outwards across the left edge of the blue cube, whose outline is 6 pixels wide: 3 pixels
// inside is cube, 3 outside is outline, 12 outside is sky. The edges are taken at z = -0.5 because
// the front face is nearest to the camera and so forms the silhouette on these sides.
TEST_F(GLRenderDeviceTest, OutlineRingsTheSilhouette) {
    RenderFrame f = KnownScene({});
    RenderAndRead(f);
    CameraProjection c = f.camera;
    c.screenSize = {WIDTH, HEIGHT};
    Vector3 edge = c.WorldToScreenPoint(f.cameraPose, {-0.5f, -2.5f, -0.5f});
    ExpectColor(At(edge.x + 3.f, edge.y), Color::Blue());
    ExpectColor(At(edge.x - 3.f, edge.y), YELLOW, 12);
    ExpectColor(At(edge.x - 12.f, edge.y), SKY);
    Vector3 bottom = c.WorldToScreenPoint(f.cameraPose, {0.f, -3.f, -0.5f});
    ExpectColor(At(bottom.x, bottom.y - 3.f), YELLOW, 12);
}

TEST_F(GLRenderDeviceTest, ScreenshotIsAnUprightPng) {
    RenderAndRead(KnownScene({}));
    std::string path = (std::filesystem::temp_directory_path() / "ink_gl_shot.png").string();
    ASSERT_TRUE(s_device->Screenshot(path));
    int w = 0, h = 0, n = 0;
    // Asks for 3 channels whatever the file holds, so the offsets below step by 3 and not by 4.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, WIDTH);
    EXPECT_EQ(h, HEIGHT);
    // The loader returns the top row first, so 20 pixels from the bottom is row 279. An image
    // stored upside down would not show the blue quad here.
    const unsigned char* blue = &png[((HEIGHT - 1 - 20) * WIDTH + 30) * 3];  // overlay quad near the bottom
    EXPECT_LT(blue[0], 10);
    EXPECT_GT(blue[2], 245);
    // Column 2 keeps clear of the centred label.
    const unsigned char* top = &png[(5 * WIDTH + 2) * 3];  // white title panel at the top
    EXPECT_GT(top[0], 245);
    stbi_image_free(png);
    std::remove(path.c_str());
}

TEST_F(GLRenderDeviceTest, TexturesStayUprightInSpritesAndOverlay) {
    // 4×4, top row first: red | blue over green | white, two texels each way so filtering stays
    // inside a quadrant.
    uint32_t texels[16];
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texels[y * 4 + x] = FrameBatcher::PackColor(y < 2 ? (x < 2 ? Color::Red() : Color::Blue())
                                                             : (x < 2 ? Color::Green() : Color::White()));
    TextureHandle quadrants = s_device->CreateTexture(4, 4, reinterpret_cast<const uint8_t*>(texels));
    // A PNG written upright (letterbox above, sky below) must load upright too.
    NullRenderDevice painter(4, 4);
    RenderFrame shot;
    // The camera fills only the lower half, leaving black letterbox above and green below. Top and
    // bottom differ, so a flip on the way through the PNG would show.
    shot.camera.viewport = {0, 0, 1, 0.5f};
    shot.clearColor = Color::Green();
    painter.Render(shot);
    std::string path = (std::filesystem::temp_directory_path() / "ink_gl_texture.png").string();
    ASSERT_TRUE(painter.Screenshot(path));
    TextureHandle png = s_device->LoadTexture(path);
    std::remove(path.c_str());
    ASSERT_FALSE(png.IsNone());
    EXPECT_EQ(s_device->TextureSize(png), Vector2(4, 4));

    RenderFrame f;
    f.clearColor = SKY;
    f.cameraPose.position = {0, 0, -10};
    SpriteDraw sprite;
    sprite.texture = quadrants;
    sprite.model = Trs({0, 0, 0}, Quat::Identity(), Vector3(4));
    f.sprites.push_back(sprite);
    f.AddUiQuad({0, 0, 40, 40}, Color::White(), quadrants);
    // At x = 75 the quad is 25 / 40 of the way across, which is u = 0.3125 or 1.25 texels. That is
    // short of the centre of the second texel at 1.5, so linear filtering does not yet mix in the
    // right half.
    f.AddUiQuad({50, 0, 40, 40}, Color::White(), quadrants, {0, 0, 0.5f, 1});  // the left half, stretched
    f.AddUiQuad({100, 0, 40, 40}, Color::White(), png);
    RenderAndRead(f);
    struct Probe { const char* name; Rgb actual; Color expected; };
    // The overlay quads are 40 pixels wide for 4 texels, 10 pixels each. Probes at 10 and 30 sit
    // between two texels of the same colour, while 5 and 35 are the centres of the PNG's outermost
    // rows.
    const Probe probes[] = {
        {"overlay top left", At(10, 30), Color::Red()},       {"overlay top right", At(30, 30), Color::Blue()},
        {"overlay bottom left", At(10, 10), Color::Green()},  {"overlay bottom right", At(30, 10), Color::White()},
        {"uv half top", At(75, 30), Color::Red()},            {"uv half bottom", At(75, 10), Color::Green()},
        {"sprite top left", AtWorld(f, {-1, 1, 0}), Color::Red()},
        {"sprite top right", AtWorld(f, {1, 1, 0}), Color::Blue()},
        {"sprite bottom left", AtWorld(f, {-1, -1, 0}), Color::Green()},
        {"png top", At(120, 35), Color::Black()},             {"png bottom", At(120, 5), Color::Green()},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        ExpectColor(p.actual, p.expected);
    }
    s_device->DestroyTexture(quadrants);
    s_device->DestroyTexture(png);
}

TEST_F(GLRenderDeviceTest, ViewportAndTargetSizeFollowTheCameraMath) {
    RenderFrame f = KnownScene({});
    // The title panel covers rows 260 to 300 and would hide the upper letterbox, which is probed
    // at row 290.
    f.ui.clear();
    // Covers rows 75 to 225 of 300, so rows 10 and 290 are letterbox and row 150 is inside.
    f.camera.viewport = {0.f, 0.25f, 1.f, 0.5f};
    f.letterboxColor = Color::Black();
    RenderAndRead(f);
    ExpectColor(At(100, 10), Color::Black());
    ExpectColor(At(100, 290), Color::Black());
    ExpectColor(At(2, 150), SKY);
    ExpectColor(AtWorld(f, {-2, 0, 0}), Color::Red());
    ExpectColor(AtWorld(f, {2, 1, 0}), Color::Green());

    // A new size and a new shape: the aspect changes from 2:3 to 3:2, so the expected positions
    // move too.
    s_device->SetTargetSize(120, 80);
    f.camera.viewport = {0, 0, 1, 1};
    RenderAndRead(f);
    EXPECT_EQ(m_width, 120);
    EXPECT_EQ(m_height, 80);
    ExpectColor(AtWorld(f, {-2, 0, 0}), Color::Red());
    ExpectColor(AtWorld(f, {2, 1, 0}), Color::Green());
}

TEST_F(GLRenderDeviceTest, LinkedProgramsAreKeptAndABadBinaryIsBuiltAgain) {
    // The process id keeps test runs at the same time out of each other's folder; leftovers under
    // a reused id are removed first.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("ink_programs_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const GLProgramCache cache(folder.string());
    if (!cache.Enabled()) GTEST_SKIP() << "this driver keeps no program binaries";
    // Builds the program through the cache and deletes it again, so each call has to load or
    // compile afresh. It relies on the fixture's context being current.
    auto build = [&] {
        GLShaders::QuadProgram p;
        EXPECT_TRUE(GLShaders::BuildQuadProgram(p, cache));
        // OpenGL reports -1 for a uniform it cannot find, so this also checks programs loaded from
        // a binary.
        EXPECT_NE(p.texture, -1) << "a kept program still has its uniforms";
        glDeleteProgram(p.id);
    };
    auto kept = [&] {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path());
        return files;
    };
    // Tells a rewritten file from an untouched one without depending on timestamps: a fresh file
    // moved into place has another inode. A file that cannot be read gives 0.
    auto inode = [](const std::filesystem::path& f) {
        struct stat st {};
        return ::stat(f.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    build();
    ASSERT_EQ(kept().size(), 1u);
    const std::filesystem::path file = kept()[0];
    const ino_t first = inode(file);
    build();
    EXPECT_EQ(inode(file), first) << "a kept binary is loaded, not stored again";
    {
        // Opening for both reading and writing does not truncate, so the last 16 bytes are
        // overwritten in place. Length and inode stay the same, and a later change of inode can
        // only come from the cache replacing the file.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(-16, std::ios::end);
        f.write("not a program!!!", 16);
    }
    build();
    EXPECT_NE(inode(file), first) << "a refused binary is replaced by a fresh one";
    EXPECT_EQ(kept().size(), 1u) << "no temporary file is left";
    std::filesystem::remove_all(folder);
}

TEST_F(GLRenderDeviceTest, BusyStageMatchesTheNullDeviceAndAllocatesNothing) {
    TextureHandle texture = SolidTexture(Color::White());
    RenderFrame f;
    RenderTest::BuildBusyStage(f, 300, texture);
    // A first frame outside the count lets buffers grow to the size the scene needs. The loop then
    // reuses the same frame and device.
    s_device->Render(f);
    // Mesa compiles shader variants now and then during the first frames; our own code is the same
    // every frame, so a single frame without allocations shows it allocates nothing.
    size_t fewest = SIZE_MAX;
    for (int frame = 0; frame < 6; ++frame) {
        // Opened before the scene is built, so filling the frame is counted along with rendering
        // it. Only operator new on this thread counts; direct malloc calls are not seen.
        RenderTest::AllocationScope scope;
        RenderTest::BuildBusyStage(f, 300, texture);
        s_device->Render(f);
        fewest = std::min(fewest, scope.Count());
    }
    EXPECT_EQ(fewest, 0u);
    // Depends on the content of the busy stage and on how draws are batched, so a change to either
    // has to update it.
    EXPECT_EQ(s_device->Stats().drawCalls, 21);
    s_device->DestroyTexture(texture);
}

// After the offscreen suite: each window makes its own context current.
TEST(GLWindowDeviceTest, AShownFrameIsReadableWhenTheWindowKeepsIt) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under 'xvfb-run -a'";
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keepFrame" : "default");
        // Declared before the device so that it catches messages from creation on; the checks
        // below count them.
        LogCapture log;
        GLDeviceOptions options;
        options.width = 64;
        options.height = 64;
        options.keepFrame = keep;
        auto device = GLRenderDevice::Create(options);
        ASSERT_TRUE(device) << "a display is set but no window device opens";
        RenderFrame f;
        f.clearColor = MAGENTA;
        device->Render(f);
        device->Present();
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        const bool read = device->ReadPixels(pixels, w, h);
        // The log line is the test's only sign of which path the device took, so its wording
        // matters here.
        const bool direct = log.Count(LogLevel::Info, "drawn directly") == 1;
        if (device->Renderer().find("llvmpipe") != std::string::npos) {
            // Other renderers may take either path, so the choice is checked for llvmpipe only;
            // the branches below then test whichever path was taken.
            EXPECT_EQ(direct, !keep) << "a software rasterizer draws a window straight into it unless it keeps frames";
        }
        // A frame drawn straight into the window is gone after Present, so reading must fail and
        // log exactly one error rather than return stale pixels.
        if (direct) {
            EXPECT_FALSE(read);
            EXPECT_EQ(log.Count(LogLevel::Error, "not kept"), 1);
            continue;
        }
        ASSERT_TRUE(read);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * h * 4);
        // For 64 by 64 pixels this is row 32, column 32, at byte (32 * 64 + 32) * 4 = 8320. The
        // frame holds nothing but the clear colour, so magenta is expected.
        const uint8_t* centre = &pixels[(static_cast<size_t>(h / 2) * w + w / 2) * 4];
        EXPECT_GT(centre[0], 245);
        EXPECT_LT(centre[1], 10);
        EXPECT_GT(centre[2], 245);
    }
}

}  // namespace
}  // namespace Ink
