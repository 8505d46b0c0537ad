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
#include "economy/UpgradeButton.h"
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

namespace {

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

TEST_F(PlayThroughTest, BootShowsTheStartScreenOverTheLoadedStage) {
    Boot(1, 1);
    EXPECT_EQ(CurrentScreen(), "StartScreen");
    Frame();  // the scenario loader calls back one frame after the load
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Main", "C"}));
    EXPECT_EQ(LevelManager::Instance()->LoadedScenarioKey(), "l1s1");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "C")
        << "stage 0's first scene (B) is not loaded: the current list's first loaded scene is made active";
}

TEST_F(PlayThroughTest, StoredProgressOutsideTheLevelListIsRepairedOnceAtStart) {
    // An older save or a changed level list: the stage (or level) no longer exists.
    struct Case { int level, stage; int fixedLevel, fixedStage; const char* scene; };
    const Case cases[] = {
        {0, 1, 0, 0, "A"},
        {1, 7, 1, 1, "C"},
        {2, -3, 2, 0, "D"},
        {-1, 0, 0, 0, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.stage));
        SetUp();
        LogCapture log;
        Boot(c.level, c.stage);
        Frames(2);
        EXPECT_EQ(log.Count(LogLevel::Warning, "Stored progress"), 1);
        EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentLevel(), c.fixedLevel);
        EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentStage(), c.fixedStage);
        EXPECT_EQ(Loaded().back(), c.scene) << "a real stage loaded, not an empty world";
    }
}

TEST_F(PlayThroughTest, TheActiveSceneIsStageZerosFirstSceneWhateverTheCurrentStage) {
    Boot(1, 1, "Configs/TestLevelsFinal");
    Frame();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Main", "C", "B"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B") << "not C, the first scene of the current stage";
}

TEST_F(PlayThroughTest, ScreenIdsOpenTheirTemplates) {
    using ID = GameScreenManager::ScreenID;
    EXPECT_EQ(GameScreenManager::GetScreenDir(ID::NONE), "NONE");
    Boot(0, 0);
    struct Case { ID id; const char* path; const char* shown; };
    const Case cases[] = {
        {ID::LEVEL_SELECT, "Prefabs/Screens/LevelSelectScreen", "LevelSelectScreen"},
        {ID::GAME_OVER, "Prefabs/Screens/GameOverScreen", "GameOverScreen"},
        {ID::STAGE_COMPLETE, "Prefabs/Screens/StageCompleteScreen", "StageCompleteScreen"},
        {ID::LEVEL_COMPLETE, "Prefabs/Screens/LevelCompleteScreen", "LevelCompleteScreen"},
        {ID::GAME_SCREEN, "Prefabs/Screens/GameScreen", "GameScreen"},
        {ID::START_SCREEN, "Prefabs/Screens/StartScreen", "StartScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GameScreenManager::GetScreenDir(c.id), c.path);
        GameScreenManager::ReplaceScreen(c.id);
        EXPECT_EQ(CurrentScreen(), c.shown);
    }
    auto* start = TamUserInterface::ScreenManager::Instance()->GetCurrentScreen();
    GameScreenManager::PushScreen(ID::LEVEL_SELECT);
    EXPECT_EQ(CurrentScreen(), "LevelSelectScreen");
    EXPECT_FALSE(start->gameObject()->activeSelf()) << "a push hides the screen below";
    GameScreenManager::PopScreen();
    EXPECT_EQ(CurrentScreen(), "StartScreen");
}

TEST_F(PlayThroughTest, ASplashStaysOpaqueUntilTheLevelIsGenerated) {
    GameObject* splash = GameObject::Create("Splash");
    splash->SetActive(false);
    auto* group = splash->AddComponent<CanvasGroup>();
    group->SetAlpha(0.2f);
    splash->AddComponent<FakeSplashScreen>()->m_canvasGroup = Ref<CanvasGroup>(group);
    splash->SetActive(true);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    Ref<GameObject> alive(splash);
    Frames(3);
    EXPECT_TRUE(alive) << "nothing else removes it";
    GameplayEvents::SendLevelGeneratedEvent();
    Frame();
    EXPECT_FALSE(alive);
    GameplayEvents::SendLevelGeneratedEvent();  // its listener went with it
}

TEST_F(PlayThroughTest, StageOverriderWaitsForTheLevelOrderThenPicksTheStageOfItsScene) {
    GameObject* dev = GameObject::Create("LevelStageOverrider");
    dev->AddComponent<LevelStageOverrider>()->debugScene = "E";
    Ref<GameObject> alive(dev);
    SceneManager::sceneLoaded().Invoke(0, LoadSceneMode::Additive);
    EXPECT_TRUE(alive) << "no level order yet: it keeps waiting";
    Boot(0, 0);  // the first stage's load is the next scene load
    Frames(2);
    EXPECT_FALSE(alive);
    EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentLevel(), 2);
    EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentStage(), 1);
}

TEST_F(PlayThroughTest, StartGameReplacesTheStartScreenThenRaisesGameStarted) {
    Boot(0, 0);
    Frames(2);
    std::string screenAtEvent;
    auto cb = Callback<void()>::Lambda([&] { screenAtEvent = CurrentScreen(); });
    GameplayEvents::GameStarted += cb;
    static_cast<StartScreen*>(TamUserInterface::ScreenManager::Instance()->GetCurrentScreen())->StartGame();
    GameplayEvents::GameStarted -= cb;
    EXPECT_EQ(screenAtEvent, "GameScreen");
}

TEST_F(PlayThroughTest, StageCompleteShowsTheRightScreenAndAdvancesProgress) {
    struct Case { int level, stage; const char* screen; bool levelEvent; int nextLevel, nextStage; };
    const Case cases[] = {
        {2, 2, "LevelCompleteScreen", true, 3, 0},
        {2, 1, "StageCompleteScreen", false, 2, 2},
        {2, 3, "StageCompleteScreen", false, 3, 0},  // stage count equal to the stage: not the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.stage));
        SetUp();
        // A stage at the level's stage count cannot be loaded: boot on the last one, then move on.
        Boot(c.level, std::min(c.stage, 2));
        TamCore::Canopy::GameCore().OverrideStage(c.stage);
        std::vector<std::string> events;
        auto level = Callback<void()>::Lambda([&] { events.push_back("LevelComplete"); });
        auto stage = Callback<void()>::Lambda([&] { events.push_back("StageComplete"); });
        GameplayEvents::LevelComplete += level;
        GameplayEvents::StageComplete += stage;
        GameManager::Instance()->StageComplete();
        GameplayEvents::LevelComplete -= level;
        GameplayEvents::StageComplete -= stage;
        EXPECT_EQ(CurrentScreen(), c.screen);
        EXPECT_EQ(events, c.levelEvent ? (std::vector<std::string>{"LevelComplete", "StageComplete"})
                                       : (std::vector<std::string>{"StageComplete"}));
        EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentLevel(), c.nextLevel);
        EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentStage(), c.nextStage);
    }
}

TEST_F(PlayThroughTest, RestartShowsTheStartScreenAtOnceAndReloadsTheStageFramesLater) {
    Boot(0, 0);
    Frames(2);
    GameManager::Instance()->StartGame();
    int restarted = 0;
    auto cb = Callback<void()>::Lambda([&] { ++restarted; });
    GameplayEvents::RestartedGame += cb;
    Ref<GameObject> oldRoot(SceneManager::GetSceneByName("A")->GetRootGameObjects().front());
    GameManager::Instance()->Restart();
    GameManager::Instance()->Restart();  // a second request while the first runs is ignored
    GameplayEvents::RestartedGame -= cb;
    EXPECT_EQ(CurrentScreen(), "StartScreen");
    EXPECT_EQ(restarted, 1);
    Frame();  // the unload completes; its callback asks for the reload
    EXPECT_FALSE(oldRoot);
    Frame();  // the reload completes
    Frame();  // and calls back
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Main", "A"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    EXPECT_FALSE(GameManager::Instance()->IsRestarting());
    int aScenes = 0;
    for (const auto& n : Loaded()) aScenes += n == "A";
    EXPECT_EQ(aScenes, 1) << "one fight end never loads the stage twice";
}

TEST_F(PlayThroughTest, ACoverHidesEveryFrameWithoutTheStageAtRestartButNotAtBoot) {
    Boot(0, 0);
    FadeWidget* cover = GameManager::Instance()->m_stageCover.Get();
    ASSERT_TRUE(cover);
    auto covered = [&] {
        return cover->gameObject()->activeInHierarchy() && cover->GetComponent<CanvasGroup>()->alpha() == 1.f;
    };
    auto stageIn = [&] { return SceneManager::GetSceneByName("A") && !GameManager::Instance()->IsRestarting(); };
    // At boot the window shows no frame until the stage is in, so the cover never shows.
    for (int i = 0; i < 10 && Loaded().back() != "A"; ++i) {
        EXPECT_FALSE(cover->gameObject()->activeSelf()) << "boot frame " << i;
        Frame();
    }
    Frames(30);
    EXPECT_FALSE(cover->gameObject()->activeSelf()) << "no cover after the stage is in";
    GameManager::Instance()->StartGame();
    GameManager::Instance()->Restart();
    EXPECT_TRUE(covered()) << "the start screen never shows over the finished fight";
    for (int i = 0; i < 10 && !stageIn(); ++i) {
        Frame();
        if (!stageIn()) {
            EXPECT_TRUE(covered()) << "restart frame " << i;
        }
    }
    EXPECT_TRUE(stageIn());
    Frames(30);
    EXPECT_FALSE(cover->gameObject()->activeSelf());
}

TEST_F(PlayThroughTest, GameOverResetOnlyShowsTheStartScreenWhileStageCompleteResetReloads) {
    Boot(0, 0);
    GameManager::Instance()->SetCampaign(false);  // the template's own flow
    Frames(2);
    GameManager::Instance()->GameOver();
    EXPECT_EQ(CurrentScreen(), "GameOverScreen");
    Ref<GameObject> root(SceneManager::GetSceneByName("A")->GetRootGameObjects().front());
    ASSERT_TRUE(UiAutomation::Click("ResetButton"));
    Frames(3);
    EXPECT_EQ(CurrentScreen(), "StartScreen");
    EXPECT_TRUE(root) << "the stage is not reloaded";

    GameManager::Instance()->StageComplete();  // level 0 has one stage: the level-complete screen
    EXPECT_EQ(CurrentScreen(), "LevelCompleteScreen");
    ASSERT_TRUE(UiAutomation::Click("ResetButton"));
    Frames(3);
    EXPECT_FALSE(root) << "the stage was reloaded";
    EXPECT_EQ(CurrentScreen(), "StartScreen");
}

TEST_F(PlayThroughTest, RestartBeforeTheFirstLoadStillEndsWithTheStageLoaded) {
    TamCore::Canopy::GameCore().OverrideLevel(0);
    TamCore::Canopy::GameCore().OverrideStage(0);
    Scene* scene = SceneManager::CreateScene("Main");
    nlohmann::json main = *Resources::LoadJson("Scenes/Main");
    for (auto& o : main["objects"])
        if (o.value("name", "") == "Managers")
            for (auto& c : o["components"])
                if (c["type"] == "LevelDataLocal") c["m_multiList"] = "Configs/TestLevels";
    ASSERT_TRUE(ObjectBuilder::BuildScene(main, *scene, "Scenes/Main"));
    GameManager::Instance()->Restart();  // before Start ran and before anything loaded
    Frames(5);
    EXPECT_EQ(Loaded().back(), "A");
}

// A fight of the current stage that ends as the battle ends it: crew placed, DRIVE, the losing
// side's crew falls, GameFinished, and one second later the fight manager's Restart.
void FightTo(bool playerWins, int crew = 3, int enemies = 2, int playerLosses = 1) {
    for (int i = 0; i < crew; ++i) GameplayEvents::SpwanPlayer.Invoke(true);
    for (int i = 0; i < enemies; ++i) GameplayEvents::SpwanPlayer.Invoke(false);
    GameplayEvents::DriveVehicle.Invoke();
    for (int i = 0; i < (playerWins ? playerLosses : crew); ++i) GameplayEvents::PlayerDie.Invoke(true);
    for (int i = 0; i < (playerWins ? enemies : 1); ++i) GameplayEvents::PlayerDie.Invoke(false);
    GameplayEvents::GameFinished.Invoke(!playerWins);
    GameManager::Instance()->Restart();
}

TEST_F(PlayThroughTest, CampaignWinShowsStageCompleteThenNextLoadsTheNextStage) {
    struct Case { int level, stage; const char* screen; const char* nextScene; int nextLevel, nextStage; };
    const Case cases[] = {
        {2, 0, "StageCompleteScreen", "E", 2, 1},
        {2, 2, "LevelCompleteScreen", "A", 3, 0},  // past the list's end the levels loop
        {1, 1, "LevelCompleteScreen", "D", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.stage));
        SetUp();
        Boot(c.level, c.stage);
        Frames(2);
        ASSERT_TRUE(GameManager::Instance()->IsCampaign()) << "the shipped configuration plays the campaign";
        const int64_t coins = BaseBank::Instance()->Money();
        GameManager::Instance()->StartGame();
        FightTo(true);
        EXPECT_EQ(CurrentScreen(), c.screen);
        EXPECT_GT(BaseBank::Instance()->Money(), coins);
        EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentLevel(), c.nextLevel);
        EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentStage(), c.nextStage);
        ASSERT_TRUE(UiAutomation::Click("ResetButton"));  // NEXT
        Frames(4);
        EXPECT_EQ(CurrentScreen(), "StartScreen");
        EXPECT_EQ(Loaded().back(), c.nextScene);
        EXPECT_EQ(LevelManager::Instance()->LoadedScenarioKey(),
                  "l" + std::to_string(c.nextLevel) + "s" + std::to_string(c.nextStage));
    }
}

TEST_F(PlayThroughTest, CampaignLossShowsGameOverThenTryAgainReloadsTheSameStage) {
    Boot(2, 1);
    Frames(2);
    GameManager::Instance()->StartGame();
    Ref<GameObject> root(SceneManager::GetSceneByName("E")->GetRootGameObjects().front());
    FightTo(false);
    EXPECT_EQ(CurrentScreen(), "GameOverScreen");
    EXPECT_TRUE(root) << "the finished fight stays behind the result screen";
    EXPECT_FALSE(GameManager::Instance()->LastFight().won);
    EXPECT_GT(GameManager::Instance()->LastFight().pay.coins, 0) << "a loss still pays a little";
    for (const char* part : {"ScorePanel", "CoinCounter", "ExperienceBar", "Earned"})
        EXPECT_TRUE(UiAutomation::Find(part)) << "the game-over screen shows the fight's " << part;
    ASSERT_TRUE(UiAutomation::Click("ResetButton"));  // TRY AGAIN
    Frames(4);
    EXPECT_FALSE(root) << "the stage was loaded afresh";
    EXPECT_EQ(CurrentScreen(), "StartScreen");
    EXPECT_EQ(Loaded().back(), "E");
    EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentLevel(), 2);
    EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentStage(), 1);
}

TEST_F(PlayThroughTest, CampaignOffEveryFightRestartsTheSameStageAndPaysNothing) {
    ConfigParams::Instance()->campaign = false;
    Boot(2, 1);
    ConfigParams::Instance()->campaign = true;
    Frames(2);
    EXPECT_FALSE(GameManager::Instance()->IsCampaign());
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        const int64_t coins = BaseBank::Instance()->Money();
        GameManager::Instance()->StartGame();
        Ref<GameObject> root(SceneManager::GetSceneByName("E")->GetRootGameObjects().front());
        FightTo(win);
        EXPECT_EQ(CurrentScreen(), "StartScreen");
        Frames(4);
        EXPECT_FALSE(root);
        EXPECT_EQ(Loaded().back(), "E");
        EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentStage(), 1);
        EXPECT_EQ(BaseBank::Instance()->Money(), coins);
    }
}

TEST_F(PlayThroughTest, ARestartWithoutAFightResultStillReloadsInTheCampaign) {
    // An undecided fight given up (the autoplay's time-out) or a second request: no result screen.
    Boot(2, 0);
    Frames(2);
    GameManager::Instance()->StartGame();
    GameManager::Instance()->Restart();
    EXPECT_EQ(CurrentScreen(), "StartScreen");
    Frames(4);
    GameManager::Instance()->StartGame();
    GameplayEvents::GameFinished.Invoke(false);
    GameplayEvents::GameFinished.Invoke(true);  // a late second end changes nothing
    GameManager::Instance()->Restart();
    EXPECT_EQ(CurrentScreen(), "StageCompleteScreen");
    GameManager::Instance()->Restart();
    EXPECT_EQ(CurrentScreen(), "StartScreen") << "the result was shown once; the next request reloads";
    EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentStage(), 1) << "one win advances one stage";
}

TEST_F(PlayThroughTest, CampaignProgressAndPayOutliveAKilledApp) {
    Boot(2, 0);
    Frames(2);
    GameManager::Instance()->StartGame();
    FightTo(true);
    const int64_t coins = BaseBank::Instance()->Money();
    ASSERT_GT(coins, 0);
    // Killed on the result screen: nothing but what was already written survives.
    TamCore::Canopy::Shutdown();
    Engine::Reset();
    PlayerPrefs::Reset();
    TamCore::Canopy::Initialise();
    EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentLevel(), 2);
    EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentStage(), 1);
    Boot(2, 1);
    EXPECT_EQ(BaseBank::Instance()->Money(), coins);
}

TEST_F(PlayThroughTest, TheFightTallyCountsTheStagesFightAndStartsOverWithTheNextStage) {
    Boot(0, 0);
    Frames(2);
    GameManager::Instance()->StartGame();
    FightTo(true, 4, 3, 1);
    const auto& fight = GameManager::Instance()->LastFight();
    EXPECT_TRUE(fight.valid);
    EXPECT_EQ(fight.outcome.crewStanding, 3);
    EXPECT_EQ(fight.outcome.enemiesFelled, 3);
    EXPECT_EQ(fight.coinsAfter - fight.coinsBefore, fight.pay.coins);
    EXPECT_EQ(ScoreManager::Instance()->Score(), fight.pay.score) << "the result screen's score panel reads it";
    ASSERT_TRUE(UiAutomation::Click("ResetButton"));
    Frames(4);
    GameManager::Instance()->StageComplete();  // completed by a tool, not a fight
    EXPECT_FALSE(GameManager::Instance()->LastFight().valid) << "no earlier fight's pay is shown again";
    ASSERT_TRUE(UiAutomation::Click("ResetButton"));
    Frames(4);
    EXPECT_EQ(FightTally::Instance()->EnemiesFelled(), 0);
    EXPECT_EQ(FightTally::Instance()->PlayerCrewStanding(), 0);
}

TEST_F(PlayThroughTest, StartScreenButtonsOpenTheirScreensOverItAndBackReturns) {
    Boot(0, 0);
    Frames(2);
    int started = 0;
    auto cb = Callback<void()>::Lambda([&] { ++started; });
    GameplayEvents::GameStarted += cb;
    struct Case { const char* button; const char* screen; };
    const Case cases[] = {
        {"ShopButton", "ObjectCustomisationScreen"},
        {"UpgradesButton", "UpgradesScreen"},
        {"RankingsButton", "RankingsScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(UiAutomation::Click(c.button));
        Frames(2);
        EXPECT_EQ(CurrentScreen(), c.screen);
        ASSERT_TRUE(UiAutomation::Click("BackButton"));
        Frames(30);  // the shop plays its outro before it goes
        EXPECT_EQ(CurrentScreen(), "StartScreen");
    }
    GameplayEvents::GameStarted -= cb;
    EXPECT_EQ(started, 0) << "none of them starts a fight";
}

TEST_F(PlayThroughTest, TheUpgradesScreenOffersTheThreeCampaignUpgrades) {
    Boot(0, 0);
    Frames(2);
    ASSERT_TRUE(UiAutomation::Click("UpgradesButton"));
    Frames(2);
    std::vector<std::string> types;
    for (auto* button : TamUserInterface::ScreenManager::Instance()->GetCurrentScreen()->gameObject()
                            ->GetComponentsInChildren<UpgradeButton>())
        types.push_back(button->m_upgradeType);
    EXPECT_EQ(types, (std::vector<std::string>{"CrewToughness", "InkSupply", "EnginePower"}));
    UpgradeManager* upgrades = UpgradeManager::Instance();
    for (const auto& name : types) EXPECT_TRUE(upgrades->GetUpgradeData(name)) << name << " is registered";
    BaseBank::Instance()->AddMoney(100000);
    const int before = upgrades->GetLevel("InkSupply");
    ASSERT_TRUE(UiAutomation::Click("UpgradeInkSupply"));
    Frames(2);
    EXPECT_EQ(upgrades->GetLevel("InkSupply"), before + 1);
}

TEST_F(PlayThroughTest, TheShopBadgeCoversNothingAndOpensTheShop) {
    Boot(0, 0);
    Frames(2);
    BaseBank::Instance()->AddMoney(100000);  // a random unlock is affordable: the badge lights
    Frames(2);
    GameObject* badge = UiAutomation::Find("ShopBadge");
    ASSERT_TRUE(badge && badge->activeInHierarchy());
    const Rect b = badge->GetComponent<RectTransform>()->ScreenRect();
    for (const char* other : {"CoinCounter", "SettingsButton", "ShopButton", "UpgradesButton", "RankingsButton",
                              "StagePlate", "PromptPlate", "ScorePanel", "ExperienceBar", "TitleBanner"}) {
        SCOPED_TRACE(other);
        GameObject* go = UiAutomation::Find(other);
        ASSERT_TRUE(go);
        const Rect o = go->GetComponent<RectTransform>()->ScreenRect();
        const bool overlap = b.x < o.XMax() && o.x < b.XMax() && b.y < o.YMax() && o.y < b.YMax();
        EXPECT_FALSE(overlap);
    }
    int started = 0;
    auto cb = Callback<void()>::Lambda([&] { ++started; });
    GameplayEvents::GameStarted += cb;
    ASSERT_TRUE(UiAutomation::Click("ShopBadge"));
    GameplayEvents::GameStarted -= cb;
    Frames(2);
    EXPECT_EQ(CurrentScreen(), "ObjectCustomisationScreen");
    EXPECT_EQ(started, 0);
}

TEST_F(PlayThroughTest, TheStartScreenNamesTheStageApartFromTheExperienceLevel) {
    EXPECT_EQ(StageLabel::Format("LEVEL {0} \u00B7 STAGE {1}/{2}", 1, 0, 3), "LEVEL 2 \u00B7 STAGE 1/3");
    Boot(2, 1);
    Frames(2);
    Text* label = UiAutomation::FindText("StagePlate") ? UiAutomation::FindText("StagePlate")
                                                      : UiAutomation::Find("StagePlate")->GetComponentInChildren<Text>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "LEVEL 3 \u00B7 STAGE 2/3");
    GameManager::Instance()->StartGame();
    FightTo(true);
    ASSERT_TRUE(UiAutomation::Click("ResetButton"));
    Frames(4);
    label = UiAutomation::Find("StagePlate")->GetComponentInChildren<Text>();
    EXPECT_EQ(label->text(), "LEVEL 3 \u00B7 STAGE 3/3") << "the new start screen names the next stage";
    GameObject* bar = UiAutomation::Find("ExperienceBar");
    ASSERT_TRUE(bar);
    bool captioned = false;
    for (Text* t : bar->GetComponentsInChildren<Text>()) captioned |= t->text() == "EXPERIENCE";
    EXPECT_TRUE(captioned) << "the LV boxes are labelled as experience, not as the stage's level";
}

TEST_F(PlayThroughTest, TheLeagueRanksThePlayerByTotalScoreAndWinsMoveThePlayerUp) {
    Boot(2, 0);
    Frames(2);
    CampaignLeague* league = CampaignLeague::Instance();
    ASSERT_EQ(league->OpponentNames().size(), 9u);
    // Latin, Chinese, kana and Hangul names all take part.
    auto has = [&](uint32_t lo, uint32_t hi) {
        for (const auto& n : league->OpponentNames()) {
            if (n.size() < 3 || static_cast<unsigned char>(n[0]) < 0xE0) {
                if (lo == 0) return true;
                continue;
            }
            const uint32_t cp = ((static_cast<unsigned char>(n[0]) & 0x0Fu) << 12) |
                                ((static_cast<unsigned char>(n[1]) & 0x3Fu) << 6) | (static_cast<unsigned char>(n[2]) & 0x3Fu);
            if (lo != 0 && cp >= lo && cp <= hi) return true;
        }
        return false;
    };
    EXPECT_TRUE(has(0, 0));
    EXPECT_TRUE(has(0x4E00, 0x9FFF));
    EXPECT_TRUE(has(0x3040, 0x30FF));
    EXPECT_TRUE(has(0xAC00, 0xD7AF));
    EXPECT_EQ(league->PlayerPosition(), 9) << "a new player starts at the bottom";
    int64_t total = 0;
    int position = league->PlayerPosition();
    for (int fight = 0; fight < 12; ++fight) {
        GameManager::Instance()->StartGame();
        FightTo(true);
        total += GameManager::Instance()->LastFight().pay.score;
        EXPECT_LE(league->PlayerPosition(), position) << "fight " << fight;
        position = league->PlayerPosition();
        ASSERT_TRUE(UiAutomation::Click("ResetButton"));
        Frames(4);
    }
    EXPECT_EQ(league->PlayerPoints(), total);
    EXPECT_LT(position, 9) << "winning climbs the league";
    const auto& sorted = RankingManager::Instance()->SortedPlayers();
    for (size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(sorted[i - 1]->Points(), sorted[i]->Points());
    EXPECT_EQ(PlayerPrefs::GetInt(CampaignLeague::POINTS_KEY), total) << "kept for the next start";
    EXPECT_EQ(PlayerPrefs::GetInt(CampaignLeague::WINS_KEY), 12);
}

TEST_F(PlayThroughTest, WonStagesFillTheProgressRewardAndItsPopUpOffersTheItemAtFullOnTheResultScreen) {
    Boot(2, 0);
    Frames(2);
    std::vector<float> after;
    std::string item;
    for (int win = 0; win < 3; ++win) {
        GameManager::Instance()->StartGame();
        FightTo(true);
        const auto& fight = GameManager::Instance()->LastFight();
        ASSERT_FALSE(fight.rewardItem.empty());
        item = fight.rewardItem;
        after.push_back(fight.rewardAfter);
        Frames(120);  // the pay counts in; at 100 % the pop-up follows
        EXPECT_EQ(PopUpProgressReward::IsShowing(), win == 2) << "win " << win;
        if (win < 2) {
            ASSERT_TRUE(UiAutomation::Click("ResetButton"));
            Frames(4);
        }
    }
    EXPECT_EQ(after, (std::vector<float>{34.f, 68.f, 100.f}));
    ASSERT_TRUE(UiAutomation::Click("VideoButton"));  // this build's video reports success at once
    EXPECT_TRUE(ObjectCustomisationManager::Instance()->HasUnlocked(item));
    Frames(200);
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
    ASSERT_TRUE(UiAutomation::Click("ResetButton"));
    Frames(4);
    GameManager::Instance()->StartGame();
    FightTo(false);
    EXPECT_TRUE(GameManager::Instance()->LastFight().rewardItem.empty()) << "a loss moves nothing";
}

TEST_F(PlayThroughTest, TheResultScreenCountsThePayIntoTheCountersAndShowsALevelUp) {
    Boot(2, 0);
    Frames(2);
    BaseBank::Instance()->AddMoney(500);
    ExperienceManager::Instance()->GiveXP(90);  // the next fight's XP crosses the first level
    const int32_t level = ExperienceManager::Instance()->Level();
    GameManager::Instance()->StartGame();
    FightTo(true);
    const auto& fight = GameManager::Instance()->LastFight();
    ASSERT_EQ(fight.coinsBefore, 500);
    auto label = [](const char* name) {
        Text* t = UiAutomation::FindText(name);
        return t ? t->text() : std::string("none");
    };
    Frames(2);
    EXPECT_EQ(label("Amount"), "500") << "the counter starts from the balance before the pay";
    EXPECT_EQ(label("Coins"), "+0");
    EXPECT_FALSE(UiAutomation::Find("LevelUpTag"));
    Frames(120);
    EXPECT_EQ(label("Amount"), std::to_string(fight.coinsAfter));
    EXPECT_EQ(label("Coins"), "+" + std::to_string(fight.pay.coins));
    EXPECT_EQ(label("Xp"), "+" + std::to_string(fight.pay.xp) + " XP");
    EXPECT_GT(ExperienceManager::Instance()->Level(), level);
    EXPECT_TRUE(UiAutomation::Find("LevelUpTag")) << "the level-up is shown";
    ASSERT_TRUE(UiAutomation::Find("BestTag")) << "a first score is a new best";
}

}  // namespace
