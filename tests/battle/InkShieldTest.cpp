/*
 * Follows a drawn stroke from pointer input to shield blocks on the vehicle, and then tests those
 * blocks against projectiles. Strokes are drawn at z = 1, the drive event turns them into blocks
 * under the deck, and the arrows fly in the plane z = 0 where the blocks stand. Because the camera
 * looks from z = -10, a stroke shrinks to 10/11 of its size on the way, which is where the odd
 * lengths in the tests come from.
 */
#include "BattleFixture.h"
#include "battle/Chunk.h"
#include "battle/Draw.h"
#include "battle/PlatFormContainer.h"
#include "battle/Weapon.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/input/Input.h"

using namespace Ink;
using TamGameplay::GameplayEvents;
using TamGameplay::TouchArea;

namespace BattleTest {

/// A drawing over a deck at the origin (drawing depth z = 1, fighting plane z = 0), the camera at
/// z = −10, and the shipped shield block.
class InkShieldTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Config().noOfHit = 2;
        Config().Puff = PrefabRef{"Prefabs/Battle/Puff"};
        camera = MakeCamera();
        GameObject* deckObject = Make("Deck");
        deck = deckObject->AddComponent<PlatFormContainer>();
        GameObject* depth = Make("DrawPlane", {0, 0, 1});
        GameObject* go = Make("Draw");
        draw = go->AddComponent<Draw>();
        draw->m_linerender = PrefabRef{"Prefabs/Battle/Line"};
        draw->m_startObj = Ref<Transform>(depth->transform());
        draw->m_threshhold = 0.5f;
        // The references and the spacing of 0.5 are set before anything is activated, and the step
        // then lets the components start.
        deckObject->SetActive(true);
        depth->SetActive(true);
        go->SetActive(true);
        Step();
    }
    /// A stroke from a to b (points at the drawing depth) over frames frames.
    void Stroke(Vector3 a, Vector3 b, int frames) {
        PointAt(a);
        Step();
        TouchArea::SendInputEvent(TouchArea::PressType::DOWN);
        for (int i = 0; i <= frames; ++i) {
            PointAt(a + (b - a) * (static_cast<float>(i) / static_cast<float>(frames)));
            Step();
        }
        TouchArea::SendInputEvent(TouchArea::PressType::UP);
        Step();
    }
    void PointAt(Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        Input::QueueMouseMove({s.x, s.y});
    }
    std::vector<Chunk*> Blocks() const { return deck->gameObject()->GetComponentsInChildren<Chunk>(); }
    /// A projectile of a side flying along −x at the height y in the fighting plane.
    GameObject* Arrow(bool player, float y, float x = 4.f) {
        GameObject* go = Make("Arrow", {x, y, 0});
        AddBody(go, false, false);
        go->AddComponent<SphereCollider>()->m_radius = 0.15f;
        go->GetComponent<SphereCollider>()->m_isTrigger = true;
        auto* weapon = go->AddComponent<Weapon>();
        weapon->m_isDestroy = true;
        weapon->m_player = player;
        go->SetActive(true);
        go->GetComponent<Rigidbody>()->SetVelocity({-10, 0, 0});
        return go;
    }

    Camera* camera = nullptr;
    PlatFormContainer* deck = nullptr;
    Draw* draw = nullptr;
};

TEST_F(InkShieldTest, EachStrokeBecomesARowOfBlocksOnTheVehicleWhereItWasDrawn) {
    // Drawn at z = 1, seen from z = −10: in the plane z = 0 the stroke shows at 10/11 of its size.
    Stroke({2.2f, 0, 1}, {2.2f, 2.31f, 1}, 21);
    Stroke({-2.2f, 2.2f, 1}, {-0.88f, 2.2f, 1}, 12);
    EXPECT_TRUE(Blocks().empty()) << "nothing is laid while drawing";
    GameplayEvents::DriveVehicle.Invoke();
    Step();
    EXPECT_TRUE(draw->m_stopDrawing) << "the drive ends drawing";
    std::vector<Vector3> wall, roof;
    for (Chunk* c : Blocks()) {
        EXPECT_EQ(c->transform()->parent()->parent(), deck->transform()) << "each block rides on the vehicle";
        const Vector3 p = c->transform()->position();
        EXPECT_NEAR(p.z, 0.f, 1e-3f) << "in the fighting plane";
        (p.x > 0 ? wall : roof).push_back(p);
    }
    ASSERT_EQ(wall.size(), 4u) << "2.1 units of stroke, a block every 0.5 from its start";
    EXPECT_EQ(roof.size(), 2u) << "1.2 units: the gap between strokes is not bridged";
    for (size_t i = 0; i < wall.size(); ++i) {
        EXPECT_NEAR(wall[i].x, 2.f, 1e-3f);
        EXPECT_NEAR(wall[i].y, 0.5f * static_cast<float>(i + 1), 1e-3f);
    }
    deck->transform()->SetPosition({1, 0, 0});
    Step();
    // The wall's block stood at x = 2, and moving the deck by 1 carries it to 3.
    EXPECT_NEAR(Blocks().front()->transform()->position().x, 3.f, 1e-3f) << "and moves with it";
    EXPECT_EQ(draw->LayShield(), 6) << "the laying itself reports what it laid";
}

TEST_F(InkShieldTest, BlocksStopEnemyProjectilesTakeHitsAndBreakWhileTheCrewsOwnPassThrough) {
    // The height of 1.1 shrinks to 1.0, enough for blocks at 0.5 and 1.0. All arrows fly at the
    // height of the first, so the hits add up on a single block.
    Stroke({2.2f, 0, 1}, {2.2f, 1.1f, 1}, 10);
    GameplayEvents::DriveVehicle.Invoke();
    Step();
    ASSERT_EQ(Blocks().size(), 2u);
    const float low = Blocks().front()->transform()->position().y;

    Ref<GameObject> own(Arrow(true, low));
    StepSeconds(0.6f);
    ASSERT_TRUE(own) << "the player's own arrow flies through its shield";
    EXPECT_LT(own->transform()->position().x, 1.f);
    EXPECT_EQ(Blocks().size(), 2u);

    Ref<GameObject> first(Arrow(false, low));
    StepSeconds(0.6f);
    EXPECT_FALSE(first) << "an enemy arrow is stopped";
    EXPECT_EQ(Blocks().size(), 2u) << "the block takes a hit";
    // With noOfHit 2 the first enemy arrow left the block standing; this one uses up the last hit.
    // The player's own arrow did not count, or the block would have broken one arrow earlier.
    Ref<GameObject> second(Arrow(false, low));
    StepSeconds(0.6f);
    EXPECT_FALSE(second);
    Step();
    ASSERT_EQ(Blocks().size(), 1u) << "and breaks on the configured hit";
    bool puffed = false;
    // The puff is looked for among the scene's roots, because it has to outlive the block that
    // broke.
    for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects()) puffed |= root->GetName() == "Puff";
    EXPECT_TRUE(puffed) << "with a puff";
}

}  // namespace BattleTest
