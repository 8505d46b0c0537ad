// Headless speed of a whole stage fight: a stage scene with the demo driver placing three crew
// members, drawing a stroke, pressing Drive and steering, stepped as the headless game steps
// (0.02 s frames, one physics step each, nothing drawn) until the fight ends, ten fights of
// different seeds per stage. Reports game seconds simulated per wall second on one core, the
// shares of the frame spent in the physics step (the world alone, and the whole fixed step with
// the transform sync and notifications), the outcomes, and the stage's physics bodies by kind at
// their peak.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "battle/FightManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/InputSystem.h"
#include "engine/world/PhysicsSystem.h"
#include "engine/world/RenderSystem.h"
#include "flow/GameplayEvents.h"
#include "services/ConfigParams.h"

using namespace Ink;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float FRAME = 0.02f;
constexpr float LONGEST_FIGHT = 120.f;

void SetUpEngine() {
    static bool done = false;
    if (done) return;
    done = true;
    InputSystem::Get();
    PhysicsSystem::Get();
    RenderSystem::Get().SetDrawing(false);
    UiSystem::Get();
    Resources::InstallSceneLoader();
    Log::SetMinimumLevel(LogLevel::Warning);
}

// The values the stages are tuned for (the shipped asset may still hold the defaults).
ConfigParams& Tuned() {
    static ConfigParams c;
    c.inkSpeed = 0.12f;
    c.noOfHit = 2;
    c.PlayerForce = 0.35f;
    c.EnemyForce = 0.09f;
    c.PlayeJump = 7000.f;
    c.lineColor = Color(0.24f, 0.17f, 0.55f, 1.f);
    c.tyreSpeed = -115.f;
    c.camZoomFactor = 3.f;
    c.Puff = PrefabRef{"Prefabs/Battle/Puff"};
    c.highWidth = 7.f;
    c.highLightColor = Color(1.f, 0.82f, 0.25f, 1.f);
    c.characterScale = 0.85f;
    c.enmyhit = 1;
    c.cameraFov = 55.f;
    return c;
}

void BM_StageFight(benchmark::State& state, const char* scene) {
    SetUpEngine();
    ConfigParams::SetInstance(&Tuned());
    bool over = false;
    int playerWins = 0, enemyWins = 0, timeouts = 0;
    FightManager::s_restartHook = Callback<void()>::Lambda([] {});
    auto end = Callback<void(bool)>::Lambda([&](bool playerLost) {
        if (!over) ++(playerLost ? enemyWins : playerWins);
        over = true;
    });
    TamGameplay::GameplayEvents::GameFinished += end;
    double game = 0.0, wall = 0.0, step = 0.0, fixedStep = 0.0;
    int64_t frames = 0;
    PhysicsSystem::Census peak;
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Reset();
        Random::InitState(seed++);
        over = false;
        SceneManager::LoadSceneAsync(scene, LoadSceneMode::Single);
        Engine::Tick(FRAME);
        const float start = Time::time();
        const double stepBefore = PhysicsSystem::Get().StepSeconds();
        const double fixedStepBefore = PhysicsSystem::Get().FixedStepSeconds();
        state.ResumeTiming();
        const auto began = Clock::now();
        while (!over && Time::time() - start < LONGEST_FIGHT) {
            Engine::Tick(FRAME);
            ++frames;
            if (frames % 300 == 0) {
                PhysicsSystem::Census c = PhysicsSystem::Get().CountBodies();
                if (c.dynamic + c.kinematic > peak.dynamic + peak.kinematic) peak = c;
            }
        }
        wall += std::chrono::duration<double>(Clock::now() - began).count();
        if (!over) ++timeouts;
        game += Time::time() - start;
        step += PhysicsSystem::Get().StepSeconds() - stepBefore;
        fixedStep += PhysicsSystem::Get().FixedStepSeconds() - fixedStepBefore;
    }
    TamGameplay::GameplayEvents::GameFinished -= end;
    state.counters["game_s_per_wall_s"] = game / wall;
    state.counters["physics_step_share"] = step / wall;
    state.counters["fixed_step_share"] = fixedStep / wall;
    state.counters["fight_s"] = benchmark::Counter(game, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["player_wins"] = playerWins;
    state.counters["enemy_wins"] = enemyWins;
    state.counters["timeouts"] = timeouts;
    state.counters["dynamic"] = peak.dynamic;
    state.counters["kinematic"] = peak.kinematic;
    state.counters["static"] = peak.statics;
    state.counters["triggers"] = peak.triggers;
}

BENCHMARK_CAPTURE(BM_StageFight, BattleTest1, "BattleTest1Demo")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_StageFight, BattleTest2, "BattleTest2Demo")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_StageFight, BattleTest3, "BattleTest3Demo")->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
