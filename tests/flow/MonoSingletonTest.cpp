/*
 * Checks how a MonoSingleton type comes by its one instance: from the first component added, from
 * one found in a scene, or by creating a temporary object on demand. The fixture resets the engine
 * around each test, while the per-type state carries on, so each test pairs a fresh Manager type
 * with absolute Init counts. The later tests destroy the instance and ask again, once in normal
 * running and once after quit.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "flow/MonoSingleton.h"

using namespace Ink;
using TamCore::Utils::MonoSingleton;

namespace {

// Each test uses its own manager type: the one-time state of a type lives for the whole run.
template <int N>
class Manager : public MonoSingleton<Manager<N>> {
public:
    // Counts Init calls per template argument. Engine::Reset does not clear it, so reusing a
    // number in a second test would make its expected counts wrong.
    static inline int s_inits = 0;
    void Init() override { ++s_inits; }
};

class MonoSingletonTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(MonoSingletonTest, FirstComponentIsRegisteredAndSecondIsDestroyedAtCreation) {
    using M = Manager<1>;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    M* first = a->AddComponent<M>();
    b->AddComponent<M>();
    EXPECT_EQ(M::Instance(), first);
    EXPECT_EQ(M::s_inits, 1);
    EXPECT_EQ(b->GetComponent<M>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(b)) << "the duplicate's object stays";
    EXPECT_EQ(a->GetScene(), SceneManager::PersistentScene());
}

TEST_F(MonoSingletonTest, InstanceCreatesATemporaryObjectAndInitsOnce) {
    using M = Manager<2>;
    EXPECT_FALSE(M::Exist());
    EXPECT_EQ(FindObjectOfType<M>(true), nullptr) << "Exist must not create";
    M* made = M::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(M::isTemporaryInstance());
    EXPECT_TRUE(M::Exist());
    EXPECT_EQ(M::Instance(), made);
    EXPECT_EQ(M::s_inits, 1);
    EXPECT_EQ(made->gameObject()->GetScene(), SceneManager::PersistentScene());
}

TEST_F(MonoSingletonTest, InstanceFindsASceneComponentBeforeCreatingOne) {
    using M = Manager<3>;
    GameObject* go = GameObject::Create("Placed");
    // Inactive while the component is added, so Instance has to find it by searching; the later
    // activation must not run Init a second time.
    go->SetActive(false);
    M* placed = go->AddComponent<M>();
    EXPECT_EQ(M::Instance(), placed);
    EXPECT_FALSE(M::isTemporaryInstance());
    EXPECT_EQ(M::s_inits, 1);
    go->SetActive(true);  // its own creation now finds itself registered
    EXPECT_EQ(M::s_inits, 1);
}

TEST_F(MonoSingletonTest, ReplacementAfterDestructionIsInitialisedAndPersistent) {
    using M = Manager<4>;
    // Held through a Ref because the component is destroyed below; the handle then reads as false
    // where a raw pointer would dangle.
    Ref<M> first(M::Instance());
    Destroy(first->gameObject());
    // Checked before the tick: the instance stops counting as existing as soon as Destroy is
    // called.
    EXPECT_FALSE(M::Exist());
    Engine::Tick(0.1f);
    M* second = M::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first) << "the first stays destroyed; the second is a new component";
    EXPECT_TRUE(second->IsAlive());
    EXPECT_EQ(M::s_inits, 2);
    EXPECT_EQ(second->gameObject()->GetScene(), SceneManager::PersistentScene());
}

TEST_F(MonoSingletonTest, AfterQuitNoNewInstanceIsCreated) {
    using M = Manager<5>;
    M* live = M::Instance();
    Engine::DeliverQuit();
    EXPECT_EQ(M::Instance(), live) << "a live instance is still returned while quitting";
    Destroy(live->gameObject());
    EXPECT_EQ(M::Instance(), nullptr);
}

}  // namespace
