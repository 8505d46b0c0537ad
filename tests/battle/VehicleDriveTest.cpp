/*
 * Tests how vehicles move: the tyre group driven through its first tyre, the player's jumps and
 * joystick, the enemy's random bursts, and wheels and parts that follow along. Tyres are bare
 * bodies without gravity or drag, so any change of velocity comes from the vehicle code and can be
 * checked as a plain sum. Vehicles are wired first and then activated, since registration and
 * config values are read as they start. Most tests then step the engine and compare velocities or
 * positions.
 */
#include <algorithm>

#include "BattleFixture.h"
#include "battle/Enemy.h"
#include "battle/JointConfig.h"
#include "battle/PlayerTyre.h"
#include "battle/Tyre.h"
#include "engine/input/ScriptedInput.h"

using namespace Ink;
using TamGameplay::GameplayEvents;

namespace BattleTest {

class VehicleDriveTest : public BattleFixture {
protected:
    // A tyre without gravity or drag: it moves only as the vehicle makes it.
    Rigidbody* MakeTyre(Vector3 position) {
        GameObject* go = Make("Tyre", position);
        Rigidbody* rb = AddBody(go, false, false);
        go->AddComponent<SphereCollider>()->m_radius = 0.5f;
        go->SetActive(true);
        return rb;
    }
    // Fills the tyre list before activation, because the vehicle already uses its first tyre when
    // it wakes. Pass activate as false to set more fields first.
    template <class T>
    T* MakeVehicle(const std::vector<Rigidbody*>& tyres, bool activate = true) {
        GameObject* go = Make("Vehicle");
        T* vehicle = go->AddComponent<T>();
        for (Rigidbody* t : tyres) vehicle->m_tyre.emplace_back(t);
        if (activate) go->SetActive(true);
        return vehicle;
    }
};

TEST_F(VehicleDriveTest, OtherTyresKeepTheirOffsetAndFollowThePhysicsInHeight) {
    Rigidbody* t0 = MakeTyre({0, 0, 0});
    Rigidbody* t1 = MakeTyre({2, 0, 0});
    Rigidbody* t2 = MakeTyre({-2, 0, 1});
    TyreManager* vehicle = MakeVehicle<TyreManager>({t0, t1, t2});
    Step();
    // Offsets are measured from the first tyre, which has no entry itself, so three tyres give two
    // offsets.
    ASSERT_EQ(vehicle->m_allTyreDistance, (std::vector<Vector3>{{2, 0, 0}, {-2, 0, 1}}));

    t0->transform()->SetPosition({5, 1, 0});
    // Changes the height of the body, not of the first tyre, to show where the followed height
    // comes from.
    t2->MovePosition({-2, 0.3f, 1});
    // Called directly, so the result is that of the vehicle alone with no physics step in between.
    vehicle->FixedUpdate();
    // x is 5 - 2 = 3 and z is 0 + 1 = 1, from the first tyre and the offset. The height 0.3 is the
    // tyre's own and not the first tyre's 1.
    EXPECT_TRUE(Vec::Approximately(t2->transform()->position(), {3, 0.3f, 1}));
    EXPECT_TRUE(Vec::Approximately(t1->transform()->position(), {7, t1->position().y, 0}));

    // With one tyre there is nothing to follow: the offset list stays empty and driving must still
    // work.
    Rigidbody* alone = MakeTyre({10, 0, 0});
    TyreManager* single = MakeVehicle<TyreManager>({alone});
    single->m_force = 1.f;
    single->Move({1, 0, 0});
    Step();
    EXPECT_TRUE(single->m_allTyreDistance.empty());
    EXPECT_FLOAT_EQ(alone->velocity().x, 1.f);
}

TEST_F(VehicleDriveTest, DrivingAddsForceTimesDirectionEveryStepAndStoppingLeavesThePhysics) {
    Rigidbody* t0 = MakeTyre({0, 0, 0});
    TyreManager* vehicle = MakeVehicle<TyreManager>({t0});
    vehicle->m_force = 70.f;
    Step();
    // The y and z parts are large on purpose: if either got through, the velocity checks would
    // show it.
    vehicle->Move({0.5f, 7.f, 9.f});
    for (int step = 1; step <= 3; ++step) {
        Step();
        SCOPED_TRACE(step);
        // Each step adds 70 × 0.5 = 35, so the speed grows 35, 70, 105. The step time does not
        // enter the sum.
        EXPECT_NEAR(t0->velocity().x, 35.f * static_cast<float>(step), 1e-3f);
        EXPECT_FLOAT_EQ(t0->velocity().z, 0.f) << "only x is driven";
    }
    vehicle->Stop();
    Step(3);
    // Stopping ends the push but does not brake: the 105 reached after three steps stays, as the
    // tyre has no drag.
    EXPECT_NEAR(t0->velocity().x, 105.f, 1e-3f);
    EXPECT_EQ(vehicle->m_moveDir, Vector3(0.f));
}

TEST_F(VehicleDriveTest, TheEndOfTheFightStopsTheVehicleForGood) {
    struct Case { const char* name; bool viaEvent; bool argument; };
    // Both ways of stopping are covered, and both outcomes of the event, since the vehicle must
    // stop whoever won.
    for (const Case& c : {Case{"StopGame(false)", false, false}, Case{"GameFinished(true)", true, true},
                          Case{"GameFinished(false)", true, false}}) {
        SCOPED_TRACE(c.name);
        Rigidbody* t0 = MakeTyre({0, 0, 0});
        Enemy* vehicle = MakeVehicle<Enemy>({t0});
        // Keeps the enemy from starting bursts of its own, so the Move below is the only drive.
        vehicle->m_canFight = false;
        Step();
        vehicle->m_force = 10.f;
        vehicle->Move({1, 0, 0});
        // The stop comes before the first step after Move, so the tyre must never have gained any
        // speed.
        if (c.viaEvent) GameplayEvents::GameFinished.Invoke(c.argument);
        else vehicle->StopGame(c.argument);
        Step(3);
        EXPECT_TRUE(vehicle->m_stopgame);
        EXPECT_FLOAT_EQ(t0->velocity().x, 0.f);
        Destroy(vehicle->gameObject());
    }
}

TEST_F(VehicleDriveTest, JumpsGiveTheirTyresAnUpwardImpulseOfAThousandthOfTheStrength) {
    Config().PlayeJump = 0.02f;
    Rigidbody* front = MakeTyre({0, 0, 0});
    Rigidbody* back = MakeTyre({-3, 0, 0});
    PlayerTyre* vehicle = MakeVehicle<PlayerTyre>({front, back});
    vehicle->m_frontTyre = {Ref<Rigidbody>(front)};
    vehicle->m_backTyre = {Ref<Rigidbody>(back)};
    Step();
    EXPECT_FLOAT_EQ(vehicle->m_jump, 0.02f);
    vehicle->JumpForward();
    // 0.02 / 1000 = 0.00002, given to the front tyre only.
    EXPECT_NEAR(front->velocity().y, 0.00002f, 1e-9f);
    EXPECT_FLOAT_EQ(back->velocity().y, 0.f);

    Config().PlayeJump = 5000.f;
    // The vehicle works from its own copy of the strength, which was taken from the config
    // earlier, so the copy is changed as well.
    vehicle->m_jump = 5000.f;
    ScriptedInput::KeyPress(KeyCode::A);
    Step(2);
    EXPECT_NEAR(back->velocity().y, 5.f, 1e-4f) << "developer key A hops the back tyres";
    ScriptedInput::KeyPress(KeyCode::S);
    Step(2);
    // The 0.00002 from the first jump is still there: a jump adds to the upward speed and does not
    // replace it.
    EXPECT_NEAR(front->velocity().y, 5.00002f, 1e-4f) << "developer key S hops the front tyres";
}

TEST_F(VehicleDriveTest, VehiclesRegisterAndReadTheirForces) {
    Config().PlayerForce = 3.f;
    Config().EnemyForce = 2.f;
    Rigidbody* p0 = MakeTyre({0, 0, 0});
    PlayerTyre* player = MakeVehicle<PlayerTyre>({p0});
    // Checked before any step, so both the registration and the force must be in place as soon as
    // the vehicle is activated.
    EXPECT_EQ(BattleDirectory::Player(), p0->transform()) << "the player's vehicle registers on creation";
    EXPECT_FLOAT_EQ(player->m_force, 3.f);

    Rigidbody* e0 = MakeTyre({9, 0, 0});
    Enemy* enemy = MakeVehicle<Enemy>({e0});
    // Nothing has stepped yet, so code that runs while objects are being activated can't count on
    // finding the enemy in the directory.
    EXPECT_FALSE(BattleDirectory::Enemy()) << "the enemy registers only before its first frame";
    Step();
    EXPECT_EQ(BattleDirectory::Enemy(), e0->transform());
    EXPECT_FLOAT_EQ(enemy->m_force, 2.f);

    GameObject* hidden = Make("Hidden");
    auto* disabled = hidden->AddComponent<TyreManager>();
    disabled->m_tyre.emplace_back(MakeTyre({20, 0, 0}));
    disabled->m_disable = true;
    hidden->SetActive(true);
    Step();
    EXPECT_FALSE(hidden->activeSelf()) << "m_disable deactivates the vehicle before its first frame";
}

TEST_F(VehicleDriveTest, JoystickStartsChangesAndStopsTheDrive) {
    PlayerTyre* vehicle = MakeVehicle<PlayerTyre>({MakeTyre({0, 0, 0})});
    vehicle->Move({0.4f, 0, 0});
    // Lowered by hand so that the next check shows ControlStart raising the flag, whatever Move
    // did to it.
    vehicle->m_clickFlag = false;
    vehicle->ControlStart();
    EXPECT_TRUE(vehicle->m_clickFlag);
    EXPECT_EQ(vehicle->m_moveDir, Vector3(0.4f, 0, 0)) << "the direction stays as it was";
    vehicle->ControlChanged({-0.3f, 0.9f});
    // Only the sideways part of the stick is used; its 0.9 upwards is dropped.
    EXPECT_EQ(vehicle->m_moveDir, Vector3(-0.3f, 0, 0));
    vehicle->ControlStop();
    EXPECT_FALSE(vehicle->m_clickFlag);
    EXPECT_EQ(vehicle->m_moveDir, Vector3(0.f));
}

TEST_F(VehicleDriveTest, TheEnemyDrivesInBurstsOnlyWhileItCanFight) {
    Config().EnemyForce = 0.5f;
    for (bool canFight : {false, true}) {
        SCOPED_TRACE(canFight ? "can fight" : "cannot fight");
        Rigidbody* t0 = MakeTyre({0, 0, 0});
        GameObject* go = Make("Enemy");
        auto* enemy = go->AddComponent<Enemy>();
        enemy->m_tyre.emplace_back(t0);
        enemy->m_canFight = canFight;
        enemy->m_coolDown = 1.f;
        enemy->m_attackTime = 1.f;
        go->SetActive(true);
        // Eight seconds leave time for several rounds of a 1 s cool-down and a 1 s attack.
        StepSeconds(8.f);
        // A burst may go either way, so only the distance from the start counts, and it must be
        // non-zero exactly when the enemy can fight.
        EXPECT_EQ(std::fabs(t0->transform()->position().x) > 1e-3f, canFight);
        Destroy(go);
        Destroy(t0->gameObject());
        Step();
    }
}

TEST_F(VehicleDriveTest, EnemyBurstsPushTowardsMinusXUpToOneAndTowardsPlusXUpToAHalf) {
    Config().EnemyForce = 0.f;  // only the burst directions matter here
    Rigidbody* t0 = MakeTyre({0, 0, 0});
    GameObject* go = Make("Enemy");
    auto* enemy = go->AddComponent<Enemy>();
    enemy->m_tyre.emplace_back(t0);
    enemy->m_coolDown = 1.f;
    enemy->m_attackTime = 0.5f;
    go->SetActive(true);
    float lowest = 0.f, highest = 0.f;
    int bursts = 0;
    bool wasDriving = false;
    // 10000 steps are 200 s of play. The directions are random, so many bursts are needed for the
    // extremes to come near their limits.
    for (int i = 0; i < 10000; ++i) {
        Step();
        // Counts a burst only on the frame where driving begins, not on each frame it lasts.
        if (enemy->m_clickFlag && !wasDriving) ++bursts;
        wasDriving = enemy->m_clickFlag;
        if (!enemy->m_clickFlag) continue;
        lowest = std::min(lowest, enemy->m_moveDir.x);
        highest = std::max(highest, enemy->m_moveDir.x);
        ASSERT_EQ(enemy->m_moveDir.y, 0.f);
        ASSERT_EQ(enemy->m_moveDir.z, 0.f);
    }
    // Without enough bursts the limits below would say little; more than 50 in 200 s means one at
    // least every 4 s on average.
    ASSERT_GT(bursts, 50);
    EXPECT_GE(lowest, -1.f);
    EXPECT_LT(lowest, -0.8f) << "strong bursts towards -x";
    EXPECT_LE(highest, 0.5f);
    EXPECT_GT(highest, 0.3f) << "weaker bursts towards +x";
}

TEST_F(VehicleDriveTest, WheelsSpinWithSidewaysTravelAndPartsFollowTheirAnchor) {
    Config().tyreSpeed = 10.f;
    GameObject* wheel = GameObject::Create("Wheel");
    // Tilts the wheel so that its own up axis differs from the world's, which lets the last check
    // tell the two apart.
    wheel->transform()->SetRotation(Quat::Euler(90, 0, 0));
    wheel->AddComponent<Tyre>();
    // Lets the wheel run a frame at its starting place, so that the move below counts as travel.
    Step();
    const Quaternion before = wheel->transform()->rotation();
    wheel->transform()->SetPosition({0.5f, 0, 0});
    Step();
    // 10 degrees per unit × 0.5 units = 5 degrees, taken from the distance moved and not from the
    // time.
    EXPECT_NEAR(Quat::Angle(before, wheel->transform()->rotation()), 5.f, 1e-3f);
    EXPECT_TRUE(Vec::Approximately(wheel->transform()->rotation() * Vec::Up(), before * Vec::Up(), 1e-5f))
        << "it turns about its own up axis";

    GameObject* anchor = GameObject::Create("Anchor");
    GameObject* part = GameObject::Create("Part");
    part->AddComponent<JointConfig>()->m_joint = Ref<Transform>(anchor->transform());
    anchor->transform()->SetPosition({3, 2, 1});
    Step();
    // The part takes the anchor's exact position within one frame, with no offset or smoothing.
    EXPECT_EQ(part->transform()->position(), Vector3(3, 2, 1));
}

}  // namespace BattleTest
