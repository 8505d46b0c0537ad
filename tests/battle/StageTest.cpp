/*
 * Plays stage scenes under a fixed set of config values. One test loads and unloads three stages
 * in turn and compares event listener counts around each; the other lets a BattleDemoDriver place
 * crew and fight until the battle ends and restarts. The scene loader must be installed before the
 * first Load.
 */
#include "BattleFixture.h"
#include "showcase/BattleDemoDriver.h"
#include "battle/Characters.h"
#include "engine/base/Log.h"

using namespace Ink;
using TamGameplay::GameplayEvents;

namespace BattleTest {

/// The stage scenes as shipped, played in code.
class StageTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Resources::InstallSceneLoader();
        // The values the stages are tuned for.
        ConfigParams& c = Config();
        c.inkSpeed = 0.12f;
        c.noOfHit = 2;
        c.PlayerForce = 0.35f;
        c.EnemyForce = 0.09f;
        c.PlayeJump = 7000.f;
        c.tyreSpeed = -115.f;
        c.camZoomFactor = 3.f;
        c.Puff = PrefabRef{"Prefabs/Battle/Puff"};
        c.characterScale = 0.85f;
        c.enmyhit = 1;
        c.cameraFov = 55.f;
    }
    void Load(const std::string& scene) {
        SceneManager::LoadSceneAsync(scene, LoadSceneMode::Single);
        Step();
    }
    // The counts stay one per event instead of being summed, so an extra listener on one event
    // cannot hide a missing one on another.
    static std::vector<int> Listeners() {
        std::vector<int> counts;
        for (auto& [name, count] : GameplayEvents::ListenerCounts()) counts.push_back(count);
        return counts;
    }
};

TEST_F(StageTest, EveryStageLoadsCleanlyAndLeavesNoListenerBehind) {
    for (const char* scene : {"BattleTest1", "BattleTest2", "BattleTest3"}) {
        SCOPED_TRACE(scene);
        const std::vector<int> before = Listeners();
        {
            // The capture ends with this block, so messages logged while unloading are not
            // counted.
            LogCapture log;
            Load(scene);
            Step(3);
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        }
        // Without this check a stage that registered no listener would pass the comparison after
        // unloading.
        EXPECT_NE(Listeners(), before);
        SceneManager::UnloadSceneAsync(scene);
        Step(2);
        EXPECT_EQ(Listeners(), before) << "every listener left with its stage";
    }
}

TEST_F(StageTest, AStagePlaysFromPlacementToOneRestart) {
    Load("BattleTest1");
    GameObject* go = Make("Player");
    auto* driver = go->AddComponent<BattleDemoDriver>();
    // Set before activation, so the driver has its placements when it starts.
    driver->m_placements = {{CharcterType::Sword, 1}, {CharcterType::Archer, 2}, {CharcterType::Archer, 3}};
    driver->m_stroke = false;
    go->SetActive(true);
    StepSeconds(5.f);
    int placed = 0;
    for (Characters* crew : FindObjectsOfType<Characters>())
        if (crew->m_player) {
            EXPECT_NE(crew->Id(), -1) << "every crew member landed on a platform";
            ++placed;
        }
    EXPECT_EQ(placed, 3);
    // Runs up to 90 simulated seconds and stops at the first finish. The three seconds after it
    // give a second finish or restart time to show up.
    for (int second = 0; second < 90 && finished.empty(); ++second) StepSeconds(1.f);
    ASSERT_EQ(finished.size(), 1u) << "the fight ends";
    StepSeconds(3.f);
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_EQ(restarts, 1);
}

}  // namespace BattleTest
