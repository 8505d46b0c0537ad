// Stepping cost of PhysicsWorld against a bare btDiscreteDynamicsWorld holding the same 100
// bodies (boxes and spheres dropped onto a ground box) with the same settings. Each iteration
// builds a fresh world untimed, then times SIM_STEPS steps while the pile falls and settles.
// Prints the ink/bare ratio of the per-step times after the runs.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/physics/BulletPairAlgorithms.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/Collider.h"
#include "engine/world/PhysicsSystem.h"
#include "engine/world/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Ink;

namespace {

constexpr int BODY_COUNT = 100;
// 150 steps of 0.02 s simulate 3 s.
constexpr int SIM_STEPS = 150;
constexpr float DT = 0.02f;
constexpr float ANGULAR_DRAG = 0.05f;

struct Spawn {
    bool sphere;
    btVector3 position;
};

// A 5 × 5 grid, four layers high, alternating boxes and spheres, slightly staggered per layer.
std::vector<Spawn> Spawns() {
    std::vector<Spawn> s;
    for (int i = 0; i < BODY_COUNT; ++i) {
        // 25 bodies fill a layer, centred on the origin because four gaps of 1.1 span 4.4. Body 27
        // is in layer 1, cell 2: a sphere at x = 2.2 - 2.2 + 0.15 = 0.15, y = 2.2, z = -2.2 + 0.1
        // = -2.1.
        int layer = i / 25, cell = i % 25;
        float x = float(cell % 5) * 1.1f - 2.2f + 0.15f * float(layer % 2);
        float z = float(cell / 5) * 1.1f - 2.2f + 0.1f * float(layer % 3);
        s.push_back({(i % 2) == 1, btVector3(x, 1.f + 1.2f * float(layer), z)});
    }
    return s;
}

void BuildInk(PhysicsWorld& w) {
    ColliderDesc ground;
    ground.shape = ShapeDesc::Box({40.f, 1.f, 40.f});
    // A box 1 high centred at -0.5 has its top at y = 0. The lowest bodies, of half height 0.5 and
    // centred at y = 1, start half a unit above it.
    ground.pose.position = {0.f, -0.5f, 0.f};
    w.CreateCollider(ground);
    for (const Spawn& s : Spawns()) {
        BodyDesc b;
        b.pose.position = {s.position.x(), s.position.y(), s.position.z()};
        b.angularDrag = ANGULAR_DRAG;
        BodyId id = w.CreateBody(b);
        ColliderDesc c;
        c.shape = s.sphere ? ShapeDesc::Sphere(0.5f) : ShapeDesc::Box({1.f, 1.f, 1.f});
        w.CreateCollider(c, id);
    }
}

// The same scene written straight against Bullet, with the settings PhysicsWorld uses.
struct BareWorld {
    // The order of these members matters: the world is built from the four before it and must be
    // destroyed before them. The shapes outlive the bodies that point to them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet takes half extents, so this is the 40 x 1 x 40 ground of BuildInk; the same goes for
    // the unit box below.
    btBoxShape groundShape{btVector3(20.f, 0.5f, 20.f)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphereShape{0.5f};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BareWorld() {
        // Pair algorithms, gravity and solver iterations have to match those of PhysicsWorld. If
        // they differ, the ratio compares two different simulations instead of showing what the
        // layer costs.
        Ink::PhysicsDetail::RegisterPairAlgorithms(dispatcher);
        world.setGravity(btVector3(0.f, -9.81f, 0.f));
        world.getSolverInfo().m_numIterations = Ink::PhysicsWorld::DEFAULT_SOLVER_ITERATIONS;
        // A mass of 0 makes the body static in Bullet, so it needs no inertia.
        btRigidBody::btRigidBodyConstructionInfo groundInfo(0.f, nullptr, &groundShape);
        groundInfo.m_startWorldTransform.setOrigin(btVector3(0.f, -0.5f, 0.f));
        bodies.push_back(std::make_unique<btRigidBody>(groundInfo));
        world.addRigidBody(bodies.back().get());
        // Bullet multiplies angular velocity by (1 - damping)^DT each step, while the drag is
        // meant as a factor of 1 - drag * DT. Solving for damping gives 1 - 0.999^50, about
        // 0.0488, which yields 0.999 per step again.
        float angularDamping = float(1.0 - std::pow(1.0 - double(ANGULAR_DRAG) * double(DT), 1.0 / double(DT)));
        for (const Spawn& s : Spawns()) {
            // The cast gives both branches one type; pointers to two different shape classes have
            // no common type by themselves. All bodies of a kind share one shape.
            btCollisionShape* shape = s.sphere ? static_cast<btCollisionShape*>(&sphereShape) : &boxShape;
            btVector3 inertia;
            shape->calculateLocalInertia(1.f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, shape, inertia);
            info.m_startWorldTransform.setOrigin(s.position);
            info.m_angularDamping = angularDamping;
            // These thresholds decide when slow bodies may fall asleep and stop costing time, so
            // they affect the settled part of the run.
            info.m_linearSleepingThreshold = 0.1f;
            info.m_angularSleepingThreshold = 0.1f;
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(bodies.back().get());
        }
    }
    ~BareWorld() {
        // bodies is declared last and so destroyed first. Each body is taken out here, so the
        // world does not hold pointers to dead bodies when its own destructor runs.
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
};

void ReportPerStep(benchmark::State& state) {
    // The count is multiplied by the iterations and divided by the time, giving steps per second:
    // 15 ms for an iteration of 150 steps shows as 10k/s.
    state.counters["steps"] = benchmark::Counter(double(SIM_STEPS), benchmark::Counter::kIsIterationInvariantRate,
                                                 benchmark::Counter::kIs1000);
}

void BM_InkPhysicsWorldStep(benchmark::State& state) {
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<PhysicsWorld>();
        BuildInk(*w);
        w->Step(DT);  // the first step creates the contact pool; steady steps are measured
        long long before = InkBench::g_allocations.load();
        state.ResumeTiming();
        for (int i = 0; i < SIM_STEPS; ++i) w->Step(DT);
        state.PauseTiming();
        // Read before the hash and the teardown, so only the allocations of the timed steps are
        // added.
        allocations += InkBench::g_allocations.load() - before;
        benchmark::DoNotOptimize(w->StateHash());
        // The world is destroyed while the clock is stopped; left to the end of the scope, this
        // would be timed.
        w.reset();
        state.ResumeTiming();
    }
    ReportPerStep(state);
    state.counters["layer_allocs_per_step"] = double(allocations) / double(state.iterations() * SIM_STEPS);
}

void BM_BareBulletStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<BareWorld>();
        // With 0 as the maximum of substeps, Bullet advances exactly one step of the given length,
        // without accumulating or interpolating time. This first step is untimed, as in the
        // PhysicsWorld benchmark.
        w->world.stepSimulation(DT, 0, DT);
        state.ResumeTiming();
        for (int i = 0; i < SIM_STEPS; ++i) w->world.stepSimulation(DT, 0, DT);
        state.PauseTiming();
        // bodies[0] is the ground, so index 1 is the first falling body.
        benchmark::DoNotOptimize(w->bodies[1]->getWorldTransform().getOrigin().y());
        w.reset();
        state.ResumeTiming();
    }
    ReportPerStep(state);
}

// The same pile as scene objects with Rigidbody and collider components: one engine frame per
// fixed step, so the transform sync, write-back and notification delivery are included.
void BuildScene() {
    Engine::Reset();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0.f, -0.5f, 0.f});
    ground->AddComponent<BoxCollider>()->m_size = {40.f, 1.f, 40.f};
    // The ground is already active when its size is set, so the collider has to be refreshed to
    // take it up. The bodies below are set up while inactive and need no refresh.
    ground->GetComponent<BoxCollider>()->Refresh();
    for (const Spawn& s : Spawns()) {
        GameObject* go = GameObject::Create("Body");
        go->SetActive(false);
        go->transform()->SetPosition({s.position.x(), s.position.y(), s.position.z()});
        if (s.sphere) go->AddComponent<SphereCollider>()->m_radius = 0.5f;
        else go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>()->m_angularDrag = ANGULAR_DRAG;
        go->SetActive(true);
    }
}

void BM_EngineComponentsStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BuildScene();
        // The first frame is untimed, matching the untimed first step of the other two benchmarks.
        Engine::Tick(DT);
        state.ResumeTiming();
        for (int i = 0; i < SIM_STEPS; ++i) Engine::Tick(DT);
        state.PauseTiming();
        benchmark::DoNotOptimize(PhysicsSystem::World().StateHash());
        Engine::Reset();
        state.ResumeTiming();
    }
    ReportPerStep(state);
}

BENCHMARK(BM_InkPhysicsWorldStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EngineComponentsStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    // The names must equal the registered function names. If a filter leaves one of a pair out,
    // Ratio returns -1 and that line is not printed. Missing a goal does not change the exit code;
    // the ratio is only printed beside it.
    return InkBench::RunWithRatios(
        argc, argv,
        {{"BM_InkPhysicsWorldStep", "BM_BareBulletStep", "PhysicsWorld::Step / bare Bullet step time ratio", 1.3},
         {"BM_EngineComponentsStep", "BM_BareBulletStep",
          "engine frame with component sync / bare Bullet step time ratio", 1.3}});
}
