/*
 * Tests drawing with the finger and what is built from the strokes: ink use, highlights, laid
 * blocks, direction markers, the vehicle swap and the block grid. The stroke tests share a fixture
 * that builds a camera, a drawing plane and a Draw component, then sends presses through TouchArea
 * and moves the pointer through Input. Each ink level that Draw sends is kept in inkSent, which
 * serves both as the gauge reading and as a count of drawn frames. The expected numbers rest on a
 * step of 0.02 s.
 */
#include "BattleFixture.h"
#include "battle/Draw.h"
#include "battle/Grid.h"
#include "battle/GridBlock.h"
#include "battle/SpawnVehicle.h"
#include "battle/SwitchVehicle.h"
#include "engine/input/ScriptedInput.h"
#include "engine/world/Renderers.h"

using namespace Ink;
using TamGameplay::GameplayEvents;
using TamGameplay::TouchArea;

namespace BattleTest {

// Call BuildDraw after setting the config values a test needs and before using PointAt or Strokes,
// since both work on the camera and Draw it creates.
class DrawingTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The callback is kept in m_ink because TearDown has to hand the same one back to remove
        // it. It captures this, so it must be gone from the static event before the fixture is
        // destroyed.
        m_ink = Callback<void(float)>::Lambda([this](float v) { inkSent.push_back(v); });
        GameplayEvents::Ink += m_ink;
    }
    void TearDown() override {
        GameplayEvents::Ink -= m_ink;
        BattleFixture::TearDown();
    }
    void BuildDraw() {
        camera = MakeCamera();
        GameObject* depth = Make("DrawPlane");
        block = Make("InkBlock");
        block->AddComponent<MeshRenderer>();
        GameObject* go = Make("Draw");
        draw = go->AddComponent<Draw>();
        draw->m_linerender = PrefabRef{"Prefabs/Battle/Line"};
        draw->m_startObj = Ref<Transform>(depth->transform());
        draw->m_cube = Ref<Transform>(block->transform());
        // The references are filled in before the objects are activated, so Draw starts with them
        // set. The block is not activated: it serves as the template that DrawLine copies.
        depth->SetActive(true);
        go->SetActive(true);
        Step();
    }
    void PointAt(Vector3 world) {
        // Going through the screen position makes Draw turn the pointer back into a world point
        // itself, which lets a test compare its points with the world position given here.
        Vector3 s = camera->WorldToScreenPoint(world);
        Input::QueueMouseMove({s.x, s.y});
    }
    std::vector<LineRenderer*> Strokes() const { return draw->gameObject()->GetComponentsInChildren<LineRenderer>(); }

    Camera* camera = nullptr;
    Draw* draw = nullptr;
    GameObject* block = nullptr;
    std::vector<float> inkSent;

private:
    Callback<void(float)> m_ink;
};

TEST_F(DrawingTest, AFullSupplyLastsOneOverInkSpeedSecondsThenDrawingStopsForGood) {
    Config().inkSpeed = 0.1f;
    Config().lineColor = Color(0.2f, 0.1f, 0.5f, 1.f);
    BuildDraw();
    TouchArea::SendInputEvent(TouchArea::PressType::DOWN);
    // A full gauge is 1, so at 0.1 per second it lasts 10 s. The test looks at 9.9 s and again at
    // 10.1 s, which leaves room for rounding in the summed frame times.
    StepSeconds(9.9f);
    EXPECT_TRUE(draw->m_clicked) << "still drawing just before 10 s";
    StepSeconds(0.2f);
    EXPECT_TRUE(draw->m_stopDrawing);
    EXPECT_FALSE(draw->m_clicked);
    ASSERT_FALSE(inkSent.empty());
    EXPECT_LE(inkSent.back(), 0.f);
    // One frame uses 0.1 × 0.02 = 0.002, so the last level sent may lie between 0 and -0.002; the
    // 1e-6 allows for float error.
    EXPECT_GT(inkSent.back(), -0.1f * 0.02f - 1e-6f) << "at most one frame's ink below zero";
    EXPECT_EQ(Strokes().at(0)->positionCount(), static_cast<int>(inkSent.size())) << "one point per frame drawn";
    EXPECT_EQ(Strokes().at(0)->m_startColor, Config().lineColor);

    const size_t sent = inkSent.size();
    TouchArea::SendInputEvent(TouchArea::PressType::UP);
    TouchArea::SendInputEvent(TouchArea::PressType::DOWN);
    Step(10);
    EXPECT_EQ(inkSent.size(), sent) << "a press after the ink ran out sends nothing";
    EXPECT_EQ(Strokes().size(), 1u) << "and draws nothing";
}

TEST_F(DrawingTest, EachPressStartsANewStrokeAndTheGaugeKeepsItsLevel) {
    Config().inkSpeed = 0.5f;
    BuildDraw();
    PointAt({-1, 0, 0});
    Step();
    TouchArea::SendInputEvent(TouchArea::PressType::DOWN);
    Step(10);
    TouchArea::SendInputEvent(TouchArea::PressType::UP);
    // Ten frames at 0.5 per second use 10 × 0.02 × 0.5 = 0.1, so about 0.9 is left at this point.
    const float left = inkSent.back();
    Step(10);
    EXPECT_FLOAT_EQ(inkSent.back(), left) << "no ink is used while the finger is up";
    PointAt({1, 0.5f, 0});
    TouchArea::SendInputEvent(TouchArea::PressType::DOWN);
    Step(5);
    ASSERT_EQ(Strokes().size(), 2u);
    // The second stroke goes on from the level of the first: five frames take another 0.05. A
    // gauge refilled by the new press would fail here.
    EXPECT_NEAR(inkSent.back(), left - 5 * 0.02f * 0.5f, 1e-5f);
    EXPECT_EQ(draw->m_allpoints.size(), 15u) << "all strokes' points in one list";
    EXPECT_TRUE(Vec::Approximately(draw->m_allpoints.back(), {1, 0.5f, 0}, 1e-3f)) << "points lie at the drawing depth";
}

TEST_F(DrawingTest, TheFingerHighlightsOutlinedObjectsItPassesOver) {
    Config().highLightColor = Color(1, 0.8f, 0.2f, 1);
    Config().highWidth = 7.f;
    BuildDraw();
    // The box spans z = 1.75 to 2.25 while the stroke lies at z = 0, so the object is highlighted
    // for being under the finger on the screen, not for touching the stroke.
    GameObject* target = Make("Outlined", {0, 0, 2});
    AddBox(target, {2, 2, 0.5f});
    target->AddComponent<MeshRenderer>();
    Outline* outline = target->AddComponent<Outline>();
    target->SetActive(true);
    Step();
    const Color before = outline->OutlineColor();
    PointAt({0, 0, 0});
    TouchArea::SendInputEvent(TouchArea::PressType::DOWN);
    Step();
    // Guards the next check: if the outline had started in the highlight colour, equality would
    // prove nothing.
    EXPECT_NE(before, Config().highLightColor);
    EXPECT_EQ(outline->OutlineColor(), Config().highLightColor);
    EXPECT_FLOAT_EQ(outline->OutlineWidth(), 7.f);
}

TEST_F(DrawingTest, BlocksAreLaidEverySpacingAlongThePointsAndOnlyOnce) {
    BuildDraw();
    draw->m_threshhold = 1.f;
    draw->DrawLine();
    EXPECT_EQ(draw->index, 0) << "no points: nothing to read";
    // With a spacing of 1, the point at 0.5 is too near to lay a block. The step to 2.2 then
    // passes two spacings, giving blocks at z = 1 and z = 2 with 0.2 left over, so blocks fall
    // between the points and not on them.
    draw->m_allpoints = {{0, 0, 0}, {0, 0, 0.5f}, {0, 0, 2.2f}};
    auto laid = [&] {
        std::vector<Vector3> at;
        for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects())
            if (root->GetName() == "InkBlock" && root != block) at.push_back(root->transform()->position());
        return at;
    };
    draw->DrawLine();
    const std::vector<Vector3> blocks = laid();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_TRUE(Vec::Approximately(blocks[0], {0, 0, 1}));
    EXPECT_TRUE(Vec::Approximately(blocks[1], {0, 0, 2}));
    draw->DrawLine();
    EXPECT_EQ(laid().size(), 2u) << "called again after every point was passed, it lays nothing";
}

TEST_F(DrawingTest, TheDriveSwapsTheDrawingVehicleForTheConfiguredModels) {
    struct Case { VehicleType player, enemy; };
    // Player and enemy get different types in both cases, so a mix-up of the two settings shows.
    // The first case must leave on models 1 (player, second type) and 2 (enemy, first type).
    for (const Case& c : {Case{VehicleType::Type2, VehicleType::Type1}, Case{VehicleType::Type1, VehicleType::Type2}}) {
        SCOPED_TRACE(static_cast<int>(c.player));
        Config().PlayerVehicle = c.player;
        Config().EnemyVehicle = c.enemy;
        GameObject* stand = GameObject::Create("Stand");
        GameObject* driving = Make("Driving");
        GameObject* models[4];
        for (int i = 0; i < 4; ++i) models[i] = Make("Model" + std::to_string(i), Vector3(0.f), driving->transform());
        GameObject* go = Make("Switch");
        auto* sw = go->AddComponent<SwitchVehicle>();
        sw->m_drawVehicle = Ref<GameObject>(stand);
        sw->m_driveVehicle = {Ref<GameObject>(driving)};
        sw->PlayerVehicle1 = Ref<GameObject>(models[0]);
        sw->PlayerVEhicle2 = Ref<GameObject>(models[1]);
        sw->EnemyVehicle1 = Ref<GameObject>(models[2]);
        sw->EnmyVehicle2 = Ref<GameObject>(models[3]);
        go->SetActive(true);
        GameplayEvents::DriveVehicle.Invoke();
        EXPECT_FALSE(stand->activeSelf());
        EXPECT_TRUE(driving->activeSelf());
        // activeSelf reads each model's own switch, so the state of the parent vehicle does not
        // affect these checks.
        EXPECT_EQ(models[0]->activeSelf(), c.player == VehicleType::Type1);
        EXPECT_EQ(models[1]->activeSelf(), c.player == VehicleType::Type2);
        EXPECT_EQ(models[2]->activeSelf(), c.enemy == VehicleType::Type1);
        EXPECT_EQ(models[3]->activeSelf(), c.enemy == VehicleType::Type2);
        // The switch has to be gone before the next case invokes DriveVehicle, or it would answer
        // that event as well.
        Destroy(go);
        Step();
    }
}

TEST_F(DrawingTest, StrokeMarkersPointFromTheFirstToTheLastPoint) {
    GameObject* go = GameObject::Create("Marks");
    auto* grid = go->AddComponent<GridBlock>();
    // Starts at a value that is not zero, to show that GetDir clears its output when it has no
    // points and returns false.
    Vector3 dir(9.f);
    EXPECT_FALSE(grid->GetDir(dir));
    EXPECT_EQ(dir, Vector3(0.f));
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0)}) grid->AddPoints(p);
    auto* spawner = go->AddComponent<SpawnVehicle>();
    spawner->RegisterBlock(grid);
    ScriptedInput::KeyPress(KeyCode::Space);
    Step(2);
    GameObject* marker = nullptr;
    for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects())
        if (root->GetName() == "Cylinder") marker = root;
    ASSERT_TRUE(marker) << "developer key Space marks the registered blocks";
    // The marker stands halfway between the first point (0, 0, 0) and the last (2, 0, 0).
    EXPECT_TRUE(Vec::Approximately(marker->transform()->position(), {1, 0, 0}));
    EXPECT_TRUE(grid->GetDir(dir));
    // The direction is last minus first and is not normalised, so its length is that of the
    // stroke's span.
    EXPECT_EQ(dir, Vector3(2, 0, 0));
}

TEST_F(DrawingTest, TheGridCopiesItsBlockOverTheRectangle) {
    // The count of 0 checks that an empty side gives no copies at all.
    for (int xCount : {2, 0}) {
        SCOPED_TRACE(xCount);
        GameObject* start = GameObject::Create("Start");
        start->transform()->SetPosition({1, 1, 0});
        GameObject* cell = Make("Cell");
        AddBox(cell, Vec::One());
        GameObject* go = Make("Grid");
        auto* grid = go->AddComponent<Grid>();
        grid->m_startPoint = Ref<Transform>(start->transform());
        grid->m_collider = Ref<Transform>(cell->transform());
        grid->m_dis = 1.5f;
        grid->m_scale = 0.5f;
        grid->m_xCount = xCount;
        grid->m_yCount = 3;
        go->SetActive(true);
        Step();
        std::vector<Vector3> at;
        for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects())
            if (root->GetName() == "Cell" && root != cell) {
                at.push_back(root->transform()->position());
                EXPECT_EQ(root->transform()->localScale(), Vec::One() * 0.5f);
            }
        EXPECT_EQ(at.size(), static_cast<size_t>(xCount * 3));
        if (xCount == 2) {
            // The last copy is the far corner: x = 1 + 1 × 1.5 = 2.5 and y = 1 + 2 × 1.5 = 4. This
            // relies on the scene listing its roots in the order they were created.
            EXPECT_TRUE(Vec::Approximately(at.back(), {2.5f, 4.f, 0}));
        }
        // Copies left from this case would be counted in the next one, which expects none.
        Engine::Reset();
    }
}

}  // namespace BattleTest
