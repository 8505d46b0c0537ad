#pragma once
// The flow tests' fixture: the shipped screens and main-scene managers over stage scenes made in
// memory; and a fight that ends as the battle ends one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiAutomation.h"
#include "competition/CampaignLeague.h"
#include "competition/RankingManager.h"
#include "economy/BaseBank.h"
#include "economy/ExperienceManager.h"
#include "economy/ScoreManager.h"
#include "ui/economy/UpgradeButton.h"
#include "economy/UpgradeManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/FakeSplashScreen.h"
#include "flow/FightTally.h"
#include "flow/StageLabel.h"
#include "rewards/ObjectCustomisationManager.h"
#include "rewards/PopUpProgressReward.h"
#include "flow/FlowScreens.h"
#include "flow/GameManager.h"
#include "flow/GameScreenManager.h"
#include "flow/GameplayEvents.h"
#include "flow/LevelManager.h"
#include "levels/LevelStageOverrider.h"
#include "services/Canopy.h"
#include "services/CanopyGameCore.h"
#include "services/ConfigParams.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/FadeWidget.h"
#include "ui/ScreenManager.h"

using namespace Ink;
using namespace TamGameplay;
namespace fs = std::filesystem;

// The shipped screens and main-scene managers, over stage scenes made in memory: level 0 has
// one stage (A), level 1 two (B, C), level 2 three (D, E, F); each stage scene holds one root.
class PlayThroughTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_root = fs::temp_directory_path() / ("ink_flow_assets_" + std::to_string(getpid()));
        fs::remove_all(s_root);
        fs::copy(INK_ASSET_DIR, s_root, fs::copy_options::recursive);
        std::ofstream(s_root / "Configs/TestLevels.json") << R"({"type": "MultiSceneListData", "levels": [
            {"scenes": ["A"]}, {"scenes": ["B", "C"]}, {"scenes": ["D", "E", "F"]}]})";
        // Stage 1 of level 1 loads [C, B]: stage 0's first scene is loaded but not the list's first.
        std::ofstream(s_root / "Configs/TestLevelsFinal.json") << R"({"type": "MultiSceneListData", "finalScene": "B",
            "levels": [{"scenes": ["A"]}, {"scenes": ["B", "C"]}]})";
    }
    static void TearDownTestSuite() { fs::remove_all(s_root); }

    void SetUp() override {
        Engine::Reset();
        Resources::SetRoot(s_root.string());
        DataFolder::SetPath(s_root / "data");
        fs::remove_all(s_root / "data");
        PlayerPrefs::Reset();
        SceneManager::SetBuilder(
            [](const std::string& name, Scene& into) {
                GameObject* root = GameObject::Create("Root " + name, &into);
                root->AddComponent<Component>();
                return true;
            },
            [] { return std::vector<std::string>{"A", "B", "C", "D", "E", "F"}; });
        Resources::InstallPrefabResolver();
    }
    void TearDown() override {
        Engine::Reset();
        Resources::SetRoot(INK_ASSET_DIR);
        DataFolder::SetPath({});
        PlayerPrefs::Reset();
    }

    // The main scene's managers, as the shipped Main scene has them, but with the test level list.
    void Boot(int level, int stage, const char* levelList = "Configs/TestLevels") {
        TamCore::Canopy::GameCore().OverrideLevel(level);
        TamCore::Canopy::GameCore().OverrideStage(stage);
        nlohmann::json main = *Resources::LoadJson("Scenes/Main");
        for (auto& o : main["objects"])
            if (o.value("name", "") == "Managers")
                for (auto& c : o["components"])
                    if (c["type"] == "LevelDataLocal") c["m_multiList"] = levelList;
        Scene* scene = SceneManager::CreateScene("Main");
        ASSERT_TRUE(ObjectBuilder::BuildScene(main, *scene, "Scenes/Main"));
        Frame();
    }
    void Frame() { Engine::Tick(1.f / 60.f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    std::string CurrentScreen() {
        auto* s = TamUserInterface::ScreenManager::Instance()->GetCurrentScreen();
        return s ? s->gameObject()->GetName() : "none";
    }
    std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (int i = 0; i < SceneManager::sceneCount(); ++i) names.push_back(SceneManager::GetSceneAt(i)->name());
        return names;
    }

    static inline fs::path s_root;
};

// A fight of the current stage that ends as the battle ends it: crew placed, DRIVE, the losing
// side's crew falls, GameFinished, and one second later the fight manager's Restart.
inline void FightTo(bool playerWins, int crew = 3, int enemies = 2, int playerLosses = 1) {
    for (int i = 0; i < crew; ++i) GameplayEvents::SpwanPlayer.Invoke(true);
    for (int i = 0; i < enemies; ++i) GameplayEvents::SpwanPlayer.Invoke(false);
    GameplayEvents::DriveVehicle.Invoke();
    for (int i = 0; i < (playerWins ? playerLosses : crew); ++i) GameplayEvents::PlayerDie.Invoke(true);
    for (int i = 0; i < (playerWins ? enemies : 1); ++i) GameplayEvents::PlayerDie.Invoke(false);
    GameplayEvents::GameFinished.Invoke(!playerWins);
    GameManager::Instance()->Restart();
}
