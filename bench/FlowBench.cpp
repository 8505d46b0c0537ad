// A stage restart of the real game: GameManager.Restart on the shipped main scene and first
// stage, timed until the stage has reloaded (CPU time of those frames, and their count).
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

#include "battle/CharacterManger.h"
#include "engine/core/Engine.h"
#include "engine/prefs/DataFolder.h"
#include "engine/resources/Resources.h"
#include "engine/world/PhysicsSystem.h"
#include "flow/GameManager.h"

using namespace Ink;

namespace {

double CpuSeconds() {
    timespec t;
    // CPU time of the whole process, all threads together, so time spent asleep or waiting is not
    // counted. 2 s and 500,000,000 ns give 2.5.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool StageReady() {
    // Instance() is reached only once a CharacterManger exists, as the && stops at the first
    // false.
    return FindObjectOfType<CharacterManger>() && !TamGameplay::GameManager::Instance()->IsRestarting();
}

void BM_StageRestart(benchmark::State& state) {
    DataFolder::SetPath(std::filesystem::temp_directory_path() / "ink_flow_bench");
    Resources::InstallSceneLoader();
    Engine::Reset();
    SceneManager::LoadSceneAsync("Main", LoadSceneMode::Single);
    // Readiness is first asked after three ticks, and loading gives up after 200, which is 4 s of
    // game time.
    for (int i = 0; i < 200 && !(i > 2 && StageReady()); ++i) Engine::Tick(0.02f);
    // Counted before the first restart, so live_objects describes the freshly loaded stage.
    size_t objects = Engine::LiveObjectCount();
    int64_t frames = 0;
    double cpu = 0.0;
    for (auto _ : state) {
        double start = CpuSeconds();
        TamGameplay::GameManager::Instance()->Restart();
        int n = 0;
        // Ticks at least once before asking, since the old stage could still look ready right
        // after Restart(). The limit of 100 keeps a stage that never loads from hanging the run.
        do {
            Engine::Tick(0.02f);
            ++n;
        } while (!StageReady() && n < 100);
        cpu += CpuSeconds() - start;
        frames += n;
    }
    state.counters["frames_per_restart"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_restart"] = 1000.0 * cpu / static_cast<double>(state.iterations());
    state.counters["live_objects"] = static_cast<double>(objects);
    Engine::Reset();
}
BENCHMARK(BM_StageRestart)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
