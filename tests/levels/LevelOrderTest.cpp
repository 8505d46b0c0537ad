/*
 * Checks how a level number and a stage number turn into a list of scene names. The first tests
 * cover the scenario key and the looping arithmetic without an engine. The fixture tests write
 * scene lists as JSON into a temporary folder, point Resources there and ask LevelDataLocal
 * directly, or LevelOrderManager, which reads from the LevelDataLocal beside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "levels/LevelDataLocal.h"
#include "levels/LevelOrderManager.h"
#include "levels/SceneListData.h"

using namespace Ink;
using namespace TamGameplay;
using Order = LevelOrderManager::OrderType;
using Names = std::vector<std::string>;

namespace {

class LevelOrderTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override {
        Engine::Reset();
        // The tests move the resource root to a temporary folder, so it is put back for tests that
        // read the real assets.
        Resources::SetRoot(INK_ASSET_DIR);
    }
};

TEST(LevelOrder, ScenarioKeyIgnoresTheListAndLooping) {
    EXPECT_EQ(LevelOrderManager::GetSenarioKey(3, 0), "l3s0");
    EXPECT_EQ(LevelOrderManager::GetSenarioKey(13, 2), "l13s2");
}

// The list has 10 entries and the buffer says how many at its end repeat. With buffer 3 the tail
// is 7, 8, 9, so level 10 gives 7 and level 13 starts the tail again at 7. Buffer 0 repeats the
// whole list, just as buffer 10 does, so level 10 gives 0. Buffer 1 stays on entry 9.
TEST(LevelOrder, LoopingRepeatsTheTailOfTheList) {
    struct Case { int buffer; std::vector<int> levels, entries; };
    const Case cases[] = {
        {3, {0, 9, 10, 11, 12, 13}, {0, 9, 7, 8, 9, 7}},
        {0, {9, 10, 19, 20}, {9, 0, 9, 0}},
        {10, {10, 19, 20}, {0, 9, 0}},
        {1, {10, 11, 50}, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buffer);
        for (size_t i = 0; i < c.levels.size(); ++i) EXPECT_EQ(LoopedLevelIndex(c.levels[i], c.buffer, 10), c.entries[i]);
    }
}

TEST_F(LevelOrderTest, SceneListsFollowTheOrderType) {
    // The lists are real assets in a temporary asset folder.
    std::string root = ::testing::TempDir() + "levels_assets";
    std::filesystem::create_directories(root + "/Configs");
    auto write = [&](const std::string& path, const nlohmann::json& j) { std::ofstream(root + "/" + path + ".json") << j.dump(); };
    nlohmann::json simple = {{"type", "SimpleSceneListData"}, {"startScene", "S"}, {"finalScene", ""}, {"levels", nlohmann::json::array()}};
    for (int i = 0; i < 3; ++i) simple["levels"].push_back({{"scene", "L" + std::to_string(i)}});
    // nlohmann reads a brace list of pairs that begin with a string as an object and other brace
    // lists as arrays, so the nesting here decides the shape of the file. The empty second scene
    // of level b is deliberate input: it is left out of the scenes but still counts as a stage.
    nlohmann::json multi = {{"type", "MultiSceneListData"}, {"startScene", "S"}, {"inbetweenScene", "I"}, {"finalScene", "F"},
                            {"levels", {{{"clientId", "a"}, {"scenes", {"A", "B", "C"}}}, {{"clientId", "b"}, {"scenes", {"D", ""}}}}}};
    write("Configs/Simple", simple);
    write("Configs/Multi", multi);
    Resources::SetRoot(root);

    struct Case { Order order; int level, stage; Names scenes; int stageCount; };
    const Case cases[] = {
        {Order::LEVELS, 1, 0, {"S", "L1"}, 1},
        {Order::LEVELS, 1, 5, {"S", "L1"}, 1},
        {Order::LEVELS_WITH_STAGES, 0, 1, {"S", "B", "F"}, 3},
        {Order::LEVELS_WITH_STAGES, 1, 1, {"S", "F"}, 2},
        {Order::LEVELS_WITH_CHUNKS, 0, 2, {"S", "A", "I", "B", "I", "C", "F"}, 3},
        {Order::LEVELS_WITH_STAGE_WITH_CHUNKS, 0, 0, {}, 3},
        {Order::OVERRIDE, 0, 0, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.order));
        auto* data = GameObject::Create("Levels")->AddComponent<LevelDataLocal>();
        data->m_simpleList.path = "Configs/Simple";
        data->m_multiList.path = "Configs/Multi";
        // Larger than both lists on purpose: it must come down to 3 for the simple list and 2 for
        // the multi list.
        data->m_loopedLevelBuffer = 99;
        data->SetOrder(c.order);
        EXPECT_EQ(data->GetScenesInternal(c.level, c.stage), c.scenes);
        EXPECT_EQ(data->GetLevelSizeInternal(c.level), c.stageCount);
        EXPECT_EQ(data->LoopedLevelBuffer(), c.order == Order::LEVELS ? 3 : 2) << "lowered to the active list's length";
    }
}

TEST_F(LevelOrderTest, ManagerReadsItsSiblingSource) {
    std::string root = ::testing::TempDir() + "levels_assets2";
    std::filesystem::create_directories(root + "/Configs");
    std::ofstream(root + "/Configs/Multi.json")
        << R"({"type": "MultiSceneListData", "levels": [{"scenes": ["A", "B"]}, {"scenes": ["C"]}]})";
    Resources::SetRoot(root);
    GameObject* go = GameObject::Create("Managers");
    // The object stays inactive until both components exist and their fields are set, so that
    // activation finds the list path and the order type in place.
    go->SetActive(false);
    go->AddComponent<LevelDataLocal>()->m_multiList.path = "Configs/Multi";
    go->AddComponent<LevelOrderManager>()->m_order = Order::LEVELS_WITH_STAGES;
    go->SetActive(true);
    auto* m = LevelOrderManager::Instance();
    EXPECT_EQ(m->GetlevelCount(), 2);
    EXPECT_EQ(m->GetStageCount(0), 2);
    EXPECT_EQ(m->GetScenes(0, 1), (Names{"B"}));
    // With two levels, level 2 wraps to entry 0, whose stage 0 is A. The JSON names no start or
    // final scene, so the stage's scene stands alone.
    EXPECT_EQ(m->GetScenes(2, 0), (Names{"A"})) << "past the end the whole list repeats";
}

}  // namespace
