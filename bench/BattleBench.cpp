// Headless speed of a whole stage fight: a stage scene with the demo driver placing three crew
// members, drawing a stroke, pressing Drive and steering, stepped at 60 frames a second until the
// fight ends, ten fights of different seeds per stage. Reports game seconds simulated per wall
// second on one core, the share of the frame spent in the physics step, the outcomes, and the
// stage's physics bodies by kind at their peak.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "battle/FightManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Collider.h"
#include "engine/world/InputSystem.h"
#include "engine/world/PhysicsSystem.h"
#include "engine/world/RenderSystem.h"
#include "engine/world/Rigidbody.h"
#include "flow/GameplayEvents.h"
#include "services/ConfigParams.h"

using namespace Ink;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float FRAME = 1.f / 60.f;
constexpr float LONGEST_FIGHT = 120.f;

// Brackets the physics system's step: one is added before it, one after.
struct StepClock : EngineSystem {
    static inline Clock::time_point s_began;
    static inline double s_seconds = 0.0;
    bool closing = false;
    void OnFixedStep() override {
        if (!closing) s_began = Clock::now();
        else s_seconds += std::chrono::duration<double>(Clock::now() - s_began).count();
    }
};

void SetUpEngine() {
    static bool done = false;
    if (done) return;
    done = true;
    static StepClock opening, closing;
    closing.closing = true;
    InputSystem::Get();
    Engine::AddSystem(&opening);
    PhysicsSystem::Get();
    Engine::AddSystem(&closing);
    RenderSystem::Get();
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

struct Census { int dynamic = 0, kinematic = 0, statics = 0, triggers = 0; };

Census Count() {
    Census c;
    for (Rigidbody* rb : FindObjectsOfType<Rigidbody>()) ++(rb->isKinematic() ? c.kinematic : c.dynamic);
    for (Collider* col : FindObjectsOfType<Collider>()) {
        if (!col->IsActiveAndEnabled()) continue;
        if (col->isTrigger()) ++c.triggers;
        if (!col->attachedRigidbody()) ++c.statics;
    }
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
    double game = 0.0, wall = 0.0, physics = 0.0;
    int64_t frames = 0;
    Census peak;
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Reset();
        Random::InitState(seed++);
        over = false;
        SceneManager::LoadSceneAsync(scene, LoadSceneMode::Single);
        Engine::Tick(FRAME);
        const float start = Time::time();
        StepClock::s_seconds = 0.0;
        state.ResumeTiming();
        const auto began = Clock::now();
        while (!over && Time::time() - start < LONGEST_FIGHT) {
            Engine::Tick(FRAME);
            ++frames;
            if (frames % 300 == 0) {
                Census c = Count();
                if (c.dynamic + c.kinematic > peak.dynamic + peak.kinematic) peak = c;
            }
        }
        wall += std::chrono::duration<double>(Clock::now() - began).count();
        if (!over) ++timeouts;
        game += Time::time() - start;
        physics += StepClock::s_seconds;
    }
    TamGameplay::GameplayEvents::GameFinished -= end;
    state.counters["game_s_per_wall_s"] = game / wall;
    state.counters["physics_share"] = physics / wall;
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
