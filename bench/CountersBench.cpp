// Ten coin counters chasing at once, a chase step each frame: the frame's cost, and what one
// step allocates (at most the label's text).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "economy/LocalBank.h"
#include "engine/core/Engine.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/RenderSystem.h"
#include "services/Canopy.h"
#include "ui/CoinWidget.h"

using namespace Ink;

namespace {

constexpr int COUNTERS = 10;
// 2^62 still fits a signed 64-bit integer, whose largest value is 2^63 - 1.
constexpr int64_t FAR = int64_t{1} << 62;

void BM_CountersChasing(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "ink_counters_XXXXXX").string();
    // mkdtemp creates the folder and writes its name over the XXXXXX in this string. On failure
    // the function leaves before it has touched any global state.
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary data folder");
        return;
    }
    Engine::Reset();
    // Set before PlayerPrefs and Canopy are started, so that they work on the throwaway folder.
    DataFolder::SetPath(folder);
    PlayerPrefs::Reset();
    TamCore::Canopy::Initialise();
    RenderSystem::Get().SetDevice(std::make_unique<NullRenderDevice>(1080, 1920));
    RenderSystem::Get().SetDrawing(false);
    UiSystem::Get();
    GameObject::Create("Bank")->AddComponent<TamGameplay::LocalBank>();
    Canvas* canvas = UiBuild::CreateCanvas("Canvas");
    std::vector<TamGameplay::CoinWidget*> widgets;
    for (int i = 0; i < COUNTERS; ++i) {
        GameObject* go = UiBuild::Element("Coins", canvas->transform());
        // The widget is put together while inactive, so its label, speed and delay are all in
        // place before SetActive(true) brings it to life.
        go->SetActive(false);
        auto* widget = go->AddComponent<TamGameplay::CoinWidget>();
        GameObject* label = UiBuild::Element("Amount", go->transform());
        label->AddComponent<Text>();
        widget->m_currentMoney = Ref<GameObject>(label);
        widget->m_valueInterpSpeed = 2;  // 62 steps from 0 to 2^62
        widget->m_valueDelay = 0.f;      // a step every frame
        go->SetActive(true);
        widgets.push_back(widget);
    }
    for (int i = 0; i < 3; ++i) Engine::Tick(1.f / 60.f);
    int64_t steps = 0;
    std::chrono::duration<double, std::milli> frameTime{0};
    long long stepAllocs = 0;
    for (auto _ : state) {
        // A finished count starts again (outside the measured allocations: it is not a step).
        for (auto* w : widgets)
            if (w->FollowValue() == w->Value()) {
                state.PauseTiming();
                // The target flips between 0 and FAR, so a counter that has arrived turns round
                // and has the full distance to cover again.
                w->SetValue(w->Value() == 0 ? FAR : 0, true);
                state.ResumeTiming();
            }
        // Counter and clock are read right around Tick. ms_per_frame therefore leaves out the
        // check loop above, which the benchmark's own time partly includes.
        const long long before = InkBench::g_allocations.load();
        const auto start = std::chrono::steady_clock::now();
        Engine::Tick(1.f / 60.f);
        frameTime += std::chrono::steady_clock::now() - start;
        stepAllocs += InkBench::g_allocations.load() - before;
        // Each frame counts as one step for each widget, so 62 frames make 620 steps. This holds
        // because the delay is 0 and finished counters were restarted before the tick.
        steps += COUNTERS;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = frameTime.count() / n;
    state.counters["counters"] = COUNTERS;
    state.counters["allocs_per_step"] = static_cast<double>(stepAllocs) / static_cast<double>(steps);
    // Canopy shuts down while the data folder is still in place. The folder is deleted last, once
    // DataFolder no longer points at it.
    TamCore::Canopy::Shutdown();
    Engine::Reset();
    RenderSystem::Get().SetDevice(nullptr);
    PlayerPrefs::Reset();
    DataFolder::SetPath({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CountersChasing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
