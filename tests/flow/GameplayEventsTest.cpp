/*
 * Tests the static gameplay events: raising them with no subscriber, duplicate and stale
 * subscriptions, and the value returned when several subscribers answer. The subscriber lists are
 * static and outlive the objects in them, so the tests watch Count() as components subscribe in
 * Awake and unsubscribe in OnDestroy. Destroyed objects get their OnDestroy during a later
 * Engine::Tick, so each count after Destroy is read after a tick.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "flow/GameplayEvents.h"

using namespace Ink;
using TamGameplay::GameplayEvents;

enum class CharcterType : int { Archer = 0, Sword = 1 };

namespace {

// Both methods build a new delegate, so removal has to match by object and method rather than by
// identity. One call removes one entry, even when the same pair was added twice.
struct StartListener : Component {
    int started = 0;
    void OnGameStarted() { ++started; }
    void Subscribe() { GameplayEvents::GameStarted += GameplayEvents::BasicDelegate(this, &StartListener::OnGameStarted); }
    void Unsubscribe() { GameplayEvents::GameStarted -= GameplayEvents::BasicDelegate(this, &StartListener::OnGameStarted); }
    void Awake() override { Subscribe(); }
    void OnDestroy() override { Unsubscribe(); }
};

struct Spawner : Component {
    int result = 0;
    int calls = 0;
    int Spawn(CharcterType) { ++calls; return result; }
};

class GameplayEventsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override {
        Engine::Reset();
        // Spawner never unsubscribes, so its entries are cleared by hand or they would remain in
        // the static event for the next test.
        GameplayEvents::SpawnEnemy.Clear();
    }
};

TEST_F(GameplayEventsTest, RaisingWithoutSubscribersDoesNothing) {
    GameplayEvents::SendGameStartedEvent();
    GameplayEvents::DriveVehicle.Invoke();
    EXPECT_EQ(GameplayEvents::GameStarted.Count(), 0);
}

TEST_F(GameplayEventsTest, SubscribedTwiceDestroyedOnceLeavesOneEntry) {
    auto* l = GameObject::Create("L")->AddComponent<StartListener>();
    l->Subscribe();  // second subscription
    EXPECT_EQ(GameplayEvents::GameStarted.Count(), 2);
    GameplayEvents::SendGameStartedEvent();
    EXPECT_EQ(l->started, 2);
    // Made while the listener is alive, because l must not be used after the tick that destroys
    // it.
    const auto entry = GameplayEvents::BasicDelegate(l, &StartListener::OnGameStarted);
    Destroy(l->gameObject());
    Engine::Tick(0.1f);  // OnDestroy removes one entry
    EXPECT_EQ(GameplayEvents::GameStarted.Count(), 1);
    GameplayEvents::SendGameStartedEvent();  // the stale entry is skipped, never called
    auto* l2 = GameObject::Create("L2")->AddComponent<StartListener>();
    l2->Unsubscribe();
    // The new listener raised the count to 2 in Awake and then removed its own entry, so the stale
    // one was not taken in its place.
    EXPECT_EQ(GameplayEvents::GameStarted.Count(), 1);
    // A second unsubscription (as a second destruction would do) empties the list.
    GameplayEvents::GameStarted -= entry;
    EXPECT_EQ(GameplayEvents::GameStarted.Count(), 0);
}

TEST_F(GameplayEventsTest, RestartLeavesOneEntryPerLiveListener) {
    for (int round = 0; round < 3; ++round) {
        std::vector<GameObject*> stage;
        for (int i = 0; i < 4; ++i) {
            stage.push_back(GameObject::Create("L"));
            stage.back()->AddComponent<StartListener>();
        }
        EXPECT_EQ(GameplayEvents::GameStarted.Count(), 4);
        for (GameObject* go : stage) Destroy(go);
        Engine::Tick(0.1f);
        // An entry left behind here would make the next round count more than 4.
        EXPECT_EQ(GameplayEvents::GameStarted.Count(), 0);
    }
}

TEST_F(GameplayEventsTest, SpawnEnemyCallsEverySubscriberAndReturnsTheLastResult) {
    auto* a = GameObject::Create("A")->AddComponent<Spawner>();
    auto* b = GameObject::Create("B")->AddComponent<Spawner>();
    a->result = 5;
    b->result = 2;
    GameplayEvents::SpawnEnemy += Callback<int(CharcterType)>(a, &Spawner::Spawn);
    GameplayEvents::SpawnEnemy += Callback<int(CharcterType)>(b, &Spawner::Spawn);
    // Both are called in order of subscription; a's 5 is dropped and b's 2 is returned.
    EXPECT_EQ(GameplayEvents::SpawnEnemy.Invoke(CharcterType::Sword), 2);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 1);
}

}  // namespace
