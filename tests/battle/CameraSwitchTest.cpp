/*
 * Checks how the view passes from the drawing camera to the fight camera and how the latter widens
 * as the tyres move apart. Build lays out two tyres, both virtual cameras and a follow point, then
 * wakes the CameraSwitch. The tests raise DriveVehicle, step past the delay and move the enemy
 * tyre to see the field of view and the follow point react.
 */
#include "BattleFixture.h"
#include "battle/CameraSwitch.h"
#include "engine/world/VirtualCamera.h"

using namespace Ink;
using TamGameplay::GameplayEvents;

namespace BattleTest {

class CameraSwitchTest : public BattleFixture {
protected:
    void Build(float apartAtSwitch) {
        MakeCamera();
        player = GameObject::Create("PlayerTyre");
        enemy = GameObject::Create("EnemyTyre");
        player->transform()->SetPosition({0, 0.5f, 0});
        // The tyres differ in height on purpose. The threshold is later expected to be exactly 10,
        // which the sloped distance (about 10.008) would miss, and the follow point must take the
        // player's 0.5 rather than the mean of 0.7.
        enemy->transform()->SetPosition({apartAtSwitch, 0.9f, 0});
        BattleDirectory::SetPlayer(player->transform());
        BattleDirectory::SetEnemy(enemy->transform());
        drawCam = GameObject::Create("DrawCam")->AddComponent<VirtualCamera>();
        drawCam->SetPriority(10);
        fightCam = GameObject::Create("FightCam")->AddComponent<VirtualCamera>();
        fightCam->SetPriority(0);
        // Differs from the configured 60, so a result of 60 shows that the value came from the
        // config.
        fightCam->m_fieldOfView = 30.f;
        follow = GameObject::Create("Follow");
        GameObject* go = Make("CameraSwitch");
        cams = go->AddComponent<CameraSwitch>();
        // The references are filled in while the object is inactive, so they are in place when the
        // component wakes.
        cams->m_drawCam = Ref<VirtualCamera>(drawCam);
        cams->m_fightCam = Ref<VirtualCamera>(fightCam);
        cams->m_followPoint = Ref<Transform>(follow->transform());
        go->SetActive(true);
        Step();
    }
    void MoveEnemyTo(float x) {
        enemy->transform()->SetPosition({x, 0.9f, 0});
        Step();
    }

    GameObject *player = nullptr, *enemy = nullptr, *follow = nullptr;
    VirtualCamera *drawCam = nullptr, *fightCam = nullptr;
    CameraSwitch* cams = nullptr;
};

TEST_F(CameraSwitchTest, TheFightCameraWidensByTheFactorPerUnitOfExtraDistanceBelowTwiceItsStart) {
    Config().cameraFov = 60.f;
    Config().camZoomFactor = 4.f;
    struct Case { const char* name; float apartLater; float fov; };
    // The distance at the switch is 10. At 12 apart the extra is 2 x 4 = 8; at 30 it is 20 x 4 =
    // 80, which is not below the starting 60, so no zoom is applied at all instead of a capped
    // one.
    const Case cases[] = {
        {"12 apart: 60 + 2 x 4", 12.f, 68.f},
        {"30 apart: zoom 80 is not below 60", 30.f, 60.f},
        {"closer than at the switch", 7.f, 60.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(10.f);
        GameplayEvents::DriveVehicle.Invoke();
        // Ten frames, safely past the 0.1 s delay of the switch.
        StepSeconds(0.2f);
        ASSERT_EQ(VirtualCamera::Live(), fightCam);
        EXPECT_FLOAT_EQ(cams->m_zoomThreshhold, 10.f);
        MoveEnemyTo(c.apartLater);
        EXPECT_FLOAT_EQ(fightCam->m_fieldOfView, c.fov);
        EXPECT_TRUE(Vec::Approximately(follow->transform()->position(), {c.apartLater / 2.f, 0.5f, 0}))
            << "the midpoint, at the player's height";
        Engine::Reset();
    }
}

TEST_F(CameraSwitchTest, TheDrawingCameraStaysInChargeUntilPointOneSecondAfterTheDrive) {
    Build(10.f);
    const Vector3 followBefore = follow->transform()->position();
    MoveEnemyTo(14.f);
    EXPECT_EQ(VirtualCamera::Live(), drawCam);
    EXPECT_EQ(follow->transform()->position(), followBefore) << "nothing is followed before the switch";
    GameplayEvents::DriveVehicle.Invoke();
    // Four frames are 0.08 s, still short of the delay; the two after them bring it to 0.12 s.
    Step(4);
    EXPECT_EQ(VirtualCamera::Live(), drawCam);
    Step(2);
    EXPECT_EQ(VirtualCamera::Live(), fightCam);
    // The switch works by priority: the drawing camera drops from 10 to 0 while the fight camera
    // rises from 0 to 20.
    EXPECT_EQ(drawCam->Priority(), 0);
    EXPECT_EQ(fightCam->Priority(), 20);
    EXPECT_EQ(fightCam->Follow(), follow->transform());
    EXPECT_FALSE(Camera::main()->m_orthographic);
}

}  // namespace BattleTest
