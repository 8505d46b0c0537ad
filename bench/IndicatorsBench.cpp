// On-screen indicators: 100 targets off screen and facing away from the camera, so every frame
// runs the whole projection march (1,000 steps) for each; a steady frame must allocate nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Transform.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/RenderSystem.h"
#include "ui/OnScreenIndicators.h"

using namespace Ink;

namespace {

constexpr int TARGETS = 100;

void BM_IndicatorsFacingAway(benchmark::State& state) {
    Engine::Reset();
    // The null device gives the UI a 1080 x 1920 screen without a GPU, and drawing is switched
    // off, so the frame time is mostly the indicators' own work.
    RenderSystem::Get().SetDevice(std::make_unique<NullRenderDevice>(1080, 1920));
    RenderSystem::Get().SetDrawing(false);
    UiSystem::Get();
    GameObject* eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    Canvas* canvas = UiBuild::CreateCanvas("Canvas");
    // Handed to the layer by address. As a local of this function it stays valid past the
    // Engine::Reset at the end.
    Prefab arrow("Bench/Arrow", nlohmann::json::parse(R"({"name": "Arrow", "components": [
        {"type": "RectTransform", "m_sizeDelta": [80, 80]}, {"type": "Image"}]})"));
    GameObject* go = UiBuild::Stretched("Indicators", canvas->transform());
    auto* layer = go->AddComponent<OnScreenIndicators>();
    layer->m_projectDirection = true;
    layer->m_rotate = true;
    layer->m_scaleWithDistance = true;
    layer->RegisterIndicatorObject(&arrow);
    // Targets stand at x 40 to 139 and y -5 to 4, all at z 10; target 57 is at (97, 2, 10).
    for (int i = 0; i < TARGETS; ++i) {
        GameObject* target = GameObject::Create("Target");
        // To the right of the view, facing further right: no point of the forward line is on screen.
        target->transform()->SetPosition({40.f + static_cast<float>(i), static_cast<float>(i % 10) - 5.f, 10.f});
        target->transform()->SetRotation(Quat::Euler({0.f, 90.f, 0.f}));
        layer->AddTarget(target, false, 1);
    }
    // Three untimed frames take the first-use work, so the count below is that of steady frames.
    for (int i = 0; i < 3; ++i) Engine::Tick(1.f / 60.f);
    const long long before = InkBench::g_allocations.load();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) Engine::Tick(1.f / 60.f);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = elapsed.count() / n;
    state.counters["targets"] = TARGETS;
    state.counters["allocs_per_frame"] = static_cast<double>(InkBench::g_allocations.load() - before) / n;
    int marching = 0;
    // Checks the premise of the benchmark: a target without a calculated projection is one whose
    // march found no point on screen. Fewer than 100 here means some targets ended early and the
    // frame time is too flattering.
    for (const auto& entry : layer->Targets()) marching += entry.projectionCalculated ? 0 : 1;
    state.counters["marching_targets"] = marching;
    // The scene is cleared while the device is still set, and only then is the device removed.
    Engine::Reset();
    RenderSystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_IndicatorsFacingAway)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
