/*
 * Checks the gameplay helpers that work on live engine objects: a list accessor with a stored
 * index, a component pool, overlap tests, ancestor lookup and random points in shapes. The fixture
 * gives each test a reset engine and preferences loaded from a temporary folder. The accessor is
 * reached through a shared instance, so switching its store means resetting the engine and setting
 * the static switch before asking for the instance again. What outlives the engine, the switch and
 * the store callbacks, is put back in TearDown.
 */
#include <map>
#include <numeric>

#include "engine/base/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/TempFolder.h"
#include "engine/world/Collider.h"
#include "engine/world/Renderers.h"
#include "motion/Accessor.h"
#include "motion/ColliderExtension.h"
#include "motion/CollisionHelper.h"
#include "motion/GetComponentInSelfOrFirstParent.h"
#include "motion/MotionFixture.h"
#include "motion/Pool.h"

using namespace Ink;
using TamGameplay::AccessorIndexStore;

namespace {

// Ten elements 0..9, index kept under "skin_index" + "_hat".
class SkinAccessor : public TamGameplay::Accessor<SkinAccessor, int> {
public:
    // Static because UseBuckets reads it from an instance that the test does not construct itself.
    // It outlives a test, hence the reset in TearDown.
    static inline bool s_buckets = false;

protected:
    std::string SetIndexSaveKey() override { return "skin_index"; }
    std::string SetIndexSaveSubKey() override { return "_hat"; }
    bool UseBuckets() override { return s_buckets; }
    // Fills the list so that each element equals its own index; a returned value therefore shows
    // directly which index was picked.
    void Init() override {
        Accessor::Init();
        std::vector<int> items(10);
        std::iota(items.begin(), items.end(), 0);
        SetList(std::move(items));
    }
};

class HelpersTest : public InkTest::MotionFixture {
protected:
    void SetUp() override {
        MotionFixture::SetUp();
        PlayerPrefs::Load(m_folder.Path() / PlayerPrefs::FILE_NAME);
    }
    void TearDown() override {
        // The callbacks capture a map local to a test body, which is already gone here. Empty ones
        // must replace them before another test can reach the dead map.
        AccessorIndexStore::SetBucketStore({}, {});
        SkinAccessor::s_buckets = false;
        PlayerPrefs::Reset();
        MotionFixture::TearDown();
    }
    // A member, so it is destroyed after TearDown has run and the path outlasts the preferences
    // that use it.
    InkTest::TempFolder m_folder;
};

TEST_F(HelpersTest, AccessorIndicesWrapCycleTheTailOrClamp) {
    SkinAccessor* skins = SkinAccessor::Instance();
    ASSERT_EQ(skins->GetList().size(), 10u);
    struct Case { int lastX; bool loop, clamp; int index, expected; };
    // A positive lastX repeats the tail once the index passes the end: with 3 the tail is 7, 8, 9,
    // so 13 gives 7 + (13 - 10) % 3 = 7, and 2000000000 gives 7 + 1 = 8. Zero or a negative lastX
    // wraps over the whole list (25 gives 5), while a negative index yields 0.
    for (const Case& c : {Case{3, true, false, 10, 7}, Case{3, true, false, 12, 9}, Case{3, true, false, 13, 7},
                          Case{3, true, false, 9, 9}, Case{3, true, false, 2000000000, 8}, Case{-1, true, false, 12, 2},
                          Case{-1, true, false, -3, 0}, Case{-1, true, false, 25, 5}, Case{0, true, false, 12, 2},
                          Case{-7, true, false, 12, 2}, Case{-1, false, true, 12, 9}, Case{-1, false, false, 4, 4}}) {
        SCOPED_TRACE(testing::Message() << "lastX " << c.lastX << " loop " << c.loop << " index " << c.index);
        skins->m_loopLastX = c.lastX;
        skins->m_loop = c.loop;
        skins->m_clamp = c.clamp;
        EXPECT_EQ(skins->Get(c.index), c.expected);
    }
}

TEST_F(HelpersTest, AccessorKeepsItsIndexInTheChosenStore) {
    SkinAccessor* skins = SkinAccessor::Instance();
    // Nothing is stored yet, so the argument comes back as the default.
    EXPECT_EQ(skins->GetIndex(4), 4);
    skins->SetIndex(3);
    skins->IncrementIndex(2);
    // The preferences key is the two parts joined without a separator, and the stored value is 3 +
    // 2 = 5.
    EXPECT_EQ(PlayerPrefs::GetInt("skin_index_hat"), 5);
    EXPECT_EQ(skins->GetCurrent(), 5);
    Random::InitState(5);
    int drawn = skins->GetRandom();
    EXPECT_GE(drawn, 0);
    EXPECT_LT(drawn, 10);

    std::map<std::string, int> bucket;
    // The bucket store receives key and sub key separately; the test joins them with a bar so that
    // its keys differ from the preferences key.
    AccessorIndexStore::SetBucketStore(
        [&](const std::string& key, int def, const std::string& sub) {
            auto it = bucket.find(key + "|" + sub);
            return it == bucket.end() ? def : it->second;
        },
        [&](const std::string& key, int value, const std::string& sub) { bucket[key + "|" + sub] = value; });
    Engine::Reset();
    SkinAccessor::s_buckets = true;
    SkinAccessor* again = SkinAccessor::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->UsesBuckets());
    // Preferences still hold 5, so a result of 0 proves that the index is now read from the empty
    // bucket.
    EXPECT_EQ(again->GetIndex(), 0);
    again->SetIndex(7);
    EXPECT_EQ(bucket["skin_index|_hat"], 7);
    EXPECT_EQ(PlayerPrefs::GetInt("skin_index_hat"), 5);
}

struct Tag : Component {};
INK_REGISTER_TYPE_AS(Tag, "MotionHelpersTestTag");

TEST_F(HelpersTest, AFixedPoolRunsOutAndReusesWhatComesBack) {
    GameObject* original = Make("Coin");
    auto* tag = original->AddComponent<Tag>();
    Transform* shelf = Make("Shelf")->transform();
    // A pool that may not grow, filled up front with two copies under the shelf; the element it
    // copies is not counted among them.
    TamGameplay::Pool<Tag> pool(false, tag, 2, shelf);
    EXPECT_EQ(shelf->childCount(), 2);
    EXPECT_EQ(pool.IdleCount(), 2);
    Tag* a = pool.GetElement();
    Tag* b = pool.GetElement();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->gameObject()->GetName(), "Coin");
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // Both copies are out and the pool is fixed, so callers must be ready for null.
    EXPECT_EQ(pool.GetElement(), nullptr);
    pool.ReturnElement(a);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(pool.GetElement(), a);
}

TEST_F(HelpersTest, ReturningAnElementTwiceNeverHandsItToTwoUsers) {
    GameObject* original = Make("Shot");
    auto* tag = original->AddComponent<Tag>();
    TamGameplay::Pool<Tag> pool(true, tag, 0, nullptr);
    Tag* a = pool.GetElement();
    ASSERT_NE(a, nullptr);
    // The second return must be ignored. Were the element queued twice, the next two calls would
    // hand the same object to two users.
    pool.ReturnElement(a);
    pool.ReturnElement(a);
    EXPECT_EQ(pool.IdleCount(), 1);
    Tag* first = pool.GetElement();
    Tag* second = pool.GetElement();  // a new copy: the pool is dynamic
    EXPECT_EQ(first, a);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, a);

    Transform* holder = Make("Holder", {5, 0, 0})->transform();
    // Both earlier elements are still out, so this is a further copy, placed under the holder.
    Tag* held = pool.GetElement(holder, false);
    EXPECT_EQ(held->transform()->parent(), holder);
    // Taken while the element is alive: after Clear the raw pointer may no longer be used, but the
    // Ref can still be asked.
    Ref<Tag> heldRef(held);
    pool.ReturnElement(held);
    pool.Clear();
    // A frame passes before the Ref is checked, so the test does not demand that Clear destroys at
    // once.
    Frame();
    EXPECT_EQ(pool.IdleCount(), 0);
    EXPECT_FALSE(heldRef);
}

TEST_F(HelpersTest, IntersectionTestsUseTheCollidersAtTheirPoses) {
    auto box = [this](const char* name, Vector3 at) {
        GameObject* go = Make(name, at);
        go->AddComponent<BoxCollider>();
        return go;
    };
    GameObject* target = box("Target", {0, 0, 0});
    GameObject* touching = box("Touching", {0.8f, 0, 0});
    GameObject* apart = box("Apart", {3, 0, 0});
    // The target is in its own list and has to be skipped, otherwise it would overlap itself and
    // the first check would fail.
    std::vector<Ref<GameObject>> others{target, apart};
    EXPECT_FALSE(TamGameplay::CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, others));
    others.emplace_back(touching);
    EXPECT_TRUE(TamGameplay::CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, others));
    EXPECT_FALSE(TamGameplay::CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, others, 0.5f));
    // The list still holds a Ref to the destroyed object, which must be passed over without
    // waiting for a frame.
    Destroy(touching);
    EXPECT_FALSE(TamGameplay::CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, others));
    // An object without a collider counts as intersecting, so a false result implies that a
    // collider was there to test.
    EXPECT_TRUE(TamGameplay::CollisionHelper::DoesIntersectWithOtherSpawnedObjects(Make("Bare"), others));
}

TEST_F(HelpersTest, ComponentLookupClimbsToTheNearestAncestor) {
    GameObject* top = Make("Top");
    GameObject* mid = Make("Mid");
    GameObject* leaf = Make("Leaf");
    mid->transform()->SetParent(top->transform());
    leaf->transform()->SetParent(mid->transform());
    auto* topTag = top->AddComponent<Tag>();
    // The search passes mid, which has no Tag yet, and reaches top. Once mid has one, the nearer
    // ancestor wins.
    EXPECT_EQ(TamGameplay::GetComponentInSelfOrFirstParent<Tag>(leaf), topTag);
    auto* midTag = mid->AddComponent<Tag>();
    EXPECT_EQ(TamGameplay::GetComponentInSelfOrFirstParent<Tag>(leaf), midTag);
    EXPECT_EQ(TamGameplay::GetComponentInSelfOrFirstParent<Collider>(leaf), nullptr);
}

TEST_F(HelpersTest, RandomPointsStayInsideTheirShapes) {
    Random::InitState(9);
    GameObject* ball = Make("Ball", {10, 0, 0});
    ball->transform()->SetLocalScale({2, 5, 5});  // only x scales the radius
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->m_radius = 1.5f;
    // A far-off centre shows that the collider's offset is ignored: points are measured from the
    // object's position, within 1.5 * 2 = 3.
    sphere->m_center = {100, 0, 0};
    // The second argument is the full size, so the limits below are its halves: 1, 2 and 3.
    TamGameplay::Bounds box({0, 0, 0}, {2, 4, 6});
    for (int i = 0; i < 500; ++i) {
        ASSERT_LE(Vec::Distance(TamGameplay::ColliderExtension::RandomPointInSphere(sphere), {10, 0, 0}), 3.f + 1e-5f);
        Vector3 p = TamGameplay::ColliderExtension::RandomPointInBounds(box);
        ASSERT_TRUE(std::fabs(p.x) <= 1.f && std::fabs(p.y) <= 2.f && std::fabs(p.z) <= 3.f);
    }
}

}  // namespace
