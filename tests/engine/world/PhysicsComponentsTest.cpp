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

struct Probe : Component {
    std::vector<std::string> contacts, triggers;
    void OnCollisionEnter(const Collision& c) override { contacts.push_back(c.gameObject->GetName()); }
    void OnTriggerEnter(Collider* other) override { triggers.push_back(other->gameObject()->GetName()); }
};

struct DestroyOnContact : Component {
    void OnCollisionEnter(const Collision& c) override { Destroy(c.gameObject); }
};

class PhysicsComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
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
        Engine::Reset();
        GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, false, false, true);
        GameObject* mover = Box("Mover", {5, 0, 0}, {1, 1, 1}, c.moverBody, c.moverKinematic);
        if (auto* rb = mover->GetComponent<Rigidbody>()) rb->SetUseGravity(false);
        Step();
        mover->transform()->SetPosition({0, 0, 0});  // writing the transform moves the body
        Step(3);
        auto& seen = zone->GetComponent<Probe>()->triggers;
        EXPECT_EQ(seen.size(), c.expectEvent ? 1u : 0u);
        EXPECT_EQ(mover->GetComponent<Probe>()->triggers.size(), c.expectEvent ? 1u : 0u);
    }
}

TEST_F(PhysicsComponentsTest, DestroyingDuringDeliveryIsSafe) {
    GameObject* ground = Box("Ground", {0, 0, 0}, {10, 1, 10}, false);
    ground->AddComponent<DestroyOnContact>();
    Ref<GameObject> a(Box("A", {-2, 1.2f, 0}, {1, 1, 1}, true));
    Ref<GameObject> b(Box("B", {2, 1.2f, 0}, {1, 1, 1}, true));
    Step(30);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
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
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    auto all = Physics::RaycastAll(Ray{Vector3(0.f), Vec::Forward()});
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
    Pose p = PhysicsSystem::World().GetPose(rider->GetComponent<Rigidbody>()->EngineBody());
    EXPECT_NEAR(p.position.x, 3.f, 1e-4f);
    RaycastInfo hit;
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
    EXPECT_EQ(PhysicsSystem::Get().BodyCount(), 1u);
    for (auto* c : cart->GetComponentsInChildren<Collider>()) EXPECT_EQ(c->attachedRigidbody(), cart->GetComponent<Rigidbody>());
    EXPECT_NEAR(cart->transform()->position().y, 1.f, 0.1f);
}

uint64_t RunStack(int steps) {
    Engine::Reset();
    GameObject::Create("Ground")->AddComponent<BoxCollider>()->m_size = {20, 1, 20};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = GameObject::Create("B");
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
            std::memcpy(&bits, &f, 4);
            h = (h ^ bits) * 1099511628211ull;
        }
    }
    return h;
}

TEST_F(PhysicsComponentsTest, SameSceneGivesBitIdenticalPoses) {
    EXPECT_EQ(RunStack(200), RunStack(200));
    EXPECT_NE(RunStack(200), RunStack(100));
}

}  // namespace
