/*
 * Walks the level list asset, loads every scene it names and checks that each gives a battle that
 * can be fought, then checks how stages lend their enemy to the shared config. An active
 * BattleStage overwrites the config's hits and vehicle, and the values from SetUp must return once
 * no stage is left. Frames are stepped after every load, unload and destroy before the results are
 * read.
 */
#include "BattleFixture.h"
#include "battle/BattleStage.h"
#include "battle/CharacterManger.h"
#include "battle/Characters.h"
#include "battle/Enemy.h"
#include "battle/PLatFormId.h"
#include "battle/PlatFormContainer.h"
#include "battle/PlayerTyre.h"
#include "engine/base/Log.h"
#include "levels/SceneListData.h"

#include <set>

using namespace Ink;
using TamGameplay::GameplayEvents;

namespace BattleTest {

/// The campaign's stages as the level list ships them.
class StageListTest : public BattleFixture {
protected:
    // The 7 hits differ from the 0 and 3 of the stages built by hand below, so a restored config
    // can be told from a stage's leftovers.
    void SetUp() override {
        BattleFixture::SetUp();
        Resources::InstallSceneLoader();
        Config().enmyhit = 7;
        Config().EnemyVehicle = VehicleType::Type1;
    }
    static std::vector<std::vector<std::string>> Levels() {
        const auto* list = Resources::Load<TamGameplay::MultiSceneListData>("Configs/Levels");
        std::vector<std::vector<std::string>> levels;
        // A list that cannot be loaded comes back as no levels, which the size check in the first
        // test turns into a failure.
        if (!list) return levels;
        for (const auto& level : list->levels) {
            levels.emplace_back();
            for (const auto& scene : level.scenes) levels.back().push_back(scene.GetName());
        }
        return levels;
    }
};

TEST_F(StageListTest, TheListHoldsFourLevelsOfThreeDistinctStages) {
    const auto levels = Levels();
    ASSERT_EQ(levels.size(), 4u);
    std::set<std::string> names;
    for (const auto& level : levels) {
        EXPECT_EQ(level.size(), 3u);
        names.insert(level.begin(), level.end());
    }
    // The set drops repeated names, so 4 levels of 3 give 12 only if no scene is used twice; one
    // shared scene would give 11.
    EXPECT_EQ(names.size(), 12u) << "every stage is its own scene";
}

TEST_F(StageListTest, EveryStageLoadsAPlayableBattleAndSetsItsEnemy) {
    for (const auto& level : Levels())
        for (const std::string& scene : level) {
            SCOPED_TRACE(scene);
            LogCapture log;
            // The counts of exactly one PlayerTyre and one Enemy further down hold only if this
            // load clears out the stage before it.
            SceneManager::LoadSceneAsync(scene, LoadSceneMode::Single);
            Step(2);
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
            auto* stage = FindObjectOfType<BattleStage>();
            ASSERT_NE(stage, nullptr);
            // Compared with the stage's own fields, so a scene can be retuned without touching
            // this test.
            EXPECT_EQ(Config().enmyhit, stage->m_enemyHits) << "the stage's enemy is the one that fights";
            EXPECT_EQ(Config().EnemyVehicle, stage->m_enemyVehicle);

            auto* tray = FindObjectOfType<CharacterManger>();
            ASSERT_NE(tray, nullptr);
            EXPECT_GE(tray->m_Data.size(), 1u) << "crew to place";
            auto* deck = FindObjectOfType<PlatFormContainer>();
            ASSERT_NE(deck, nullptr);
            int slots = 0;
            // An entry may refer to nothing; it is passed over and does not count towards the
            // three slots.
            for (const auto& p : deck->m_allPlatform)
                if (PLatFormId* platform = p.Get()) {
                    EXPECT_TRUE(platform->gameObject()->activeInHierarchy()) << "a listed platform takes crew";
                    ++slots;
                }
            EXPECT_GE(slots, 3) << "platforms for the crew";

            // Vehicles and enemy crew are counted only after this event has been raised and two
            // frames have run.
            GameplayEvents::DriveVehicle.Invoke();
            Step(2);
            EXPECT_EQ(FindObjectsOfType<PlayerTyre>().size(), 1u);
            EXPECT_EQ(FindObjectsOfType<Enemy>().size(), 1u);
            int enemies = 0;
            for (Characters* c : FindObjectsOfType<Characters>())
                if (!c->m_player) {
                    ++enemies;
                    EXPECT_EQ(c->noofhit, stage->m_enemyHits) << "each crew member has the stage's toughness";
                }
            EXPECT_GE(enemies, 1);
            EXPECT_LE(enemies, 4) << "no more crew than the deck holds";
        }
    // The last listed scene is still loaded after the loop. Going through Meadow1 and unloading it
    // leaves no stage, so reading 7 here shows that no stage's hits were mistaken for the config's
    // own.
    SceneManager::LoadSceneAsync("Meadow1", LoadSceneMode::Single);
    Step(2);
    SceneManager::UnloadSceneAsync("Meadow1");
    Step(2);
    EXPECT_EQ(Config().enmyhit, 7) << "the config's own values come back with the last stage gone";
}

// The next stage may load before the previous one is gone, or after.
TEST_F(StageListTest, TheStageLoadedLastSetsTheEnemyAndTheConfigComesBackAfterBoth) {
    // Old first: 0, then 3, still 3 when the first stage goes, 7 when the second goes. New first:
    // destroying the second gives 7 at once, and the first stage's later end must leave it alone.
    for (bool oldGoesFirst : {true, false}) {
        SCOPED_TRACE(oldGoesFirst ? "old stage gone first" : "new stage gone first");
        // The fields are filled in before SetActive, because the config is read straight
        // afterwards with no frame in between.
        auto stage = [](int hits, VehicleType vehicle) {
            GameObject* go = Make("Stage");
            auto* s = go->AddComponent<BattleStage>();
            s->m_enemyHits = hits;
            s->m_enemyVehicle = vehicle;
            go->SetActive(true);
            return go;
        };
        GameObject* first = stage(0, VehicleType::Type2);
        EXPECT_EQ(Config().enmyhit, 0);
        GameObject* second = stage(3, VehicleType::Type1);
        EXPECT_EQ(Config().enmyhit, 3);
        EXPECT_EQ(Config().EnemyVehicle, VehicleType::Type1);
        Destroy(oldGoesFirst ? first : second);
        Step();
        EXPECT_EQ(Config().enmyhit, oldGoesFirst ? 3 : 7) << "only the stage loaded last puts the config back";
        Destroy(oldGoesFirst ? second : first);
        Step();
        EXPECT_EQ(Config().enmyhit, 7);
        EXPECT_EQ(Config().EnemyVehicle, VehicleType::Type1);
    }
}

}  // namespace BattleTest
