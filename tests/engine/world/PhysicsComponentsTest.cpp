/*
 * Tests physics through the components: colliders, rigid bodies, contact and trigger callbacks,
 * raycasts, layers and materials. Objects are built at chosen poses, Engine::Tick runs the fixed
 * steps, and the results are read from transforms, from Probe's records or straight from
 * PhysicsSystem::World(). Data flows both ways, since simulated poses reach the transforms and
 * transform writes reach the bodies, and several tests count or time these transfers. The engine
 * is reset around each test, and some tests also reset it between runs.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/world/Collider.h"
#include "engine/world/Physics.h"
#include "engine/world/PhysicsSystem.h"
#include "engine/world/Rigidbody.h"

using namespace Ink;

namespace {

// Keeps the names of the objects met, in order of arrival. Names are copied as strings, so the
// records stay readable after the other object is destroyed.
struct Probe : Component {
    std::vector<std::string> contacts, triggers;
    void OnCollisionEnter(const Collision& c) override { contacts.push_back(c.gameObject->GetName()); }
    void OnTriggerEnter(Collider* other) override { triggers.push_back(other->gameObject()->GetName()); }
};

// Destroys the other object from inside the contact callback, while contacts are still being
// delivered.
struct DestroyOnContact : Component {
    void OnCollisionEnter(const Collision& c) override { Destroy(c.gameObject); }
};

class PhysicsComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    // A tick of 0.02 s is one fixed step, which is why the 0.06 s tick further down runs three.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::Tick(0.02f);
    }
    // Built inactive so the components are set up before their physics objects exist.
    GameObject* Box(const char* name, Vector3 pos, Vector3 size, bool body, bool kinematic = false,
                    bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->transform()->SetPosition(pos);
        auto* col = go->AddComponent<BoxCollider>();
        col->m_size = size;
        col->m_isTrigger = trigger;
        // Without a Rigidbody the collider is static; the kinematic flag has no effect then.
        if (body) go->AddComponent<Rigidbody>()->m_isKinematic = kinematic;
        go->AddComponent<Probe>();
        go->SetActive(true);
        return go;
    }
};

TEST_F(PhysicsComponentsTest, ContactReachesBothObjects) {
    GameObject* ground = Box("Ground", {0, 0, 0}, {10, 1, 10}, false);
    GameObject* crate = Box("Crate", {0, 2, 0}, {1, 1, 1}, true);
    Step(60);
    EXPECT_EQ(crate->GetComponent<Probe>()->contacts, (std::vector<std::string>{"Ground"}));
    EXPECT_EQ(ground->GetComponent<Probe>()->contacts, (std::vector<std::string>{"Crate"}));
    // The ground's top is at 0.5 and the crate's half height is 0.5, so it comes to rest with its
    // centre at 1.
    EXPECT_NEAR(crate->transform()->position().y, 1.f, 0.05f) << "the body's pose is written back";
}

TEST_F(PhysicsComponentsTest, TriggersFireWhenOneSideHasABodyKinematicIncluded) {
    struct Case { const char* name; bool moverBody; bool moverKinematic; bool expectEvent; };
    const Case cases[] = {
        {"kinematic mover", true, true, true},
        {"dynamic mover", true, false, true},
        {"static mover", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty engine, so the zone's record holds events of this case
        // only.
        Engine::Reset();
        GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, false, false, true);
        GameObject* mover = Box("Mover", {5, 0, 0}, {1, 1, 1}, c.moverBody, c.moverKinematic);
        // Without this the dynamic mover would start to fall before it is placed in the zone.
        if (auto* rb = mover->GetComponent<Rigidbody>()) rb->SetUseGravity(false);
        Step();
        mover->transform()->SetPosition({0, 0, 0});  // writing the transform moves the body
        Step(3);
        auto& seen = zone->GetComponent<Probe>()->triggers;
        // The overlap lasts for several steps, yet each side must record one entry, not one per
        // step. With no body on either side there is no event.
        EXPECT_EQ(seen.size(), c.expectEvent ? 1u : 0u);
        EXPECT_EQ(mover->GetComponent<Probe>()->triggers.size(), c.expectEvent ? 1u : 0u);
    }
}

TEST_F(PhysicsComponentsTest, DestroyingDuringDeliveryIsSafe) {
    GameObject* ground = Box("Ground", {0, 0, 0}, {10, 1, 10}, false);
    ground->AddComponent<DestroyOnContact>();
    // A Ref turns false once its object is destroyed, whereas a raw pointer would dangle and could
    // not be tested.
    Ref<GameObject> a(Box("A", {-2, 1.2f, 0}, {1, 1, 1}, true));
    Ref<GameObject> b(Box("B", {2, 1.2f, 0}, {1, 1, 1}, true));
    Step(30);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    // The ground is still there, but only objects with a Rigidbody count as bodies.
    EXPECT_EQ(PhysicsSystem::Get().BodyCount(), 0u);
}

TEST_F(PhysicsComponentsTest, RaycastsReturnComponentsNearestFirst) {
    Box("Near", {0, 0, 3}, {1, 1, 1}, false);
    Box("Far", {0, 0, 8}, {1, 1, 1}, false);
    Box("Aside", {5, 0, 5}, {1, 1, 1}, false);
    Step();
    RaycastInfo hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Vec::Forward(), hit));
    EXPECT_EQ(hit.collider->gameObject()->GetName(), "Near");
    // The near box is centred at z 3 with half size 0.5, so its front face is 2.5 from the origin.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    auto all = Physics::RaycastAll(Ray{Vector3(0.f), Vec::Forward()});
    // "Aside" spans x 4.5 to 5.5 and so lies off the ray, which leaves two hits.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject()->GetName(), "Near");
    EXPECT_EQ(all[1].collider->gameObject()->GetName(), "Far");
    EXPECT_FALSE(Physics::Raycast(Vector3(0.f), Vec::Back(), hit));
}

TEST_F(PhysicsComponentsTest, MovingAParentCarriesTheBodiesUnderIt) {
    GameObject* platform = GameObject::Create("Platform");
    GameObject* rider = Box("Rider", {0, 1, 0}, {1, 1, 1}, true, true);
    rider->transform()->SetParent(platform->transform());
    Step();
    platform->transform()->SetPosition({3, 0, 0});
    Step(2);
    // The pose is read from the physics world, not from the transform, so it shows that the
    // parent's move of 3 reached the rider's body.
    Pose p = PhysicsSystem::World().GetPose(rider->GetComponent<Rigidbody>()->EngineBody());
    EXPECT_NEAR(p.position.x, 3.f, 1e-4f);
    RaycastInfo hit;
    // This ray runs along x 3, so it hits only if the collision shape has moved as well.
    EXPECT_TRUE(Physics::Raycast({3, 1, -5}, Vec::Forward(), hit));
}

TEST_F(PhysicsComponentsTest, ChildCollidersFormOneCompoundBody) {
    const char* prefab = R"({"name": "Cart", "position": [0, 3, 0],
        "components": [{"type": "Rigidbody", "m_mass": 2}],
        "children": [
            {"name": "Left", "position": [-1, 0, 0], "components": [{"type": "BoxCollider", "m_size": [1, 1, 1]}]},
            {"name": "Right", "position": [1, 0, 0], "components": [{"type": "SphereCollider", "m_radius": 0.5}]}]})";
    Prefab p("Prefabs/Cart", nlohmann::json::parse(prefab));
    GameObject* cart = Instantiate(&p);
    Box("Ground", {0, 0, 0}, {10, 1, 10}, false);
    Step(100);
    // Both child colliders join the Rigidbody on the cart's root and the ground has none, which
    // leaves one body.
    EXPECT_EQ(PhysicsSystem::Get().BodyCount(), 1u);
    for (auto* c : cart->GetComponentsInChildren<Collider>()) EXPECT_EQ(c->attachedRigidbody(), cart->GetComponent<Rigidbody>());
    // The box's half size and the sphere's radius are both 0.5, so on a ground top of 0.5 the
    // cart's root settles at height 1.
    EXPECT_NEAR(cart->transform()->position().y, 1.f, 0.1f);
}

TEST_F(PhysicsComponentsTest, LayerChangeRefiltersTheCollidersAtOnce) {
    // The rule is lifted again at the end of the test, so that it does not carry over into later
    // ones.
    Physics::IgnoreLayerCollision(0, 5);
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, false, false, true);
    GameObject* mover = Box("Mover", {0, 5, 0}, {1, 1, 1}, true, true);
    Step();
    zone->SetLayer(5);
    mover->transform()->SetPosition({0, 0, 0});
    Step(2);
    EXPECT_TRUE(zone->GetComponent<Probe>()->triggers.empty()) << "layer 5 ignores layer 0";
    mover->SetLayer(5);
    // The mover leaves before the next step. Layers 5 and 5 are not an ignored pair, so staying
    // inside would record an entry too early and spoil the single one expected below.
    mover->transform()->SetPosition({0, 5, 0});
    Step();
    zone->SetLayer(0);
    mover->SetLayer(0);
    mover->transform()->SetPosition({0, 0, 0});
    Step(2);
    EXPECT_EQ(zone->GetComponent<Probe>()->triggers, (std::vector<std::string>{"Mover"}));
    Physics::IgnoreLayerCollision(0, 5, false);
}

struct DestroyInFixedStep : Component {
    void FixedUpdate() override { Destroy(gameObject()); }
};

// Samples the number of objects in the physics world at each fixed step, which shows changes
// within one frame that a check after the tick would miss.
struct CountBulletObjects : Component {
    std::vector<int> seen;
    void FixedUpdate() override { seen.push_back(PhysicsSystem::World().ObjectCount()); }
};

TEST_F(PhysicsComponentsTest, DestroyedBodyLeavesBeforeTheNextStepOfTheFrame) {
    GameObject* ground = Box("Ground", {0, 0, 0}, {10, 1, 10}, false);
    auto* counter = ground->AddComponent<CountBulletObjects>();
    GameObject* doomed = Box("Doomed", {0, 3, 0}, {1, 1, 1}, true);
    GameObject* part = Box("Part", {0, 4, 0}, {1, 1, 1}, false);
    part->transform()->SetParent(doomed->transform());
    Step();
    // Drops the count taken during the setup step, so the list holds only the three steps of the
    // long frame.
    counter->seen.clear();
    doomed->AddComponent<DestroyInFixedStep>();
    Engine::Tick(0.06f);  // three fixed steps in one frame; destroyed objects are freed at its end
    EXPECT_EQ(counter->seen, (std::vector<int>{3, 1, 1})) << "body and child collider miss steps two and three";
    EXPECT_EQ(PhysicsSystem::Get().BodyCount(), 0u);
}

TEST_F(PhysicsComponentsTest, UnchangedPosesCostNoBulletCall) {
    Box("Ground", {0, 0, 0}, {10, 1, 10}, false);
    GameObject* platform = Box("Platform", {0, 2, 0}, {2, 0.2f, 2}, true, true);
    GameObject* rider = Box("Rider", {0, 3, 0}, {1, 1, 1}, true, true);
    rider->transform()->SetParent(platform->transform());
    Box("Block", {4, 2, 0}, {1, 1, 1}, false);
    Step();
    // The baseline is taken after one step, so pose writes caused by building the scene are not
    // counted.
    const uint64_t before = PhysicsSystem::World().PoseWrites();
    Step(5);
    EXPECT_EQ(PhysicsSystem::World().PoseWrites(), before);
    platform->transform()->SetPosition({1, 2, 0});
    Step();
    EXPECT_EQ(PhysicsSystem::World().PoseWrites(), before + 2) << "the platform and the rider under it";
}

TEST_F(PhysicsComponentsTest, MaterialAndNeverSleepAreSetByFieldName) {
    const char* prefab = R"({"name": "Ball", "position": [0, 3, 0],
        "components": [{"type": "Rigidbody", "m_neverSleep": true},
                       {"type": "SphereCollider", "m_radius": 0.5, "m_bounciness": 0.9, "m_bounceCombine": "Maximum",
                        "m_friction": 0.6, "m_frictionCombine": "Multiply"}]})";
    Prefab p("Prefabs/Ball", nlohmann::json::parse(prefab));
    GameObject* ball = Instantiate(&p);
    auto* rb = ball->GetComponent<Rigidbody>();
    auto* sphere = ball->GetComponent<SphereCollider>();
    // The material is read back through the engine collider, which proves that the JSON fields
    // reached the physics world and not just the component.
    PhysicsMaterial m = PhysicsSystem::World().GetColliderMaterial(sphere->EngineCollider());
    EXPECT_FLOAT_EQ(m.bounciness, 0.9f);
    EXPECT_EQ(m.bounceCombine, CombineMode::Maximum);
    EXPECT_FLOAT_EQ(m.friction, 0.6f);
    EXPECT_EQ(m.frictionCombine, CombineMode::Multiply);
    EXPECT_TRUE(PhysicsSystem::World().GetNeverSleep(rb->EngineBody()));
    Box("Ground", {0, 0, 0}, {10, 1, 10}, false);
    // 400 steps are 8 seconds of simulation, in which the body must not fall asleep.
    Step(400);
    EXPECT_FALSE(rb->IsSleeping());
}

// Builds a stack of twelve turned boxes, runs it and returns a hash of the final poses. It resets
// the engine itself, so that each call starts from the same state, and hashes the bodies in
// creation order, because the result depends on the order.
uint64_t RunStack(int steps) {
    Engine::Reset();
    GameObject::Create("Ground")->AddComponent<BoxCollider>()->m_size = {20, 1, 20};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = GameObject::Create("B");
        // The small offsets make the stack uneven: box 5 starts at x 0.2, y 6.25, z 0.07.
        go->transform()->SetPosition({0.1f * (i % 3), 1.f + 1.05f * i, 0.07f * (i % 2)});
        go->transform()->SetRotation(Quat::Euler(0, 7.f * i, 3.f * i));
        go->AddComponent<BoxCollider>();
        bodies.push_back(go->AddComponent<Rigidbody>());
    }
    for (int i = 0; i < steps; ++i) Engine::Tick(0.02f);
    uint64_t h = 1469598103934665603ull;
    for (Rigidbody* rb : bodies) {
        Vector3 p = rb->transform()->position();
        Quaternion q = rb->transform()->rotation();
        float v[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
        for (float f : v) {
            uint32_t bits;
            // The raw bits are hashed, so a difference in the last bit of a float counts, and so
            // does 0 against -0.
            std::memcpy(&bits, &f, 4);
            h = (h ^ bits) * 1099511628211ull;
        }
    }
    return h;
}

TEST_F(PhysicsComponentsTest, SameSceneGivesBitIdenticalPoses) {
    EXPECT_EQ(RunStack(200), RunStack(200));
    // A different step count must change the hash; otherwise the equality above would also hold
    // for a hash that ignored the poses.
    EXPECT_NE(RunStack(200), RunStack(100));
}

}  // namespace
