// A battle-like physics scene, written twice in one binary: through our scene objects and
// components (one engine frame per fixed step), and directly against Bullet with the same
// objects, layers and order of work. Two vehicles on dynamic sphere tyres; twelve kinematic
// platforms riding them, moved every step, each carrying crew capsules (kinematic, children of
// the platform); a kinematic trigger box riding each of the first crew members; projectiles
// (dynamic trigger spheres) spawned at a steady rate and destroyed after a second; static blocks
// on a ground box. The argument scales crew, triggers, projectiles and blocks (1: about 180
// bodies). Prints the engine / bare Bullet time ratio per size beside its goal.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletPairAlgorithms.h"
#include "engine/world/Collider.h"
#include "engine/world/Physics.h"
#include "engine/world/PhysicsSystem.h"
#include "engine/world/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

using namespace Ink;

namespace {

// Both sides advance by this: the engine version through Engine::Tick(DT), the bare one through
// stepSimulation. AngularDamping also derives from it.
constexpr float DT = 0.02f;
// Untimed steps before measuring, half a simulated second. Projectiles spawn at steps 0, 5, 10, 15
// and 20, so timing starts with five alive per scale unit and the count climbs to ten during the
// timed part.
constexpr int WARM_STEPS = 25;
constexpr int SIM_STEPS = 500;
constexpr float ANGULAR_DRAG = 0.05f;
constexpr int PLATFORMS_PER_VEHICLE = 6;
constexpr int PROJECTILE_LIFE = 50;  // steps
constexpr float PROJECTILE_RADIUS = 0.14f;
constexpr float PROJECTILE_MASS = 0.2f;

// The values serve as bit positions: a body's collision group is 1 << layer, and LayerMask clears
// bits by the same numbers.
enum Layer : int { GROUND = 0, VEHICLE = 1, PLATFORM = 2, CREW = 3, SENSOR = 4, PROJECTILE = 5 };

// Pairs of layers that never meet; every other pair collides.
constexpr int IGNORED[][2] = {{VEHICLE, PLATFORM}, {VEHICLE, CREW},    {VEHICLE, SENSOR},        {PLATFORM, SENSOR},
                              {CREW, SENSOR},      {PLATFORM, CREW},   {PROJECTILE, PROJECTILE}, {PROJECTILE, VEHICLE}};

// Builds the set of layers that the given one collides with. Each ignored pair is listed once, so
// both ends are tested and the result is symmetric, which matters because Bullet accepts a pair
// only if each body's mask holds the other's group. For PROJECTILE, bits 5 and 1 are cleared,
// leaving ground, platforms, crew and sensors.
uint32_t LayerMask(int layer) {
    uint32_t mask = ALL_LAYERS;
    for (const auto& pair : IGNORED) {
        if (pair[0] == layer) mask &= ~(1u << pair[1]);
        if (pair[1] == layer) mask &= ~(1u << pair[0]);
    }
    return mask;
}

// What both versions build, in the same order.
struct Layout {
    int scale = 1;
    int CrewPerPlatform() const { return scale; }
    int Sensors() const { return 10 * scale; }
    int Blocks() const { return 20 * scale; }
    // One projectile every SPAWN_EVERY steps per scale unit: about ten alive per unit.
    static constexpr int SPAWN_EVERY = 5;

    // The height puts the tyres exactly on the ground: 1.35 - 0.85 = 0.5, one tyre radius above
    // the ground's top at y = 0. No joint links chassis and tyres; the chassis underside starts at
    // 1.05, just over the tyre tops at 1.0, and comes to rest on them by contact.
    static btVector3 ChassisStart(int v) { return {v == 0 ? -6.f : 6.f, 1.35f, 0.f}; }
    static btVector3 ChassisHalf() { return {1.6f, 0.3f, 0.9f}; }
    static btVector3 TyreOffset(int t) { return {t < 2 ? -1.1f : 1.1f, -0.85f, (t % 2) ? 0.7f : -0.7f}; }
    static float TyreRadius() { return 0.5f; }
    static float Drive(int v) { return v == 0 ? -1.f : 1.f; }  // m/s along x, away from each other
    // Two rows of three: p % 3 picks the column and p / 3 the row. Platform 4 gets x = -1 + 1 = 0
    // and y = 0.9 + 1.1 = 2.0 from its chassis.
    static btVector3 PlatformOffset(int p) {
        return {-1.f + 1.f * float(p % 3), 0.9f + 1.1f * float(p / 3), 0.f};
    }
    static btVector3 PlatformHalf() { return {0.45f, 0.08f, 0.8f}; }
    // Spreads the crew evenly over 1.2 m of the platform's z axis, each in the middle of its
    // share. One member stands at z = 0; four stand at -0.45, -0.15, 0.15 and 0.45. The height
    // leaves a 0.02 m gap between the capsule's foot and the platform's top.
    btVector3 CrewLocal(int c) const { return {0.f, 0.6f, -0.6f + 1.2f * (float(c) + 0.5f) / float(scale)}; }
    static btVector3 SensorLocal() { return {0.4f, 0.1f, 0.f}; }
    static btVector3 SensorHalf() { return {0.3f, 0.3f, 0.3f}; }
    // Four rows along z, two on each side of the lane the vehicles drive in, with the columns
    // spread over 60 m. At scale 1 there are five columns 12 m apart, so block 7 (row 3, column 1)
    // stands at x = -18, z = 5.5. Scale 4 packs twenty columns 3 m apart.
    btVector3 BlockPosition(int b) const {
        int row = b % 4, column = b / 4;
        float spacing = 60.f / float(Blocks() / 4);
        return {-30.f + spacing * float(column), 0.5f, row < 2 ? -4.f - 1.5f * float(row) : 4.f + 1.5f * float(row - 2)};
    }
    // Projectile k leaves crew member k modulo the crew count, towards the other vehicle.
    static btVector3 ProjectileVelocity(bool fromFirstVehicle) { return {fromFirstVehicle ? 7.f : -7.f, 4.f, 0.f}; }
};

// Turns the drag coefficient into Bullet's damping, which multiplies angular velocity by (1 -
// damping)^dt in a step. Solving for a step factor of 1 - 0.05 * 0.02 = 0.999 gives 1 - 0.999^50,
// about 0.0488.
float AngularDamping() { return float(1.0 - std::pow(1.0 - double(ANGULAR_DRAG) * double(DT), 1.0 / double(DT))); }

Vector3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// ---------------------------------------------------------------------------------------------
// Through scene objects and components.

class ArenaProjectile : public Component {
public:
    int bornAt = 0;
    // Points at the driver's counter and must be set before the first trigger callback, which
    // writes through it unchecked. Spawn does this while the object is still inactive.
    int* hits = nullptr;
    void OnTriggerEnter(Collider*) override { ++*hits; }
};

// Plays the game's part on the engine side. BuildEngineArena fills the pointers and lists in
// vehicle order, and FixedUpdate relies on that order, so the whole scene has to be built before
// the first tick.
class ArenaDriver : public Component {
public:
    Layout layout;
    Rigidbody* chassis[2] = {};
    std::vector<Rigidbody*> tyres;
    std::vector<Transform*> platforms;
    std::vector<Transform*> crew;
    std::deque<ArenaProjectile*> projectiles;
    int step = 0;
    int spawned = 0;
    int hits = 0;

    // Keeps the same order as BareArena::GameStep: drive, move platforms, expire projectiles,
    // spawn, count the step. A change to one has to be made in the other, or the two timings stop
    // describing the same work.
    void FixedUpdate() override {
        for (int v = 0; v < 2; ++v) {
            Vector3 velocity = chassis[v]->velocity();
            // Only x and z are imposed. The vertical speed is kept so that gravity and the contact
            // with the tyres still act on the chassis.
            chassis[v]->SetVelocity({Layout::Drive(v), velocity.y, 0.f});
            for (int t = 0; t < 4; ++t)
                tyres[size_t(v * 4 + t)]->SetAngularVelocity({0.f, 0.f, -Layout::Drive(v) / Layout::TyreRadius()});
            // Only platforms are placed by hand. Crew and sensors are parented below them in the
            // transform hierarchy, where the bare version has to compute their poses itself.
            Vector3 base = chassis[v]->transform()->position();
            for (int p = 0; p < PLATFORMS_PER_VEHICLE; ++p)
                platforms[size_t(v * PLATFORMS_PER_VEHICLE + p)]->SetPosition(base + V(Layout::PlatformOffset(p)));
        }
        // Spawn appends with a birth step that never decreases, so the oldest projectile is at the
        // front and the loop can stop at the first young one. One born at step 0 goes at step 50,
        // just before that step's spawn, which holds the count at ten per scale unit.
        while (!projectiles.empty() && step - projectiles.front()->bornAt >= PROJECTILE_LIFE) {
            Destroy(projectiles.front()->gameObject());
            projectiles.pop_front();
        }
        if (step % Layout::SPAWN_EVERY == 0)
            for (int s = 0; s < layout.scale; ++s) Spawn();
        ++step;
    }

    void Spawn() {
        // Takes the crew in turn. The list holds the first vehicle's crew before the second's, so
        // the lower half of the indices tells the side: at scale 1, members 0 to 5 of 12 belong to
        // the first vehicle.
        size_t from = size_t(spawned++) % crew.size();
        bool firstVehicle = from < crew.size() / 2;
        GameObject* go = GameObject::Create("Projectile");
        go->SetLayer(PROJECTILE);
        go->SetActive(false);
        // 0.8 m above the capsule's centre clears its top (0.5) and the projectile's radius
        // (0.14). From the lower row this point lies inside the capsule of the crew member on the
        // platform above, so a trigger overlap can begin at once.
        go->transform()->SetPosition(crew[from]->position() + Vector3(0.f, 0.8f, 0.f));
        auto* body = go->AddComponent<Rigidbody>();
        body->m_mass = PROJECTILE_MASS;
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->m_radius = PROJECTILE_RADIUS;
        sphere->m_isTrigger = true;
        auto* projectile = go->AddComponent<ArenaProjectile>();
        projectile->bornAt = step;
        projectile->hits = &hits;
        go->SetActive(true);
        body->SetVelocity(V(Layout::ProjectileVelocity(firstVehicle)));
        projectiles.push_back(projectile);
    }
};

// Returns the object inactive; the caller adds and configures components, then activates it. The
// parent is set before the position, which is therefore read in the parent's space. Without a
// parent it is a world position.
GameObject* Create(const char* name, int layer, const Vector3& position, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->SetActive(false);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(position);
    return go;
}

Rigidbody* AddBody(GameObject* go, float mass, bool kinematic) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->m_mass = mass;
    rb->m_isKinematic = kinematic;
    rb->m_angularDrag = ANGULAR_DRAG;
    return rb;
}

ArenaDriver* BuildEngineArena(const Layout& layout) {
    Engine::Reset();
    // Sets every layer pair explicitly, ignored or not, from the same masks the bare version gives
    // to Bullet. The masks are symmetric, so b can start at a, which still includes a layer
    // against itself.
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, (LayerMask(a) >> b & 1u) == 0);
    GameObject* ground = Create("Ground", GROUND, {0.f, -0.5f, 0.f});
    // The collider takes full sizes where Bullet's box takes half extents: 400 x 1 x 40 here is
    // groundShape's 200 x 0.5 x 20. For the same reason the shared half sizes are doubled further
    // down.
    ground->AddComponent<BoxCollider>()->m_size = {400.f, 1.f, 40.f};
    ground->SetActive(true);
    for (int b = 0; b < layout.Blocks(); ++b) {
        GameObject* block = Create("Block", GROUND, V(layout.BlockPosition(b)));
        block->AddComponent<BoxCollider>();
        block->SetActive(true);
    }
    GameObject* driverObject = GameObject::Create("Driver");
    auto* driver = driverObject->AddComponent<ArenaDriver>();
    driver->layout = layout;
    for (int v = 0; v < 2; ++v) {
        GameObject* chassis = Create("Chassis", VEHICLE, V(Layout::ChassisStart(v)));
        chassis->AddComponent<BoxCollider>()->m_size = V(Layout::ChassisHalf() * 2.f);
        driver->chassis[v] = AddBody(chassis, 20.f, false);
        // Matches the linear factor (1, 1, 0) and zero angular factor of the bare chassis. Since
        // the chassis merely lies on its tyres, the frozen rotation also keeps it level.
        driver->chassis[v]->m_constraints = int(BodyConstraints::FreezeRotation | BodyConstraints::FreezePositionZ);
        chassis->SetActive(true);
        for (int t = 0; t < 4; ++t) {
            GameObject* tyre = Create("Tyre", VEHICLE, V(Layout::ChassisStart(v) + Layout::TyreOffset(t)));
            tyre->AddComponent<SphereCollider>()->m_radius = Layout::TyreRadius();
            driver->tyres.push_back(AddBody(tyre, 2.f, false));
            tyre->SetActive(true);
        }
    }
    int sensors = 0;
    for (int v = 0; v < 2; ++v)
        for (int p = 0; p < PLATFORMS_PER_VEHICLE; ++p) {
            GameObject* platform =
                Create("Platform", PLATFORM, V(Layout::ChassisStart(v) + Layout::PlatformOffset(p)));
            platform->AddComponent<BoxCollider>()->m_size = V(Layout::PlatformHalf() * 2.f);
            AddBody(platform, 1.f, true);
            platform->SetActive(true);
            driver->platforms.push_back(platform->transform());
            for (int c = 0; c < layout.CrewPerPlatform(); ++c) {
                GameObject* crew = Create("Crew", CREW, V(layout.CrewLocal(c)), platform->transform());
                auto* capsule = crew->AddComponent<CapsuleCollider>();
                capsule->m_radius = 0.25f;
                capsule->m_height = 1.f;
                AddBody(crew, 1.f, true);
                crew->SetActive(true);
                driver->crew.push_back(crew->transform());
            }
        }
    // Sensors ride the first crew members of each platform in turn, like the crews' reach boxes.
    for (size_t c = 0; sensors < layout.Sensors() && c < driver->crew.size(); ++c, ++sensors) {
        GameObject* sensor = Create("Sensor", SENSOR, V(Layout::SensorLocal()), driver->crew[c]);
        auto* box = sensor->AddComponent<BoxCollider>();
        box->m_size = V(Layout::SensorHalf() * 2.f);
        box->m_isTrigger = true;
        AddBody(sensor, 1.f, true);
        sensor->SetActive(true);
    }
    return driver;
}

// ---------------------------------------------------------------------------------------------
// Directly against Bullet, with the settings our physics layer uses.

struct BareArena {
    struct Projectile {
        std::unique_ptr<btRigidBody> body;
        int bornAt;
    };
    struct Kinematic {
        std::unique_ptr<btRigidBody> body;
        int parent;  // index into kinematics, or -1 for platforms (they follow a chassis)
        btTransform local;
    };

    Layout layout;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(200.f, 0.5f, 20.f)};
    btBoxShape blockShape{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape chassisShape{Layout::ChassisHalf()};
    btSphereShape tyreShape{Layout::TyreRadius()};
    btBoxShape platformShape{Layout::PlatformHalf()};
    // Bullet's capsule height leaves out the round ends: 0.5 + 2 * 0.25 = 1, the total height
    // given to the engine's capsule.
    btCapsuleShape crewShape{0.25f, 0.5f};
    btBoxShape sensorShape{Layout::SensorHalf()};
    btSphereShape projectileShape{PROJECTILE_RADIUS};
    std::vector<std::unique_ptr<btRigidBody>> statics;
    // Not owned; the bodies belong to dynamics. They are held by unique_ptr, so these pointers and
    // those in tyres stay valid when that vector grows.
    btRigidBody* chassis[2] = {};
    std::vector<std::unique_ptr<btRigidBody>> dynamics;  // chassis and tyres
    std::vector<btRigidBody*> tyres;
    std::vector<Kinematic> kinematics;  // platforms, then crew, then sensors: parents first
    // Indices into kinematics, first vehicle's crew first, as Spawn expects.
    std::vector<int> crew;
    std::deque<Projectile> projectiles;
    std::vector<btTransform> poses;  // the game's copy of every dynamic pose, as transforms hold it
    // Sorted keys of the pairs in contact after the previous step, and the buffer in which
    // CountEnters gathers the current ones.
    std::vector<uint64_t> touching, next;
    int step = 0;
    int spawned = 0;
    int hits = 0;

    explicit BareArena(const Layout& l) : layout(l) {
        // Pair algorithms and solver iterations come from the engine's own physics code, so the
        // ratio does not pick up a difference in collision or solver settings.
        Ink::PhysicsDetail::RegisterPairAlgorithms(dispatcher);
        world.setGravity(btVector3(0.f, -9.81f, 0.f));
        world.getSolverInfo().m_numIterations = Ink::PhysicsWorld::DEFAULT_SOLVER_ITERATIONS;
        // Bullet then refreshes bounding boxes of active bodies only, which spares the sleeping
        // ground and blocks. The kinematic bodies rely on staying active for this.
        world.setForceUpdateAllAabbs(false);
        AddStatic(&groundShape, btVector3(0.f, -0.5f, 0.f));
        for (int b = 0; b < layout.Blocks(); ++b) AddStatic(&blockShape, layout.BlockPosition(b));
        for (int v = 0; v < 2; ++v) {
            chassis[v] = AddDynamic(&chassisShape, 20.f, Layout::ChassisStart(v), VEHICLE);
            chassis[v]->setLinearFactor(btVector3(1, 1, 0));
            chassis[v]->setAngularFactor(btVector3(0, 0, 0));
            for (int t = 0; t < 4; ++t)
                tyres.push_back(AddDynamic(&tyreShape, 2.f, Layout::ChassisStart(v) + Layout::TyreOffset(t), VEHICLE));
        }
        for (int v = 0; v < 2; ++v)
            for (int p = 0; p < PLATFORMS_PER_VEHICLE; ++p) {
                int platform = AddKinematic(&platformShape, -1, Layout::ChassisStart(v) + Layout::PlatformOffset(p),
                                            PLATFORM, false);
                for (int c = 0; c < layout.CrewPerPlatform(); ++c)
                    crew.push_back(AddKinematic(&crewShape, platform, layout.CrewLocal(c), CREW, false));
            }
        for (int s = 0; s < layout.Sensors() && s < int(crew.size()); ++s)
            AddKinematic(&sensorShape, crew[size_t(s)], Layout::SensorLocal(), SENSOR, true);
    }

    ~BareArena() {
        btCollisionObjectArray& objects = world.getCollisionObjectArray();
        // Walks backwards because a removal shrinks the array and may move its last element into
        // the gap. Without this loop the world would still hold pointers to bodies that have been
        // freed by the time it is destroyed itself.
        for (int i = objects.size() - 1; i >= 0; --i) world.removeCollisionObject(objects[i]);
    }

    void AddStatic(btCollisionShape* shape, const btVector3& at) {
        btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, shape);
        info.m_startWorldTransform.setOrigin(at);
        statics.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(statics.back().get(), 1 << GROUND, int(LayerMask(GROUND)));
    }

    // Makes a body without adding it to the world, so that Spawn can still set flags and velocity.
    // The caller owns it.
    std::unique_ptr<btRigidBody> MakeDynamic(btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia;
        // Without this the inertia would carry no usable value; Bullet treats zero inertia as a
        // body that contacts cannot turn.
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        info.m_angularDamping = AngularDamping();
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        return std::make_unique<btRigidBody>(info);
    }

    btRigidBody* AddDynamic(btCollisionShape* shape, float mass, const btVector3& at, int layer) {
        dynamics.push_back(MakeDynamic(shape, mass, at));
        world.addRigidBody(dynamics.back().get(), 1 << layer, int(LayerMask(layer)));
        // Grows together with dynamics, so that poses[d] belongs to dynamics[d] when GameStep
        // copies the transforms.
        poses.push_back(dynamics.back()->getWorldTransform());
        return dynamics.back().get();
    }

    // Adds a body that is moved by hand and returns its index, which children pass as their
    // parent. The parent must already be in the list. With parent -1, local is a world position;
    // otherwise it is relative: crew 0 of platform 4 on the first vehicle starts at y = 1.35 + 2.0
    // + 0.6 = 3.95.
    int AddKinematic(btCollisionShape* shape, int parent, const btVector3& local, int layer, bool trigger) {
        btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, shape);
        btTransform l(btQuaternion::getIdentity(), local);
        info.m_startWorldTransform = parent < 0 ? l : kinematics[size_t(parent)].body->getWorldTransform() * l;
        auto body = std::make_unique<btRigidBody>(info);
        int flags = body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body->setCollisionFlags(flags);
        // Set before the body joins the world. Bullet does not replace this state with a sleeping
        // one, so the body stays active and its bounding box follows the poses GameStep writes.
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get(), 1 << layer, int(LayerMask(layer)));
        kinematics.push_back({std::move(body), parent, l});
        return int(kinematics.size()) - 1;
    }

    void GameStep() {
        for (int v = 0; v < 2; ++v) {
            btVector3 velocity = chassis[v]->getLinearVelocity();
            chassis[v]->setLinearVelocity(btVector3(Layout::Drive(v), velocity.y(), 0.f) * chassis[v]->getLinearFactor());
            // Setting a velocity does not wake a sleeping body in Bullet, so chassis and tyres are
            // activated explicitly.
            chassis[v]->activate(true);
            for (int t = 0; t < 4; ++t) {
                tyres[size_t(v * 4 + t)]->setAngularVelocity(btVector3(0.f, 0.f, -Layout::Drive(v) / Layout::TyreRadius()));
                tyres[size_t(v * 4 + t)]->activate(true);
            }
        }
        // Platforms follow their chassis; crew and sensors follow their parents.
        int platform = 0;
        // A single forward pass is enough because parents come before their children: a child
        // reads the pose its parent received a moment ago. The counter advances on platforms only,
        // so platform 7 maps to chassis 1 with offset 1.
        for (Kinematic& k : kinematics) {
            btTransform pose;
            if (k.parent < 0) {
                int p = platform++;
                pose.setIdentity();
                pose.setOrigin(chassis[p / PLATFORMS_PER_VEHICLE]->getWorldTransform().getOrigin() +
                               Layout::PlatformOffset(p % PLATFORMS_PER_VEHICLE));
            } else {
                pose = kinematics[size_t(k.parent)].body->getWorldTransform() * k.local;
            }
            k.body->setWorldTransform(pose);
        }
        while (!projectiles.empty() && step - projectiles.front().bornAt >= PROJECTILE_LIFE) {
            // The world keeps a plain pointer, so the body must leave it before pop_front frees
            // it.
            world.removeRigidBody(projectiles.front().body.get());
            projectiles.pop_front();
        }
        if (step % Layout::SPAWN_EVERY == 0)
            for (int s = 0; s < layout.scale; ++s) Spawn();
        ++step;
        // With zero substeps Bullet takes exactly one step of the given length, without
        // accumulating time or interpolating.
        world.stepSimulation(DT, 0, DT);
        for (size_t d = 0; d < dynamics.size(); ++d) poses[d] = dynamics[d]->getWorldTransform();
        CountEnters();
    }

    void Spawn() {
        size_t from = size_t(spawned++) % crew.size();
        bool firstVehicle = from < crew.size() / 2;
        btVector3 at = kinematics[size_t(crew[from])].body->getWorldTransform().getOrigin() + btVector3(0.f, 0.8f, 0.f);
        auto body = MakeDynamic(&projectileShape, PROJECTILE_MASS, at);
        // Overlaps still produce contact points, which CountEnters needs, but nothing is pushed:
        // the counterpart of m_isTrigger on the engine side.
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        body->setLinearVelocity(Layout::ProjectileVelocity(firstVehicle));
        world.addRigidBody(body.get(), 1 << PROJECTILE, int(LayerMask(PROJECTILE)));
        projectiles.push_back({std::move(body), step});
    }

    // Pairs that started touching this step, as a game needs them for hits (every pair, not only
    // the projectiles' as the engine side counts).
    void CountEnters() {
        next.clear();
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            // A manifold can exist while only the bounding boxes overlap; without contact points
            // the pair does not count as touching.
            if (manifold->getNumContacts() == 0) continue;
            auto a = uint64_t(uintptr_t(manifold->getBody0())), b = uint64_t(uintptr_t(manifold->getBody1()));
            // The smaller address goes first, so a pair yields the same key whichever body the
            // manifold lists first.
            next.push_back(a < b ? (a << 32) ^ b : (b << 32) ^ a);
        }
        // Sorting serves the next step: after the swap this list is the one binary_search looks
        // through. Swapping also keeps both buffers' storage for reuse.
        std::sort(next.begin(), next.end());
        for (uint64_t key : next)
            if (!std::binary_search(touching.begin(), touching.end(), key)) ++hits;
        touching.swap(next);
    }
};

void ReportPerStep(benchmark::State& state) {
    // Reported as a rate: the library multiplies 500 by the iterations and divides by the measured
    // time. An iteration of 50 ms shows as 10,000 steps per second.
    state.counters["steps"] = benchmark::Counter(double(SIM_STEPS), benchmark::Counter::kIsIterationInvariantRate,
                                                 benchmark::Counter::kIs1000);
}

void BM_ArenaEngine(benchmark::State& state) {
    Layout layout{int(state.range(0))};
    int hits = 0;
    for (auto _ : state) {
        // Each iteration gets a fresh scene, built and warmed off the clock, so the timed part
        // covers the same 500 steps each time.
        state.PauseTiming();
        ArenaDriver* driver = BuildEngineArena(layout);
        for (int i = 0; i < WARM_STEPS; ++i) Engine::Tick(DT);
        state.ResumeTiming();
        for (int i = 0; i < SIM_STEPS; ++i) Engine::Tick(DT);
        state.PauseTiming();
        // Has to be read before Engine::Reset tears down the scene that holds the driver. The
        // count includes hits from the warm-up steps.
        hits = driver->hits;
        PhysicsSystem::Census c = PhysicsSystem::Get().CountBodies();
        state.counters["bodies"] = double(c.dynamic + c.kinematic + c.statics);
        Engine::Reset();
        state.ResumeTiming();
    }
    state.counters["projectile_hits"] = hits;
    ReportPerStep(state);
}

void BM_ArenaBare(benchmark::State& state) {
    Layout layout{int(state.range(0))};
    int hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto arena = std::make_unique<BareArena>(layout);
        for (int i = 0; i < WARM_STEPS; ++i) arena->GameStep();
        state.ResumeTiming();
        for (int i = 0; i < SIM_STEPS; ++i) arena->GameStep();
        state.PauseTiming();
        hits = arena->hits;
        state.counters["bodies"] = double(arena->world.getNumCollisionObjects());
        // Destroyed while the clock is paused; leaving it to the end of the scope would add the
        // teardown to the measured time.
        arena.reset();
        state.ResumeTiming();
    }
    state.counters["pair_enters"] = hits;
    ReportPerStep(state);
}

BENCHMARK(BM_ArenaEngine)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ArenaBare)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    // Each entry names an engine run and a bare run by function and argument, so renaming a
    // benchmark or changing its Arg values must be followed here. A goal of 1.15 allows 46 ms for
    // the engine where bare Bullet takes 40.
    return InkBench::RunWithRatios(argc, argv,
                                   {{"BM_ArenaEngine/1", "BM_ArenaBare/1", "battle scene, engine frame / bare Bullet", 1.15},
                                    {"BM_ArenaEngine/4", "BM_ArenaBare/4", "battle scene x4, engine frame / bare Bullet", 1.25}});
}
