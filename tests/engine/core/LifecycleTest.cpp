/*
 * Checks when component hooks run as objects are created, activated, stepped, paused and
 * destroyed. Recorder components write "label:Hook" lines to one shared journal; a test drives the
 * engine with Frame() and compares what Take() hands back, so an expectation covers the time since
 * the previous Take(). Fixed steps and delays follow from the seconds passed to Frame(), so
 * changing those numbers changes the expected results.
 */
#include "CoreFixture.h"

#include "engine/core/ObjectBuilder.h"

using namespace Ink;
using InkTest::Recorder;

namespace {

class LifecycleTest : public InkTest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // The journal outlives a test, so lines left by an earlier one would otherwise show up in
        // this test's first Take().
        Recorder::Journal().clear();
    }
    std::vector<std::string> Take() {
        auto out = Recorder::Journal();
        Recorder::Journal().clear();
        return out;
    }
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, CreationHooksRunInsideAddComponentOnActiveObject) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Lines{"R:Awake", "R:OnEnable"}));
}

// While the object is inactive not even Awake runs, and a frame does not change that. Awake
// belongs to the first activation alone: the second round gives just OnDisable and OnEnable.
TEST_F(LifecycleTest, InactiveObjectDefersCreationToFirstActivation) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Frame();
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"R:Awake", "R:OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"R:OnDisable", "R:OnEnable"}));
}

TEST_F(LifecycleTest, InactiveParentKeepsChildDormantUntilActivated) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    child->AddComponent<Recorder>();
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"R:Awake", "R:OnEnable"}));
}

// Adds two endless coroutines to the recorded hooks, one resumed by NextFrame and one by
// EndOfFrame, so that their place among the hooks shows up in the journal.
class TaskProbe : public Recorder {
public:
    Task Body() {
        for (;;) {
            co_await NextFrame();
            Note("Task");
        }
    }
    Task EndBody() {
        for (;;) {
            co_await EndOfFrame();
            Note("EndOfFrame");
        }
    }
    void Start() override {
        // Writes the Start line; without this call the override would keep it out of the journal.
        Recorder::Start();
        StartCoroutine(Body());
        StartCoroutine(EndBody());
    }
};

TEST_F(LifecycleTest, FrameRunsHooksInDocumentedOrder) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<TaskProbe>();
    Take();
    Frame(0.02f);  // first frame: Start, one fixed step, Update; tasks begin waiting
    // No Task line yet: Body() began waiting in this frame's Start, and NextFrame resumes one
    // frame later. EndOfFrame does come in the same frame.
    EXPECT_EQ(Take(), (Lines{"R:Start", "R:FixedUpdate", "R:Update", "R:LateUpdate", "R:EndOfFrame"}));
    Frame(0.04f);  // two fixed steps
    // A 0.04 s frame holds two 0.02 s steps, both run before Update. The NextFrame task resumes
    // between Update and LateUpdate.
    EXPECT_EQ(Take(), (Lines{"R:FixedUpdate", "R:FixedUpdate", "R:Update", "R:Task", "R:LateUpdate", "R:EndOfFrame"}));
    Frame(0.01f);  // no fixed step this frame
    EXPECT_EQ(Take(), (Lines{"R:Update", "R:Task", "R:LateUpdate", "R:EndOfFrame"}));
    Destroy(go);
    EXPECT_TRUE(Take().empty()) << "hooks wait for the end of the frame";
    Frame(0.01f);
    EXPECT_EQ(Take(), (Lines{"R:OnDisable", "R:OnDestroy"}));
}

// Per-step hooks a type leaves to the default are dropped from the loops; the ones it (or a
// base) overrides keep running, across re-enabling and for objects of the same type made later.
struct LateOnly : Component {
    int late = 0;
    void LateUpdate() override { ++late; }
};
struct LateAndUpdate : LateOnly {
    int updates = 0;
    void Update() override { ++updates; }
};

// b misses just the one frame it is disabled for, so it counts 3 + 2 = 5 where a counts 3 + 1 + 2
// = 6. c is added after that and sees the last two frames.
TEST_F(LifecycleTest, OnlyOverriddenStepHooksStopBeingSkipped) {
    auto* a = GameObject::Create("A")->AddComponent<LateOnly>();
    auto* b = GameObject::Create("B")->AddComponent<LateAndUpdate>();
    for (int i = 0; i < 3; ++i) Frame(0.02f);
    b->SetEnabled(false);
    Frame(0.02f);
    b->SetEnabled(true);
    auto* c = GameObject::Create("C")->AddComponent<LateAndUpdate>();
    for (int i = 0; i < 2; ++i) Frame(0.02f);
    EXPECT_EQ(a->late, 6);
    EXPECT_EQ(b->late, 5);
    EXPECT_EQ(b->updates, 5);
    EXPECT_EQ(c->updates, 2);
    EXPECT_EQ(c->late, 2);
}

// A 0.02 s frame includes a fixed step, so the first line would be FixedUpdate if Start came
// later.
TEST_F(LifecycleTest, StartRunsBeforeFirstFixedStepAndOnlyOnce) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    Take();
    Frame(0.02f);
    Frame(0.02f);
    auto lines = Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "R:Start"), 1);
    EXPECT_EQ(lines.front(), "R:Start");
}

TEST_F(LifecycleTest, DestroyRunsChildrenFirstAndReadsAsNoneAtOnce) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    // Labels are set after Awake and OnEnable have already been logged as R; the Take() below
    // drops those lines.
    parent->AddComponent<Recorder>()->label = "P";
    child->AddComponent<Recorder>()->label = "C";
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> childComp(child->GetComponent<Recorder>());
    size_t before = Engine::LiveObjectCount();
    Take();

    Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childComp);
    // The drop is 2 for two game objects, although a Recorder and a transform go with each:
    // components are not in this count.
    EXPECT_EQ(Engine::LiveObjectCount(), before - 2);
    Frame();
    EXPECT_EQ(Take(), (Lines{"C:OnDisable", "C:OnDestroy", "P:OnDisable", "P:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Destroy(r);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    Frame();
    EXPECT_EQ(go->Components().size(), 1u);  // only the transform is left
}

TEST_F(LifecycleTest, DestroyImmediateRunsHooksNow) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    Take();
    DestroyImmediate(r);
    EXPECT_EQ(Take(), (Lines{"R:OnDisable", "R:OnDestroy"}));
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameSeconds) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    // Frame() advances 0.25 s by default, so the object outlives the first frame and is due at 0.5
    // s in the second.
    Destroy(go, 0.5f);
    Frame();
    EXPECT_TRUE(ref);
    Frame();
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, PauseAndQuitReachComponents) {
    struct Listener : Component {
        int pauses = 0, resumes = 0, quits = 0;
        void OnApplicationPause(bool p) override { (p ? pauses : resumes)++; }
        void OnApplicationQuit() override { ++quits; }
    };
    auto* l = GameObject::Create("A")->AddComponent<Listener>();
    Engine::SetPaused(true);
    Engine::SetPaused(false);
    Engine::DeliverQuit();
    // The second delivery must not reach the component again: quits stays at 1.
    Engine::DeliverQuit();
    EXPECT_EQ(l->pauses, 1);
    EXPECT_EQ(l->resumes, 1);
    EXPECT_EQ(l->quits, 1);
}

TEST_F(LifecycleTest, FindsComponentsByInterfaceInChildrenAndParents) {
    struct IThing { virtual ~IThing() = default; };
    struct Thing : Component, IThing {};
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid");
    GameObject* leaf = GameObject::Create("Leaf");
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    Thing* t = mid->AddComponent<Thing>();
    EXPECT_EQ(root->GetComponentInChildren<IThing>(), t);
    EXPECT_EQ(leaf->GetComponentInParent<Thing>(), t);
    EXPECT_EQ(root->GetComponent<IThing>(), nullptr);
    // Searching children skips inactive objects unless true is passed. Find still walks the path
    // Mid/Leaf by name through the inactive Mid.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Thing>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Thing>(true), t);
    EXPECT_EQ(FindObjectOfType<Thing>(true), t);
    EXPECT_EQ(root->transform()->Find("Mid/Leaf"), leaf->transform());
}

}  // namespace
