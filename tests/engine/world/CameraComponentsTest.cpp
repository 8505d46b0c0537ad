/*
 * Exercises cameras, virtual cameras and renderers without looking at pixels. Projection is
 * checked by sending world points to the screen and back, shot selection by ticking the engine and
 * reading the transform of the real camera, and renderers by inspecting the RenderFrame that
 * BuildFrame fills. The engine is reset around each test, so objects of one test do not take part
 * in the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/world/Camera.h"
#include "engine/world/RenderSystem.h"
#include "engine/world/Renderers.h"
#include "engine/world/VirtualCamera.h"

using namespace Ink;

namespace {

class CameraComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(CameraComponentsTest, ScreenPointsRoundTripThroughTheMainCamera) {
    GameObject* go = GameObject::Create("Cam");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({1, 2, -10});
    go->transform()->SetRotation(Quat::Euler(10, 20, 0));
    Camera* cam = go->AddComponent<Camera>();
    ASSERT_EQ(Camera::main(), cam);
    const Vector3 worlds[] = {{0, 0, 0}, {3, -1, 4}, {-2, 5, 20}};
    for (const Vector3& w : worlds) {
        Vector3 s = cam->WorldToScreenPoint(w);
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(Vec::Distance(back, w), 0.f, 1e-3f);
        Ray r = cam->ScreenPointToRay(s);
        // Both vectors have length one, so their cross product has the length of the sine of the
        // angle between them; near zero means the ray runs along the line to w.
        EXPECT_NEAR(Vec::Magnitude(Vec::Cross(r.direction, Vec::Normalized(w - r.origin))), 0.f, 1e-3f);
    }
    // The screen centre looks straight ahead; screen pixels count from the bottom left.
    Vector3 centre = cam->WorldToScreenPoint(go->transform()->position() + go->transform()->forward() * 5.f);
    EXPECT_NEAR(centre.x, RenderSystem::Get().ScreenWidth() / 2.f, 1e-2f);
    EXPECT_NEAR(centre.y, RenderSystem::Get().ScreenHeight() / 2.f, 1e-2f);
    // The z of a screen point is depth in world units, so a point 5 units ahead gives 5.
    // ScreenToWorldPoint needs that depth to find the way back.
    EXPECT_NEAR(centre.z, 5.f, 1e-3f);
    EXPECT_GT(cam->WorldToScreenPoint(go->transform()->position() + go->transform()->up() * 1.f + go->transform()->forward() * 5.f).y,
              centre.y);
}

TEST_F(CameraComponentsTest, MainCameraTakesTheHighestPriorityLiveVirtualCamera) {
    GameObject* camGo = GameObject::Create("Cam");
    camGo->AddComponent<Camera>();
    auto shot = [](const char* name, int priority, Vector3 pos, float fov) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* v = go->AddComponent<VirtualCamera>();
        v->m_priority = priority;
        v->m_fieldOfView = fov;
        return v;
    };
    VirtualCamera* draw = shot("Draw", 10, {0, 5, -5}, 50);
    VirtualCamera* fight = shot("Fight", 5, {0, 9, -12}, 70);
    Engine::Tick(0.02f);
    EXPECT_EQ(camGo->transform()->position(), Vector3(0, 5, -5));
    // Priority 20 now beats 10. The camera must stand at the new shot after a single tick, so the
    // change is a cut and not a blend.
    fight->SetPriority(20);
    Engine::Tick(0.02f);
    EXPECT_EQ(camGo->transform()->position(), Vector3(0, 9, -12));
    EXPECT_FLOAT_EQ(Camera::main()->m_fieldOfView, 70.f);

    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({4, 0, 0});
    fight->SetFollow(target->transform());
    fight->m_followOffset = {0, 3, -6};
    Engine::Tick(0.02f);
    // The follow target replaces the shot's own position: (4, 0, 0) plus the offset (0, 3, -6)
    // gives (4, 3, -6).
    EXPECT_EQ(camGo->transform()->position(), Vector3(4, 3, -6));
    Destroy(fight->gameObject());
    // Destroyed objects are freed at the end of a tick, so only the second tick is certain to
    // choose without this shot.
    Engine::Tick(0.02f);
    Engine::Tick(0.02f);
    EXPECT_EQ(camGo->transform()->position(), Vector3(0, 5, -5)) << "a destroyed shot hands over to the next";
    (void)draw;
}

TEST_F(CameraComponentsTest, RenderersBecomeDrawsOfTheFrame) {
    GameObject::Create("Cam")->AddComponent<Camera>();
    GameObject* box = GameObject::Create("Box");
    auto* mesh = box->AddComponent<MeshRenderer>();
    mesh->material()->color = Color::Red();
    box->AddComponent<Outline>();
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}});
    GameObject::Create("Hidden")->AddComponent<MeshRenderer>()->gameObject()->SetActive(false);
    RenderFrame frame;
    RenderSystem::Get().BuildFrame(frame);
    // Two mesh renderers exist, but the one on the inactive object adds no draw.
    ASSERT_EQ(frame.meshes.size(), 1u);
    EXPECT_EQ(frame.meshes[0].color, Color::Red());
    EXPECT_EQ(frame.outlines.size(), 1u);
    ASSERT_EQ(frame.lines.size(), 1u);
    EXPECT_EQ(frame.lines[0].pointCount, 3u);
}

}  // namespace
