// Cost of evaluating an upgrade's cost and value at level 1,000, for every curve kind, straight
// from the configuration and through the registry (name lookup included). Goal: under 1 us each
// and no allocation.
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "economy/UpgradeData.h"
#include "economy/UpgradeManager.h"
#include "engine/core/Engine.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/Canopy.h"

using namespace TamGameplay;

namespace {

constexpr int32_t LEVEL = 1000;

// The values double as benchmark arguments 0 to 3 and index CURVE_NAMES and the arrays in
// Registry, so a new kind needs an entry in each of them.
enum Curve { LINEAR, EXPONENTIAL, QUADRATIC, MANUAL };
const char* const CURVE_NAMES[] = {"linear", "exponential", "quadratic", "manual"};

// Gives cost and value the same kind of curve. LINEAR and MANUAL both leave the two flags false;
// MANUAL differs only by its filled tables. The tables are appended to, so data should be freshly
// built.
void Shape(UpgradeData& data, Curve curve) {
    data.m_cost.initialValue = 100;
    data.m_cost.increaseValue = 1.07f;
    data.m_value.initialValue = 2.5f;
    data.m_value.increaseValue = 1.01f;
    data.m_value.decay = 0.001f;
    data.m_value.maxValue = 1e9f;
    // The cap of 5000 lies well above LEVEL, so the measured level is within it.
    data.m_levelCap.isCapped = data.m_levelCap.cappedInternal = true;
    data.m_levelCap.maxLevel = 5000;
    data.m_cost.exponential = data.m_value.exponential = curve == EXPONENTIAL;
    data.m_cost.quadratic = data.m_value.quadratic = curve == QUADRATIC;
    if (curve == MANUAL) {
        for (int i = 0; i < 50; ++i) {
            // Costs run 100, 200 up to 5000 and values 0, 0.5 up to 24.5. LEVEL is far past these
            // 50 entries, so the manual runs measure a level beyond the end of the table.
            data.m_cost.manualEntry.push_back(100.f * static_cast<float>(i + 1));
            data.m_value.manualEntry.push_back(0.5f * static_cast<float>(i));
        }
    }
}

void CountAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_iter"] =
        static_cast<double>(InkBench::g_allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_DataCost(benchmark::State& state) {
    UpgradeData data;
    Shape(data, static_cast<Curve>(state.range(0)));
    state.SetLabel(CURVE_NAMES[state.range(0)]);
    int32_t level = LEVEL;
    const long long before = InkBench::g_allocations.load();
    for (auto _ : state) {
        // Makes the compiler treat level as changed on every pass; otherwise it could compute the
        // result once and move it out of the loop.
        benchmark::DoNotOptimize(level);
        benchmark::DoNotOptimize(data.GetCost(level));
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_DataCost)->DenseRange(LINEAR, MANUAL);

void BM_DataValue(benchmark::State& state) {
    UpgradeData data;
    Shape(data, static_cast<Curve>(state.range(0)));
    state.SetLabel(CURVE_NAMES[state.range(0)]);
    int32_t level = LEVEL;
    const long long before = InkBench::g_allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(level);
        benchmark::DoNotOptimize(data.GetValue(level, true));
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_DataValue)->DenseRange(LINEAR, MANUAL);

// The registry on a throwaway device, with a few upgrades so the lookup is not trivial.
struct Registry {
    std::filesystem::path folder;
    // Register is given the addresses of these, so they are members that live as long as the
    // registry is used.
    UpgradeData data[4];
    UpgradeData decaying;
    UpgradeManager* upgrades = nullptr;
    const std::string names[4] = {"offline_earnings", "example_0", "example_1", "engine_power"};
    const std::string decayingName = "fuel";

    Registry() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ink-economy-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        // Must come before Canopy and the manager are started, so that they work on the throwaway
        // folder.
        Ink::DataFolder::SetPath(folder);
        TamCore::Canopy::Initialise();
        upgrades = UpgradeManager::Instance();
        // The index is both slot and curve kind: names[1], "example_0", gets EXPONENTIAL, so
        // argument 1 of the registry benchmarks measures that curve and is labelled with
        // CURVE_NAMES[1].
        for (int i = 0; i < 4; ++i) {
            Shape(data[i], static_cast<Curve>(i));
            upgrades->Register(names[i], &data[i], LEVEL);
        }
        Shape(decaying, LINEAR);
        decaying.m_decayData.enabled = true;
        decaying.m_decayData.maxValue = 1e9f;
        upgrades->Register(decayingName, &decaying, LEVEL);
        // The decay is made once here, outside any timed loop, so the benchmark that uses this
        // name only reads.
        upgrades->TryDecay(decayingName);
    }
    ~Registry() {
        TamCore::Canopy::Shutdown();
        Ink::Engine::Reset();
        Ink::PlayerPrefs::Reset();
        std::error_code ec;
        // The error_code overload reports failure without throwing; a filesystem exception leaving
        // a destructor would end the program.
        std::filesystem::remove_all(folder, ec);
    }
};

Registry& SharedRegistry() {
    // Built on the first call and shared by the registry benchmarks, so setup is paid once and
    // outside their timed loops. It is destroyed at program exit. A run filtered to the BM_Data
    // benchmarks never builds it.
    static Registry registry;
    return registry;
}

void BM_RegistryCost(benchmark::State& state) {
    Registry& r = SharedRegistry();
    // A reference to the stored string, so no string is built in the loop and the count belongs to
    // the lookup and evaluation.
    const std::string& name = r.names[state.range(0)];
    state.SetLabel(CURVE_NAMES[state.range(0)]);
    // Read after SetLabel, which may allocate for its text.
    const long long before = InkBench::g_allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(r.upgrades->GetCost(name));
    CountAllocations(state, before);
}
BENCHMARK(BM_RegistryCost)->DenseRange(LINEAR, MANUAL);

void BM_RegistryValue(benchmark::State& state) {
    Registry& r = SharedRegistry();
    const std::string& name = r.names[state.range(0)];
    state.SetLabel(CURVE_NAMES[state.range(0)]);
    const long long before = InkBench::g_allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(r.upgrades->GetValue(name));
    CountAllocations(state, before);
}
BENCHMARK(BM_RegistryValue)->DenseRange(LINEAR, MANUAL);

// Stored decay is read from the key-value store on every call; the store builds the full key.
void BM_RegistryValueWithStoredDecay(benchmark::State& state) {
    Registry& r = SharedRegistry();
    const long long before = InkBench::g_allocations.load();
    // Uses the same linear shape as names[0], so the gap to BM_RegistryValue/0 shows what decay
    // adds.
    for (auto _ : state) benchmark::DoNotOptimize(r.upgrades->GetValue(r.decayingName));
    CountAllocations(state, before);
}
BENCHMARK(BM_RegistryValueWithStoredDecay);

}  // namespace

BENCHMARK_MAIN();
