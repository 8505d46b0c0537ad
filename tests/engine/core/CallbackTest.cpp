/*
 * Checks how CallbackList adds, removes and invokes entries that are bound to component methods,
 * free functions or lambdas. Equality of target and function decides what a removal finds, and
 * whether the target is still alive decides what an invoke calls. The fixture resets the engine
 * around each test.
 */
#include "CoreFixture.h"

#include "engine/core/Callback.h"

using namespace Ink;

namespace {

class CallbackTest : public InkTest::CoreFixture {};

// Twice and Thrice share a signature but give different results, which shows whose result is
// returned and that equality looks at the method too.
struct Listener : Component {
    int calls = 0;
    int last = 0;
    void OnValue(int v) { ++calls; last = v; }
    int Twice(int v) { return 2 * v; }
    int Thrice(int v) { return 3 * v; }
};

int s_freeCalls = 0;
void FreeHandler(int) { ++s_freeCalls; }

TEST_F(CallbackTest, AddAppendsAndRemoveTakesTheLastEqualEntry) {
    auto* a = GameObject::Create("A")->AddComponent<Listener>();
    CallbackList<void(int)> list;
    Callback<void(int)> cb(a, &Listener::OnValue);
    list += cb;
    list += cb;
    list.Invoke(1);
    EXPECT_EQ(a->calls, 2);
    list -= Callback<void(int)>(a, &Listener::OnValue);  // rebuilt callback matches
    EXPECT_EQ(list.Count(), 1);
    list -= Callback<void(int)>(&FreeHandler);  // absent: no change
    EXPECT_EQ(list.Count(), 1);
    list -= cb;
    EXPECT_TRUE(list.Empty());
    list.Invoke(2);  // empty list: nothing happens
    EXPECT_EQ(a->calls, 2);
}

TEST_F(CallbackTest, DestroyedTargetIsSkippedButItsEntryStays) {
    auto* a = GameObject::Create("A")->AddComponent<Listener>();
    auto* b = GameObject::Create("B")->AddComponent<Listener>();
    CallbackList<void(int)> list;
    list += Callback<void(int)>(a, &Listener::OnValue);
    list += Callback<void(int)>(b, &Listener::OnValue);
    Destroy(a->gameObject());
    list.Invoke(7);  // a's memory lives until frame end, but it must not be called
    EXPECT_EQ(a->calls, 0);
    EXPECT_EQ(b->last, 7);
    // Count still includes the entry whose target is gone.
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(CallbackTest, RaiseCallsTheSnapshotTakenWhenItBegan) {
    CallbackList<void(int)> list;
    int late = 0;
    auto lateCb = Callback<void(int)>::Lambda([&](int) { ++late; });
    // Every run appends lateCb to the list being invoked. The first invoke must not reach it; the
    // second calls the one added before and appends another, so late ends at 1.
    list += Callback<void(int)>::Lambda([&](int) { list += lateCb; });
    list.Invoke(0);
    EXPECT_EQ(late, 0);
    list.Invoke(0);
    EXPECT_EQ(late, 1);
}

TEST_F(CallbackTest, ReturnsTheLastCalledResult) {
    auto* a = GameObject::Create("A")->AddComponent<Listener>();
    CallbackList<int(int)> list;
    // With nobody to call, the result is a zero value.
    EXPECT_EQ(list.Invoke(5), 0);
    list += Callback<int(int)>(a, &Listener::Twice);
    list += Callback<int(int)>(a, &Listener::Thrice);
    // Twice gives 10 and Thrice 15; the later entry wins.
    EXPECT_EQ(list.Invoke(5), 15);
    EXPECT_FALSE(Callback<int(int)>(a, &Listener::Twice) == Callback<int(int)>(a, &Listener::Thrice));
}

TEST_F(CallbackTest, FreeFunctionsCompareByFunction) {
    CallbackList<void(int)> list;
    list += &FreeHandler;
    list += &FreeHandler;
    // The counter is a global, so it is cleared before the calls that are counted.
    s_freeCalls = 0;
    list.Invoke(0);
    EXPECT_EQ(s_freeCalls, 2);
    list -= &FreeHandler;
    EXPECT_EQ(list.Count(), 1);
}

}  // namespace
