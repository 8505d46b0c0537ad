/*
 * Times spline evaluation and flock movement. The spline benchmarks share one ten-segment curve
 * and time single evaluations, with or without an edit before each. The flock benchmarks time a
 * whole engine frame with moving agents and, separately, just the computing of their desired
 * velocities. All of them build their objects in the global engine, so each resets it before and
 * after.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "motion/FlockAgent.h"
#include "motion/FlockLead.h"
#include "motion/FlockTransformLead.h"
#include "motion/FlockTransformMover.h"
#include "motion/Spline.h"

using namespace Ink;
using namespace TamGameplay;

namespace {

// A wavy open spline of ten segments of different lengths.
Spline* TenSegmentSpline(bool distributed) {
    auto* s = GameObject::Create("Spline")->AddComponent<Spline>();
    std::vector<Vector3> points;
    float x = 0.f;
    // Anchors advance along x by 1, 2, 3, 4 and then from 1 again, so the ten segments span 23
    // units. z swaps sign from one anchor to the next.
    for (int k = 0; k <= 10; ++k) {
        float length = 1.f + static_cast<float>(k % 4);
        float z = (k % 2 ? 2.f : -2.f);
        // The first anchor has no segment before it. Each later one adds two control points and
        // itself, giving 1 + 10 * 3 = 31 points.
        if (k > 0) {
            points.push_back({x - length * 0.66f, 0.f, -z});
            points.push_back({x - length * 0.33f, 0.f, z});
        }
        points.push_back({x, 0.f, z * 0.5f});
        if (k < 10) x += length;
    }
    s->SetPoints(points);
    // One mode for each of the 11 anchors, not for each point.
    s->m_modes.assign(11, Spline::BezierControlPointMode::Free);
    s->m_distributedEvaluation = distributed;
    return s;
}

void BM_SplineGetPoint(benchmark::State& state) {
    Engine::Reset();
    Spline* s = TenSegmentSpline(state.range(0) != 0);
    float t = 0.f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s->GetPoint(t));
        // The small step takes about 1,368 evaluations to cross the curve, so all segments get
        // their share. Wrapping subtracts 1 and keeps the remainder: 1.0002 becomes 0.0002.
        t += 0.000731f;
        if (t > 1.f) t -= 1.f;
    }
    state.SetLabel(state.range(0) ? "by length" : "uniform");
    Engine::Reset();
}
BENCHMARK(BM_SplineGetPoint)->Arg(1)->Arg(0);

// One edit followed by an evaluation by length: the length table is measured again.
void BM_SplineEditThenGetPoint(benchmark::State& state) {
    Engine::Reset();
    Spline* s = TenSegmentSpline(true);
    float y = 0.f;
    for (auto _ : state) {
        // y climbs by 0.01 until it passes 1 and then returns to 0, so no edit repeats the value
        // before it.
        y = y > 1.f ? 0.f : y + 0.01f;
        // Anchors sit at every third index, so point 15 is the anchor k = 5 in the middle of the
        // curve. Its x is kept.
        s->SetControlPoint(15, {s->GetControlPoint(15).x, y, 0.f});
        benchmark::DoNotOptimize(s->GetPoint(0.5f));
    }
    Engine::Reset();
}
BENCHMARK(BM_SplineEditThenGetPoint);

// A whole engine frame with a leader and n agents moving by transform.
void BM_FlockFrame(benchmark::State& state) {
    Engine::Reset();
    // A fixed seed makes random choices repeat from run to run, so timings compare the same
    // motion.
    Random::InitState(1);
    const int n = static_cast<int>(state.range(0));
    GameObject* leader = GameObject::Create("Leader");
    auto* lead = leader->AddComponent<FlockLead>();
    leader->AddComponent<FlockTransformLead>();
    // The agents start in a near-square block behind the leader: 50 agents give a side of 8 and
    // 200 give 15. With 50, agent 9 is in column 1, row 1, at x = 1.2 - 4.8 = -3.6 and z = -6.2.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("Agent");
        go->transform()->SetPosition({static_cast<float>(i % side) * 1.2f - side * 0.6f, 0.f,
                                      -5.f - static_cast<float>(i / side) * 1.2f});
        go->AddComponent<FlockAgent>()->SetFlockLead(lead);
        go->AddComponent<FlockTransformMover>();
    }
    float angle = 0.f;
    for (int i = 0; i < 120; ++i) Engine::Tick(1.f / 60.f);  // let the flock gather
    for (auto _ : state) {
        angle += 0.01f;
        // The leader circles at radius 8, about 0.08 units a frame, so the flock keeps having to
        // follow instead of coming to rest.
        leader->transform()->SetPosition({std::cos(angle) * 8.f, 0.f, std::sin(angle) * 8.f});
        Engine::Tick(1.f / 60.f);
    }
    state.counters["agents"] = n;
    Engine::Reset();
}
BENCHMARK(BM_FlockFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The flock's own work for one frame: every agent's desired velocity, no engine frame around it.
void BM_FlockDesiredVelocities(benchmark::State& state) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    auto* lead = GameObject::Create("Leader")->AddComponent<FlockLead>();
    std::vector<FlockAgent*> agents;
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("Agent");
        go->transform()->SetPosition({static_cast<float>(i % 15) * 1.1f, 0.f, static_cast<float>(i / 15) * 1.1f});
        agents.push_back(go->AddComponent<FlockAgent>());
        agents.back()->SetFlockLead(lead);
    }
    // One iteration covers all n agents, so divide by 200 for the cost of one. No frame runs here,
    // so the agents stay on their starting grid.
    for (auto _ : state)
        for (FlockAgent* a : agents) benchmark::DoNotOptimize(a->DesiredVelocity());
    Engine::Reset();
}
BENCHMARK(BM_FlockDesiredVelocities)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
