/*
 * Follows a crew member from the tray to its place in the fight. The tests press a tray entry,
 * drag the figure, release it and let it fall, then read which platform it landed on from its Id.
 * Raising DriveVehicle afterwards fixes the landed figures to their platforms and arms them, which
 * needs the platform container registered in the BattleDirectory. BuildStage takes the tray's data
 * assets, and their order and numbers are what the counts are checked against.
 */
#include "StageBuilder.h"
#include "battle/Shoot.h"
#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"

using namespace Ink;
using TamGameplay::GameplayEvents;

namespace BattleTest {

class CrewPlacementTest : public PlacementFixture {};

TEST_F(CrewPlacementTest, TrayPressesCountDownAndStopAtZero) {
    BuildStage({"Prefabs/Battle/Data/Archer2", "Prefabs/Battle/Data/Sword3"});
    // The Archer2 tray starts with 2, so three presses leave 1, 0 and still 0 rather than -1.
    const int expected[] = {1, 0, 0};
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE(press);
        // Spreads the presses over x = -3, 0 and 3, so the released figures do not drop onto each
        // other.
        const Vector3 at(-3.f + 3.f * static_cast<float>(press), 2.5f, 0.f);
        EXPECT_EQ(PressAndDrag(CharcterType::Archer, at, at), expected[press]);
        Release(at);
    }
    EXPECT_EQ(FindObjectsOfType<Characters>().size(), 2u) << "a press at zero spawns nothing";
    EXPECT_EQ(PressAndDrag(CharcterType::Sword, {0, 2.5f, 0}, {0, 2.5f, 0}), 2) << "each type counts on its own";
}

TEST_F(CrewPlacementTest, GameStartPublishesTheTrayInOrder) {
    BuildStage({"Prefabs/Battle/Data/Sword3", "Prefabs/Battle/Data/Archer2"});
    std::vector<CharacterData*> seen;
    auto listener = Callback<void(const std::vector<CharacterData*>&)>::Lambda([&](const auto& d) { seen = d; });
    GameplayEvents::Data += listener;
    GameplayEvents::SendGameStartedEvent();
    // The listener captures a local vector by reference, so it is removed before the test ends.
    GameplayEvents::Data -= listener;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0]->Characters, CharcterType::Sword);
    EXPECT_EQ(seen[0]->Number, 3);
    EXPECT_EQ(seen[1]->Characters, CharcterType::Archer);
    EXPECT_EQ(seen[1]->Number, 2);
}

TEST_F(CrewPlacementTest, DraggedCrewFollowsTheFingerShowsItsShadowAndLandsWhereDropped) {
    struct Case { const char* name; Vector3 dropAt; int id; bool shadowWhileHeld; };
    // The id is the number of the platform landed on, and -1 stands for none. The shadow shows
    // while there is a platform beneath the figure to cast it on.
    const Case cases[] = {
        {"over platform 2", {-1, 1.4f, 0}, 2, true},
        {"over empty space", {8, 1.4f, 0}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildStage({"Prefabs/Battle/Data/Archer3"});
        // A quick swipe from afar: the crew member must still drop straight down from rest.
        PressAndDrag(CharcterType::Archer, c.dropAt + Vector3(-4, 3, 0), c.dropAt);
        Characters* crew = manager->m_clickedCharcter.Get();
        ASSERT_TRUE(crew);
        EXPECT_LT(Vec::Distance(crew->transform()->position(), c.dropAt), 0.05f) << "it hangs under the finger";
        EXPECT_TRUE(crew->m_body->isKinematic());
        GameObject* shadow = crew->m_fadeObject.Get();
        EXPECT_EQ(shadow->activeSelf(), c.shadowWhileHeld);
        if (c.shadowWhileHeld) {
            EXPECT_NEAR(shadow->transform()->position().y, 0.15f, 1e-3f) << "on the platform top";
        }
        Release(c.dropAt);
        EXPECT_FALSE(shadow->activeSelf());
        StepSeconds(1.f);
        EXPECT_EQ(crew->Id(), c.id);
        EXPECT_NEAR(crew->transform()->position().x, c.dropAt.x, 0.05f);
        // Landing makes the body kinematic again, which holds it on the platform; a figure that
        // missed stays dynamic and keeps falling.
        EXPECT_EQ(crew->m_body->isKinematic(), c.id != -1) << "a landed crew member sticks";
        if (c.id != -1) {
            EXPECT_EQ(crew->m_anim->GetCurrentStateInfo(0).name, "Idle");
        } else {
            EXPECT_LT(crew->transform()->position().y, 0.f) << "nothing caught it";
        }
        Engine::Reset();
        // The reset does away with the platforms, so the pointers to them are dropped before the
        // next case builds its own.
        platforms.clear();
    }
}

TEST_F(CrewPlacementTest, ADraggedCrewMemberLowOnTheScreenStaysOnTopOfTheGroundUnderTheFinger) {
    constexpr int GROUND = 11;
    BuildStage({"Prefabs/Battle/Data/Archer3"});
    GameObject* ground = Make("Ground", {0, -1, 0});
    ground->SetLayer(GROUND);
    AddBox(ground, {40, 1, 40});
    ground->SetActive(true);
    // A layer mask with just bit 11 set, so the ground is found by the drag while other layers are
    // not taken for it.
    manager->m_groundLayers = 1 << GROUND;
    Step();
    // At the drag depth the finger's point lies 2.5 units under the ground's top (y = -0.5).
    const Vector3 underground{1, -3, 0};
    PressAndDrag(CharcterType::Archer, underground + Vector3(0, 2, 0), underground);
    Characters* crew = manager->m_clickedCharcter.Get();
    ASSERT_TRUE(crew);
    const Vector3 at = crew->transform()->position();
    // Together with the next check this allows a band of 0.1 above the ground's top at -0.5:
    // resting on it, neither sunk in nor floating.
    EXPECT_GT(at.y, -0.5f) << "kept on top of the ground, not inside it";
    EXPECT_LT(at.y, -0.4f);
    EXPECT_LT(at.z, 0.f) << "slid back along the finger's ray";
    // Compared on the screen because the figure has changed depth: its world position differs from
    // the finger's point although both appear at the same spot.
    EXPECT_LT(Vec::Distance(Vector3(ScreenOf(at), 0.f), Vector3(ScreenOf(underground), 0.f)), 1.f)
        << "still under the finger";
    Release(underground);
    StepSeconds(1.f);
    EXPECT_EQ(crew->Id(), -1) << "dropped over no platform, it lands on nothing of the cart";
}

TEST_F(CrewPlacementTest, APressWithNoneLeftStartsNoDrag) {
    BuildStage({"Prefabs/Battle/Data/Archer2"});
    // Two placements use up the tray's two archers, so the press that follows finds none left.
    Place(CharcterType::Archer, 1);
    Place(CharcterType::Archer, 2);
    EXPECT_EQ(PressAndDrag(CharcterType::Archer, {3, 3, 0}, {3, 1.5f, 0}), 0);
    EXPECT_FALSE(manager->m_Charcter);
    for (Characters* crew : FindObjectsOfType<Characters>()) {
        // The figures already placed must not be picked up in place of a new one, so each is
        // checked against the point where the drag ended.
        EXPECT_GT(Vec::Distance(crew->transform()->position(), {3, 1.5f, 0}), 1.f) << "nothing follows the finger";
        EXPECT_FALSE(crew->m_fadeObject->activeSelf());
    }
}

TEST_F(CrewPlacementTest, DriveFixesEachCrewMemberToItsPlatformLinesThemUpAndArmsThem) {
    BuildStage({"Prefabs/Battle/Data/Archer3", "Prefabs/Battle/Data/Sword3"});
    BattleDirectory::SetPLatform(container);
    Characters* archer = Place(CharcterType::Archer, 1);
    Characters* sword = Place(CharcterType::Sword, 4);
    ASSERT_TRUE(archer && sword);
    Collider* blade = sword->m_weappon->gameObject()->GetComponent<Collider>();
    // The blade is harmless while crew are being placed and is switched on by the drive.
    EXPECT_FALSE(blade->IsEnabled());
    GameplayEvents::DriveVehicle.Invoke();
    for (Characters* crew : {archer, sword}) {
        SCOPED_TRACE(crew->gameObject()->GetName());
        // Ids count from 1 and the vector from 0, so the archer on platform 1 belongs to
        // platforms[0] and the sword on platform 4 to platforms[3].
        EXPECT_EQ(crew->transform()->parent(), platforms[static_cast<size_t>(crew->Id() - 1)]->transform());
        EXPECT_FLOAT_EQ(crew->transform()->position().z, 0.25f);
        EXPECT_TRUE(crew->m_assign);
        EXPECT_FALSE(crew->m_body->isKinematic());
        // The body becomes dynamic, but with x, z and rotation frozen it can move up and down
        // only, which keeps the figure upright and in line.
        EXPECT_EQ(crew->m_body->constraints(), BodyConstraints::FreezePositionX | BodyConstraints::FreezePositionZ |
                                                   BodyConstraints::FreezeRotation);
    }
    EXPECT_TRUE(dynamic_cast<Shoot*>(archer->m_weaponHandler.Get())->m_shooting) << "the archer starts shooting";
    EXPECT_TRUE(blade->IsEnabled()) << "the sword's blade starts to hurt";
    StepSeconds(1.2f);
    EXPECT_EQ(archer->m_anim->GetCurrentStateInfo(0).name, "Swing");
}

TEST_F(CrewPlacementTest, CrewThatLandedNowhereIsNotFixed) {
    BuildStage({"Prefabs/Battle/Data/Archer3"});
    Characters* crew = Place(CharcterType::Archer, 3);
    Transform* before = crew->transform()->parent();
    // -1 is what a figure that landed nowhere carries, and 9 is a number outside the stage's
    // platforms. Neither may be used as an index, and the parent has to stay as it was.
    for (int id : {-1, 9}) {
        SCOPED_TRACE(id);
        crew->m_id = id;
        container->AssignCharcter(crew);
        EXPECT_EQ(crew->transform()->parent(), before);
    }
}

}  // namespace BattleTest
