// Frame costs of the render layer on a busy stage: batching alone (null device) and a full
// offscreen GL frame at the phone-sized target, with the draw calls each frame takes.
#include "engine/base/Log.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/NullRenderDevice.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include <memory>

namespace Ink {
namespace {

Matrix4x4 Trs(const Vector3& p, float yaw, float scale) {
    // Applied from right to left: scale first, then the turn about the vertical axis, then the
    // move, so p is neither scaled nor rotated.
    return glm::translate(Matrix4x4(1.f), p) * glm::mat4_cast(Quat::Euler(0, yaw, 0)) * glm::scale(Matrix4x4(1.f), Vector3(scale));
}

// objects primitives over the six kinds, every seventh outlined, ten strokes, twenty sprites, a HUD.
void BuildStage(RenderFrame& f, int objects, TextureHandle sprite) {
    // Callers pass the same frame on every iteration, so without this the draws would pile up from
    // one to the next.
    f.Clear();
    f.cameraPose.position = {0, 12, -20};
    f.cameraPose.rotation = Quat::Euler(30, 0, 0);
    for (int i = 0; i < objects; ++i) {
        // Cycles through the kinds, so neighbours in the list differ and batching has to bring
        // equal ones together.
        auto type = static_cast<PrimitiveType>(i % PRIMITIVE_TYPE_COUNT);
        // Rows of 20, each 1.5 further back: object 45 is at x = -5, z = 3, turned by 315 degrees.
        Matrix4x4 m = Trs({static_cast<float>(i % 20) - 10.f, 0.5f, static_cast<float>(i / 20) * 1.5f}, static_cast<float>(i * 7), 0.8f);
        f.meshes.push_back({type, m, {static_cast<float>(i % 5) / 5.f, 0.5f, 0.8f, 1.f}, true});
        // Uses the matrix of its mesh so the outline fits it. 100 objects give 15 outlines, from 0
        // to 98.
        if (i % 7 == 0) f.outlines.push_back({type, m, Color::Black(), 3.f});
    }
    for (int i = 0; i < 10; ++i) {
        float z = static_cast<float>(i);
        Vector3 points[] = {{-5, 0.1f, z}, {-2, 0.1f, z + 0.5f}, {2, 0.1f, z}, {5, 0.1f, z + 0.5f}};
        f.AddLine(points, 0.2f, Color::Blue(), Color::Red());
    }
    for (int i = 0; i < 20; ++i) {
        SpriteDraw s;
        s.texture = sprite;
        s.model = Trs({static_cast<float>(i) - 10.f, 2.f, 5.f}, 0.f, 1.f);
        f.sprites.push_back(s);
    }
    TextStyle label;
    label.size = 18;
    label.align = TextAlign::MiddleLeft;
    for (int i = 0; i < 8; ++i) {
        // Rows are 40 apart and 32 high, from y = 10 to y = 290. Quad and text share the
        // rectangle, and the quad is added first as the text's background.
        Rect r{10.f, 10.f + 40.f * static_cast<float>(i), 240.f, 32.f};
        f.AddUiQuad(r, {0.1f, 0.1f, 0.1f, 0.8f});
        f.AddText(r, "Coins 12345  Level 7", label, Color::White());
    }
}

TextureHandle WhiteTexture(RenderDevice& device) {
    // 2 x 2 texels of four bytes each, all opaque white.
    uint8_t texels[16];
    for (auto& t : texels) t = 255;
    return device.CreateTexture(2, 2, texels);
}

void ReportStats(benchmark::State& state, const RenderStats& s) {
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
}

void BM_BatchFrame(benchmark::State& state) {
    NullRenderDevice device;
    TextureHandle sprite = WhiteTexture(device);
    RenderFrame frame;
    for (auto _ : state) {
        // Rebuilding the frame is inside the timed loop, so the result is the cost of filling it
        // plus that of Render.
        BuildStage(frame, static_cast<int>(state.range(0)), sprite);
        device.Render(frame);
    }
    // These are the figures of the last frame, which stand for the others because each iteration
    // builds the same stage.
    ReportStats(state, device.Stats());
}
BENCHMARK(BM_BatchFrame)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_GLFrameOffscreen(benchmark::State& state) {
    LogCapture quiet;
    GLDeviceOptions options;
    options.offscreen = true;
    std::unique_ptr<GLRenderDevice> device = GLRenderDevice::Create(options);
    // Without a GL context this benchmark is marked as failed and skipped, while the others still
    // run.
    if (!device) {
        state.SkipWithError("no GL context: run under xvfb-run -a or with SDL_VIDEODRIVER=offscreen");
        return;
    }
    TextureHandle sprite = WhiteTexture(*device);
    RenderFrame frame;
    // Kept outside the loop so the buffer can be reused from one readback to the next.
    std::vector<uint8_t> pixel;
    int w = 0, h = 0;
    for (auto _ : state) {
        BuildStage(frame, static_cast<int>(state.range(0)), sprite);
        device->Render(frame);
        // Reading back waits for the frame to finish, so the time is the whole frame's.
        device->ReadPixels(pixel, w, h);
    }
    ReportStats(state, device->Stats());
}
// The counts 100 and 300 also appear in BM_BatchFrame, so the two can be set side by side to see
// what GL and the readback add.
BENCHMARK(BM_GLFrameOffscreen)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_MeasureText(benchmark::State& state) {
    NullRenderDevice device;
    TextStyle style;
    style.size = 20;
    for (auto _ : state) {
        TextMetrics m = device.MeasureText("The convoy rolls on while the ink lasts, so draw the road with care", style, 200.f);
        // Keeps the otherwise unused result alive, so the measuring cannot be optimised away.
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_MeasureText);

}  // namespace
}  // namespace Ink

BENCHMARK_MAIN();
