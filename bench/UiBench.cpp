// A steady screen of 200 canvas elements: a frame must allocate nothing and recompute no layout;
// a moved panel recomputes only its own branch.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/RenderSystem.h"
#include "input/TouchArea.h"

using namespace Ink;

namespace {

constexpr int PANELS = 10;  // each: panel, title, a row of 6 buttons with labels, a filled bar
// Counts the elements made through Element since the last BuildScreen; the canvas itself is not
// included.
int g_elements = 0;

// Screen elements must be created through this wrapper, or the top-up to 200 and the reported
// count go wrong.
GameObject* Element(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 offset) {
    ++g_elements;
    return UiBuild::Element(name, parent, anchor, size, offset);
}

// A screen of exactly 200 elements (RectTransforms under the canvas).
void BuildScreen() {
    // Each benchmark builds the screen anew, and may be called more than once, so the count starts
    // over.
    g_elements = 0;
    RenderSystem::Get().SetDevice(std::make_unique<NullRenderDevice>(540, 960));
    Canvas* canvas = UiBuild::CreateCanvas("Canvas");
    // Created before the panels, which makes it the canvas's child 0; BM_OnePanelMovesEachFrame
    // relies on the first panel being child 1.
    GameObject* area = Element("TouchArea", canvas->transform(), {0.5f, 0.5f}, {1080, 1920}, {0, 0});
    area->AddComponent<Image>()->SetColor(Color::Clear());
    area->AddComponent<TamGameplay::TouchArea>();
    for (int p = 0; p < PANELS; ++p) {
        // Panels are 180 high and 185 apart, leaving a gap of 5: panel 0 sits at -100, panel 9 at
        // -1765.
        GameObject* panel = Element("Panel", canvas->transform(), {0.5f, 1.f}, {1000, 180}, {0, -100.f - 185.f * p});
        panel->AddComponent<Image>()->SetColor({1.f, 0.96f, 0.9f, 1.f});
        panel->AddComponent<CanvasGroup>()->SetAlpha(0.95f);
        Text* title = Element("Title", panel->transform(), {0.f, 1.f}, {400, 50}, {210, -30})->AddComponent<Text>();
        title->SetText("Panel <b>" + std::to_string(p) + "</b>");
        title->SetFontSize(36);
        GameObject* row = Element("Row", panel->transform(), {0.5f, 0.f}, {980, 100}, {0, 60});
        auto* layout = row->AddComponent<HorizontalLayoutGroup>();
        layout->SetSpacing(10);
        // Seven buttons of 130 with six gaps of 10 take 970 of the row's 980. The last one is not
        // interactable and reads LOCK.
        for (int b = 0; b < 7; ++b) {
            GameObject* button = Element("Button", row->transform(), {0.5f, 0.5f}, {130, 90}, {0, 0});
            button->AddComponent<Image>()->SetColor({0.26f, 0.63f, 0.28f, 1.f});
            button->AddComponent<Button>()->SetInteractable(b != 6);
            Text* label = Element("Label", button->transform(), {0.5f, 0.5f}, {130, 90}, {0, 0})->AddComponent<Text>();
            label->SetText(b == 6 ? "LOCK" : "GO");
            label->SetAlignment(TextAlign::MiddleCenter);
        }
        GameObject* bar = Element("Bar", panel->transform(), {1.f, 1.f}, {300, 30}, {-170, -30});
        bar->AddComponent<Image>()->SetColor({0.85f, 0.81f, 0.76f, 1.f});
        Image* fill = Element("Fill", bar->transform(), {0.5f, 0.5f}, {300, 30}, {0, 0})->AddComponent<Image>();
        fill->SetType(Image::Type::Filled);
        // From 0 for the first panel to 0.9 for the last, so the bars cover empty and partly
        // filled images.
        fill->SetFillAmount(0.1f * static_cast<float>(p));
    }
    // 1 + 10 × (panel, title, row, 7 × (button, label), bar, fill) = 1 + 10 × 19 = 191; top up to 200.
    for (int i = g_elements; i < 200; ++i)
        Element("Dot", canvas->transform(), {0.f, 0.f}, {8, 8}, {10.f + 12.f * i, 10})->AddComponent<Image>();
}

// Turns totals over the whole timed loop into averages per frame, so a single stray allocation
// shows up as a small fraction rather than 1.
void Report(benchmark::State& state, long long allocs, int64_t layouts) {
    const double n = static_cast<double>(state.iterations());
    state.counters["elements"] = g_elements;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.counters["layouts_per_frame"] = static_cast<double>(layouts) / n;
}

void BM_SteadyUiFrame(benchmark::State& state) {
    Engine::Reset();
    BuildScreen();
    // Warm-up frames take the first layout and the first growth of buffers, which would otherwise
    // count against the steady state. Both counters are therefore read or reset only after them.
    for (int i = 0; i < 3; ++i) Engine::Tick(1.f / 60.f);
    RectTransform::ResetLayoutCount();
    const long long before = InkBench::g_allocations.load();
    for (auto _ : state) Engine::Tick(1.f / 60.f);
    // The allocation difference is worked out before Report runs, so what Report allocates for its
    // own counters is not included.
    Report(state, InkBench::g_allocations.load() - before, RectTransform::LayoutCount());
    Engine::Reset();
}
BENCHMARK(BM_SteadyUiFrame);

void BM_UiDrawOnly(benchmark::State& state) {
    Engine::Reset();
    BuildScreen();
    // One frame object serves all passes, so storage grown during the three warm-up draws can be
    // used again. The engine is not ticked here, which leaves only the cost of Draw.
    RenderFrame frame;
    for (int i = 0; i < 3; ++i) {
        frame.Clear();
        UiSystem::Get().Draw(frame);
    }
    RectTransform::ResetLayoutCount();
    const long long before = InkBench::g_allocations.load();
    for (auto _ : state) {
        frame.Clear();
        UiSystem::Get().Draw(frame);
        benchmark::DoNotOptimize(frame.ui.data());
    }
    Report(state, InkBench::g_allocations.load() - before, RectTransform::LayoutCount());
    // Read after the loop, so it is the number of draw entries in the last frame.
    state.counters["draws"] = static_cast<double>(frame.ui.size());
    Engine::Reset();
}
BENCHMARK(BM_UiDrawOnly);

// Moving one panel each frame recomputes that panel's branch (19 elements), nothing else.
void BM_OnePanelMovesEachFrame(benchmark::State& state) {
    Engine::Reset();
    BuildScreen();
    for (int i = 0; i < 3; ++i) Engine::Tick(1.f / 60.f);
    // Child 0 is the touch area, so child 1 is panel 0; changing the creation order in BuildScreen
    // would move something else.
    RectTransform* panel = FindObjectOfType<Canvas>()->transform()->GetChild(1)->gameObject()->GetComponent<RectTransform>();
    RectTransform::ResetLayoutCount();
    const long long before = InkBench::g_allocations.load();
    float x = 0.f;
    for (auto _ : state) {
        // Runs 1, 2, up to 101, then 0 and round again, so the position differs from the previous
        // frame each time and the layout has real work. The height stays at the -100 that panel 0
        // was built with.
        x = x > 100.f ? 0.f : x + 1.f;
        panel->SetAnchoredPosition({x, -100.f});
        Engine::Tick(1.f / 60.f);
    }
    Report(state, InkBench::g_allocations.load() - before, RectTransform::LayoutCount());
    Engine::Reset();
}
BENCHMARK(BM_OnePanelMovesEachFrame);

}  // namespace

BENCHMARK_MAIN();
