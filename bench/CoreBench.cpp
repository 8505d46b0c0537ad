/*
 * Measures the time and allocations of three engine paths: raising an event to ten listeners, a
 * frame over many components, and a frame that resumes many waiting coroutines. Each benchmark
 * resets the engine, builds its objects, reads the global allocation counter just before the timed
 * loop and reports the difference per iteration after it. The engine is global state, so each
 * benchmark also resets it when done, leaving nothing for the next.
 */
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "flow/GameplayEvents.h"

using namespace Ink;
using TamGameplay::GameplayEvents;

namespace {

struct Listener : Component {
    int hits = 0;
    void OnStarted() { ++hits; }
};

struct Empty : Component {
    void Update() override {}
};

struct Waiter : Component {};

Task WaitForever() {
    // Never finishes: each resume leads straight to the next wait, so the number of waiting tasks
    // stays at n for the whole run.
    for (;;) co_await NextFrame();
}

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_iter"] =
        static_cast<double>(InkBench::g_allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_RaiseEventTenListeners(benchmark::State& state) {
    Engine::Reset();
    std::vector<Listener*> ls;
    for (int i = 0; i < 10; ++i) {
        ls.push_back(GameObject::Create("L")->AddComponent<Listener>());
        GameplayEvents::GameStarted += GameplayEvents::BasicDelegate(ls.back(), &Listener::OnStarted);
    }
    long long before = InkBench::g_allocations.load();
    for (auto _ : state) GameplayEvents::SendGameStartedEvent();
    ReportAllocations(state, before);
    // A delegate rebuilt from the same listener and method removes the earlier subscription.
    // GameStarted is static, so the cleanup does not count on Reset to drop these entries before
    // the function runs again.
    for (Listener* l : ls) GameplayEvents::GameStarted -= GameplayEvents::BasicDelegate(l, &Listener::OnStarted);
    Engine::Reset();
}
BENCHMARK(BM_RaiseEventTenListeners);

void BM_FrameOfComponents(benchmark::State& state) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("C")->AddComponent<Empty>();
    // Two untimed frames let first-frame work finish before the counter is read.
    Engine::Tick(0.f);
    Engine::Tick(0.f);
    long long before = InkBench::g_allocations.load();
    for (auto _ : state) Engine::Tick(1.f / 60.f);
    ReportAllocations(state, before);
    // The inverted rate is time divided by iterations * n, in seconds: a 5 us frame over 1000
    // components gives 5e-9, printed as 5n.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(BM_FrameOfComponents)->Arg(1000);

void BM_StepWaitingTasks(benchmark::State& state) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    Waiter* host = GameObject::Create("Host")->AddComponent<Waiter>();
    for (int i = 0; i < n; ++i) host->StartCoroutine(WaitForever());
    Engine::Tick(0.f);
    Engine::Tick(0.f);
    long long before = InkBench::g_allocations.load();
    for (auto _ : state) Engine::Tick(1.f / 60.f);
    ReportAllocations(state, before);
    state.counters["ns_per_resume"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(BM_StepWaitingTasks)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
