/*
 * Exercises camera helpers and small scene components by building objects in a test world,
 * advancing frames and reading back what changed. The camera cases check pure calculations first
 * and then the same results on a live Camera. The component cases follow time scale, delayed
 * destruction and events from their source to a listener. Components that read their fields at
 * startup are configured on an inactive object, which is activated only once the fields are set.
 * Listeners write names into a list, so one comparison checks who was heard, how often and in what
 * order.
 */
#include <nlohmann/json.hpp>

#include "engine/core/ObjectBuilder.h"
#include "engine/core/Time.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/RenderSystem.h"
#include "engine/world/Rigidbody.h"
#include "motion/CameraAutoFit.h"
#include "motion/CameraUtils.h"
#include "motion/Collider2D.h"
#include "motion/EventPropagator.h"
#include "motion/ExecuteOnTrigger.h"
#include "motion/ExecuteOnTrigger2D.h"
#include "motion/KillMePlease.h"
#include "motion/MotionFixture.h"
#include "motion/TimeStopper.h"

using namespace Ink;
using TamGameplay::CameraUtils;

namespace {

// Stands in as the target of calls bound in scene data. Heard takes no argument and adds a fixed
// word, so an entry made through data can be told from one made by a code listener that stores the
// event's own string.
class Tally : public Component {
public:
    std::vector<std::string> heard;
    void Heard() { heard.push_back("data"); }
};

}  // namespace

// Scene data names both the type and the method as strings, so both must be registered before the
// JSON in the last test can resolve "Tally" and "Heard".
INK_REGISTER_TYPE(Tally);
INK_REGISTER_METHOD(Tally, Heard);

namespace {

class SceneComponentsTest : public InkTest::MotionFixture {
protected:
    // Some tests enlarge the shared render target. The size is put back before the base teardown
    // so that later tests do not inherit a different aspect.
    void TearDown() override {
        RenderSystem::Get().Device().SetTargetSize(540, 960);
        MotionFixture::TearDown();
    }
    // Real frames of 0.25 s at whatever time scale the components set.
    void RealFrames(int n) {
        for (int i = 0; i < n; ++i) Engine::Tick(0.25f);
    }
};

// The limit is a height of more than 1.8 times the width: 1944 / 1080 is exactly 1.8 and does not
// count, while 1945 / 1080 is about 1.8009 and does. A width of zero must give false, although a
// plain division would yield infinity and pass the limit.
TEST_F(SceneComponentsTest, TallScreensCountAsLargeDevices) {
    struct Case { int w, h; bool large; };
    for (const Case& c : {Case{1080, 2160, true}, Case{1080, 1920, false}, Case{1080, 1944, false},
                          Case{1080, 1945, true}, Case{0, 100, false}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(CameraUtils::PlayingOnLargeDevice(c.w, c.h), c.large);
    }
    // The overload without arguments takes its size from the render target, here a ratio of 2.
    RenderSystem::Get().Device().SetTargetSize(1080, 2160);
    EXPECT_TRUE(CameraUtils::PlayingOnLargeDevice());
}

// The reference aspect is about 0.56097. 1080 / 1920 is 0.5625, slightly wider, so the width
// shrinks to 0.56097 / 0.5625 = 0.99728 and the height stays full. 1080 / 2400 is 0.45, narrower,
// so the height shrinks to about 0.802 instead. The spare space is split evenly between the two
// sides.
TEST_F(SceneComponentsTest, AutoFitBoxesTheCameraToTheReferenceAspect) {
    Rect wide = TamGameplay::CameraAutoFit::ViewportFor(1080, 1920);
    EXPECT_NEAR(wide.width, 0.99728f, 1e-5f);
    EXPECT_NEAR(wide.x, (1.f - wide.width) * 0.5f, 1e-6f);
    EXPECT_EQ(wide.y, 0.f);
    EXPECT_EQ(wide.height, 1.f);
    Rect narrow = TamGameplay::CameraAutoFit::ViewportFor(1080, 2400);
    EXPECT_NEAR(narrow.height, 0.45f / 0.56097174f, 1e-5f);
    EXPECT_NEAR(narrow.y, (1.f - narrow.height) * 0.5f, 1e-6f);
    EXPECT_EQ(narrow.width, 1.f);

    RenderSystem::Get().Device().SetTargetSize(1080, 2400);
    GameObject* go = Make("Camera");
    auto* cam = go->AddComponent<Camera>();
    go->AddComponent<TamGameplay::CameraAutoFit>();
    Frame();
    // The component must apply the very rect the static function returns, so the comparison has no
    // tolerance.
    EXPECT_EQ(cam->m_rect, narrow);
}

TEST_F(SceneComponentsTest, FramingDistanceUsesTheWiderOfBothHalfAngles) {
    // A 60° field of view at aspect 0.5 gives half angles of 30° and 15°. Padding 1 needs 1 / tan
    // 30° = 1.732 one way and 1 / tan 15° = 3.732 the other, and the larger distance wins.
    EXPECT_NEAR(CameraUtils::FramingDistance(0.f, 0.f, 60.f, 0.5f, 1.f), 3.732f, 1e-3f);
    // With no padding, half the extent of 10 has to fit within 30°: 5 / tan 30° is about 8.66.
    EXPECT_NEAR(CameraUtils::FramingDistance(10.f, 0.f, 60.f, 1.f, 0.f), 5.f / std::tan(30.f * Mathf::DEG2RAD), 1e-3f);
    // So wide that f·a/2 passes 90°: the camera must still stand in front of the group.
    float d = CameraUtils::FramingDistance(10.f, 0.f, 120.f, 2.f, 0.f);
    // Here 120 · 2 / 2 is 120°, whose tangent is negative. Used as it is, it would give about
    // -2.89 and put the camera behind the group.
    EXPECT_GT(d, 0.f);
    EXPECT_TRUE(std::isfinite(d));
}

// Only the position may change; the tilted rotation must come back exactly as it was. Fitting is
// judged through the camera's own projection: z above 0 means in front of it, and x and y between
// 0 and 1 mean inside the picture.
TEST_F(SceneComponentsTest, PositionCameraBacksOffAlongItsViewUntilTheGroupFits) {
    GameObject* camGo = Make("Camera");
    camGo->transform()->SetRotation(Quat::Euler(20, 30, 0));
    auto* cam = camGo->AddComponent<Camera>();
    std::vector<Ref<GameObject>> group{Make("A", {-3, 0, 10}), Make("B", {4, 2, 12}), Make("C", {0, -1, 8})};
    const Quaternion before = camGo->transform()->rotation();
    CameraUtils::PositionCamera(cam, group, {0, 0, 10}, 0.5f);
    EXPECT_EQ(camGo->transform()->rotation(), before);
    for (const auto& ref : group) {
        Vector3 v = cam->WorldToViewportPoint(ref->transform()->position());
        SCOPED_TRACE(ref->GetName());
        EXPECT_GT(v.z, 0.f);
        EXPECT_TRUE(v.x > 0.f && v.x < 1.f && v.y > 0.f && v.y < 1.f) << v.x << ", " << v.y;
    }
    // Boxes: the single box at the origin with padding 1.
    camGo->transform()->SetRotation(Quat::Identity());
    // The box has no size, so the padding alone sets the distance. With identity rotation the
    // camera looks along +z and therefore backs off to negative z.
    CameraUtils::PositionCamera(cam, std::vector<TamGameplay::Bounds>{{Vector3(0.f), Vector3(0.f)}}, Vector3(0.f), 1.f);
    float expected = CameraUtils::FramingDistance(0.f, 0.f, cam->m_fieldOfView, cam->aspect(), 1.f);
    EXPECT_TRUE(Vec::Approximately(camGo->transform()->position(), {0, 0, -expected}));
}

// The first stopper finds 0.5 and the second finds 0, and each gives back what it found.
// Destroying them in reverse order therefore goes through 0 before it returns to 0.5. A live
// stopper also sets the scale to 0 again on the next tick when other code changes it.
TEST_F(SceneComponentsTest, TimeStoppersRestoreTheScaleEachOneFound) {
    Time::SetTimeScale(0.5f);
    GameObject* first = Make("First");
    first->AddComponent<TamGameplay::TimeStopper>();
    EXPECT_EQ(Time::timeScale(), 0.f);
    GameObject* second = Make("Second");
    second->AddComponent<TamGameplay::TimeStopper>();
    Time::SetTimeScale(1.f);  // somebody else tries to restart time
    RealFrames(1);
    EXPECT_EQ(Time::timeScale(), 0.f);
    Destroy(second);
    RealFrames(1);
    EXPECT_EQ(Time::timeScale(), 0.f);  // the second one found 0
    Destroy(first);
    RealFrames(1);
    EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(SceneComponentsTest, KillMePleaseCountsFromCreationOrFromStart) {
    // The object stays inactive until the mode and delay are set, because a countdown from
    // creation begins on activation. The result is a Ref, which tests false once the object is
    // destroyed, where a raw pointer would dangle.
    auto make = [this](bool onAwake, float delay) {
        GameObject* go = Make(onAwake ? "OnAwake" : "OnStart");
        go->SetActive(false);
        auto* k = go->AddComponent<TamGameplay::KillMePlease>();
        k->m_onAwake = onAwake;
        k->m_killTime = delay;
        go->SetActive(true);
        return Ref<GameObject>(go);
    };
    // A zero delay destroys the object during activation, before any tick. With 0.5 s the object
    // outlives the first tick of 0.25 s and is gone after the second.
    Ref<GameObject> now = make(true, 0.f);
    Ref<GameObject> soon = make(true, 0.5f);
    EXPECT_FALSE(now);
    RealFrames(1);
    EXPECT_TRUE(soon);
    RealFrames(1);
    EXPECT_FALSE(soon);

    Ref<GameObject> late = make(false, 0.25f);
    RealFrames(1);  // Start schedules the countdown
    EXPECT_TRUE(late);
    RealFrames(1);
    EXPECT_FALSE(late);
}

TEST_F(SceneComponentsTest, EventPropagatorReRaisesTheNamedEvent) {
    auto* p = Make("Hub")->AddComponent<TamGameplay::EventPropagator>();
    std::vector<std::string> heard;
    p->m_event += TamGameplay::StringEvent::CallbackType::Lambda([&](const std::string& s) { heard.push_back(s); });
    p->PropagateEvent("Boom");
    p->PropagateEvent("Bang");
    EXPECT_EQ(heard, (std::vector<std::string>{"Boom", "Bang"}));
}

TEST_F(SceneComponentsTest, ExecuteOnTriggerForwardsTheEnteringCollider) {
    GameObject* zone = Make("Zone");
    zone->SetActive(false);
    zone->AddComponent<BoxCollider>()->m_isTrigger = true;
    auto* forward = zone->AddComponent<TamGameplay::ExecuteOnTrigger>();
    zone->SetActive(true);
    std::vector<std::string> entered;
    forward->m_events += Callback<void(Collider*)>::Lambda([&](Collider* c) { entered.push_back(c->gameObject()->GetName()); });
    GameObject* crate = Make("Crate", {0, 3, 0});
    crate->SetActive(false);
    crate->AddComponent<BoxCollider>();
    // Being kinematic, the crate stays where the test puts it: clear of the zone at height 3, then
    // overlapping it at 0.5.
    crate->AddComponent<Rigidbody>()->m_isKinematic = true;
    crate->SetActive(true);
    Frame(0.04f);
    EXPECT_TRUE(entered.empty());
    crate->transform()->SetPosition({0, 0.5f, 0});
    Frame(0.04f);
    EXPECT_EQ(entered, std::vector<std::string>{"Crate"});
}

TEST_F(SceneComponentsTest, ExecuteOnTrigger2DForwardsOncePerEntryWithOrWithout3DPhysics) {
    for (bool with3D : {false, true}) {
        SCOPED_TRACE(with3D ? "with 3-D colliders" : "2-D only");
        // Each pass needs an empty world, otherwise the zone and ball of the first pass would
        // still be there in the second. The floor lies 50 units down, so it adds a 3-D collider
        // without touching anything.
        Engine::Reset();
        if (with3D) Make("Floor", {0, -50, 0})->AddComponent<BoxCollider>();
        GameObject* zone = Make("Zone2D");
        zone->SetActive(false);
        zone->AddComponent<TamGameplay::Collider2D>()->m_isTrigger = true;
        auto* forward = zone->AddComponent<TamGameplay::ExecuteOnTrigger2D>();
        zone->SetActive(true);
        std::vector<std::string> entered;
        forward->m_events += Callback<void(TamGameplay::Collider2D*)>::Lambda(
            [&](TamGameplay::Collider2D* c) { entered.push_back(c->gameObject()->GetName()); });
        GameObject* ball = Make("Ball", {5, 0, 0});
        ball->SetActive(false);
        auto* circle = ball->AddComponent<TamGameplay::Collider2D>();
        circle->m_shape = TamGameplay::Collider2D::Shape::Circle;
        circle->m_hasBody = true;
        ball->SetActive(true);
        Frame(0.1f);
        EXPECT_TRUE(entered.empty());
        ball->transform()->SetPosition({0.6f, 0.2f, 7.f});  // depth plays no part
        // Staying inside for three frames still counts as one entry. Only leaving and coming back
        // adds the second.
        Frames(3, 0.1f);
        EXPECT_EQ(entered, std::vector<std::string>{"Ball"});
        ball->transform()->SetPosition({5, 0, 0});
        Frame(0.1f);
        ball->transform()->SetPosition({0, 0, 0});
        Frame(0.1f);
        EXPECT_EQ(entered.size(), 2u);
    }
}

TEST_F(SceneComponentsTest, EventsBoundInSceneDataRunBeforeCodeListeners) {
    Prefab prefab("Test/Hub", nlohmann::json::parse(R"({"name": "Hub", "components": [
        {"type": "Tally", "id": "tally"},
        {"type": "EventPropagator", "m_event": {"m_calls": [{"target": {"$ref": "tally"}, "method": "Heard"}]}},
        {"type": "ExecuteOnTrigger", "m_events": {"m_calls": [{"target": {"$ref": "tally"}, "method": "Heard"}]}},
        {"type": "ExecuteOnTrigger2D", "m_events": {"m_calls": [{"target": {"$ref": "tally"}, "method": "Heard"}]}}]})"));
    GameObject* hub = Instantiate(&prefab);
    Tally* tally = hub->GetComponent<Tally>();
    auto* propagator = hub->GetComponent<TamGameplay::EventPropagator>();
    propagator->m_event += TamGameplay::StringEvent::CallbackType::Lambda(
        [&](const std::string& s) { tally->heard.push_back(s); });
    propagator->PropagateEvent("Boom");
    EXPECT_EQ(tally->heard, (std::vector<std::string>{"data", "Boom"}));
    // A null collider will do, since the bound method takes no argument. Each forwarder adds one
    // entry to the two already there, which makes four.
    hub->GetComponent<TamGameplay::ExecuteOnTrigger>()->OnTriggerEnter(nullptr);
    hub->GetComponent<TamGameplay::ExecuteOnTrigger2D>()->OnTriggerEnter2D(nullptr);
    EXPECT_EQ(tally->heard.size(), 4u) << "both trigger forwarders run their data-bound calls";
}

}  // namespace
