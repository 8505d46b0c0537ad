/*
 * Checks that upgrade levels bought through UpgradeManager reach the battle components. Where a
 * test buys levels, it does so before it builds a crew member, a vehicle or a drawing, and then
 * compares the component's value with the base values that SetUp writes into Config(). The
 * builders activate their object and step the engine once, so values are read after start-up.
 */
#include "ServicesFixture.h"
#include "battle/Characters.h"
#include "battle/Draw.h"
#include "battle/PlayerTyre.h"
#include "economy/UpgradeManager.h"

using namespace Ink;
using TamGameplay::UpgradeData;
using TamGameplay::UpgradeManager;

namespace BattleTest {

class BattleUpgradesTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Config().playerHit = 2;
        Config().enmyhit = 1;
        Config().inkSpeed = 0.1f;
        Config().PlayerForce = 0.5f;
    }
    /// Registers the shipped upgrade of that name and buys it up to level.
    static void Buy(const std::string& name, int level) {
        UpgradeData* data = AssetRef<UpgradeData>{"Configs/Upgrades/" + name}.Get();
        ASSERT_TRUE(data) << name;
        UpgradeManager* upgrades = UpgradeManager::Instance();
        upgrades->Register(name, data);
        for (int i = 0; i < level; ++i) upgrades->Upgrade(name);
    }
    Characters* Crew(bool player) {
        GameObject* go = Make("Crew");
        AddBody(go, true, false);
        auto* crew = go->AddComponent<Characters>();
        // The side is set before activation, so it is already in place when the following step
        // runs.
        crew->m_player = player;
        go->SetActive(true);
        Step();
        return crew;
    }
    PlayerTyre* Vehicle() {
        GameObject* tyre = Make("Tyre");
        AddBody(tyre, false, false);
        tyre->SetActive(true);
        GameObject* go = Make("Vehicle");
        auto* vehicle = go->AddComponent<PlayerTyre>();
        vehicle->m_tyre.emplace_back(tyre->GetComponent<Rigidbody>());
        go->SetActive(true);
        Step();
        return vehicle;
    }
    Draw* Drawing() {
        MakeCamera();
        GameObject* go = Make("Draw");
        auto* draw = go->AddComponent<Draw>();
        draw->m_startObj = Ref<Transform>(go->transform());
        go->SetActive(true);
        Step();
        return draw;
    }
};

TEST_F(BattleUpgradesTest, WithoutUpgradesTheBattleKeepsItsConfiguredValues) {
    EXPECT_EQ(Crew(true)->noofhit, 2);
    EXPECT_FLOAT_EQ(Vehicle()->m_force, 0.5f);
    EXPECT_FLOAT_EQ(Drawing()->m_inkSpeed, 0.1f);
}

TEST_F(BattleUpgradesTest, EachUpgradeBoughtChangesItsBattleValue) {
    // The shipped curves: 2 hits + 1 a level, 100 % ink + 25 a level, 100 % power + 15 a level.
    Buy("CrewToughness", 2);
    Buy("InkSupply", 2);
    Buy("EnginePower", 3);
    EXPECT_EQ(Crew(true)->noofhit, 4) << "the player's crew survives more hits";
    EXPECT_EQ(Crew(false)->noofhit, 1) << "the enemy's crew is not upgraded";
    // Three levels of 15 % on top of 100 % give 145 %, so 0.5 becomes 0.725.
    EXPECT_FLOAT_EQ(Vehicle()->m_force, 0.5f * 1.45f);
    Draw* draw = Drawing();
    EXPECT_FLOAT_EQ(draw->m_inkSpeed, 0.1f / 1.5f) << "150 % ink lasts half as long again";
    TamGameplay::TouchArea::SendInputEvent(TamGameplay::TouchArea::PressType::DOWN);
    // At 0.1 / 1.5 of the gauge per second, ink runs out after 15 s. The two waits end at 14.9 s
    // and 15.1 s, on either side of that moment.
    StepSeconds(14.9f);
    EXPECT_FALSE(draw->m_stopDrawing) << "a full gauge lasts 15 s instead of 10 s";
    StepSeconds(0.2f);
    EXPECT_TRUE(draw->m_stopDrawing);
}

TEST_F(BattleUpgradesTest, UpgradesAtLevelZeroMatchTheConfiguredBattle) {
    // Unlike the test without upgrades, the three are registered here, so this covers the path
    // where an entry exists but adds nothing.
    for (const char* name : {"CrewToughness", "InkSupply", "EnginePower"}) Buy(name, 0);
    EXPECT_EQ(Crew(true)->noofhit, 2);
    EXPECT_FLOAT_EQ(Vehicle()->m_force, 0.5f);
    EXPECT_FLOAT_EQ(Drawing()->m_inkSpeed, 0.1f);
}

}  // namespace BattleTest
