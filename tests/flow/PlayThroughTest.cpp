/*
 * Plays the game through its real managers, from boot to a finished or restarted stage, and checks
 * what a player would meet: the current screen, the loaded scenes and the stored level and stage.
 * A typical test calls Boot with a level and a stage, runs a few frames, then acts through
 * GameManager, a screen or a button click. Scene loads and unloads finish frames after they are
 * asked for, so the number of frames run before a check is part of what is tested. Managers and
 * GameplayEvents are global, so a test that subscribes its own callback also takes it off again.
 */
#include <gtest/gtest.h>

#include "PlayThroughFixture.h"

namespace {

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
    // Progress is pulled to the nearest entry that exists, not simply set to zero: stage 7 of
    // level 1 becomes its last stage, 1, while stage -3 of level 2 becomes 0 and level -1 becomes
    // level 0.
    const Case cases[] = {
        {0, 1, 0, 0, "A"},
        {1, 7, 1, 1, "C"},
        {2, -3, 2, 0, "D"},
        {-1, 0, 0, 0, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.stage));
        // Gtest runs SetUp once per test, not once per table row, so each case calls it again
        // before booting.
        SetUp();
        // Created before Boot so that a warning raised during start-up is counted, and inside the
        // loop so that each case counts from zero.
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
    // C belongs to the current stage and loads first, yet B is made active. The first test has the
    // opposite outcome only because B is not loaded there.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B") << "not C, the first scene of the current stage";
}

TEST_F(PlayThroughTest, ScreenIdsOpenTheirTemplates) {
    using ID = GameScreenManager::ScreenID;
    // Asked before Boot, so the lookup must work without any manager. NONE gives a plain word
    // instead of a prefab path.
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
    // The START_SCREEN row has to stay last: the push and pop checks below take the screen this
    // loop leaves open as the one to be hidden and shown again.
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
    // The splash is inactive while it is put together, so its canvas group is already assigned
    // when activation runs. The alpha of 0.2 makes the later value of 1 proof that the splash set
    // it itself.
    splash->SetActive(false);
    auto* group = splash->AddComponent<CanvasGroup>();
    group->SetAlpha(0.2f);
    splash->AddComponent<FakeSplashScreen>()->m_canvasGroup = Ref<CanvasGroup>(group);
    splash->SetActive(true);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    // The Ref turns false once the object is destroyed, which the raw pointer cannot show.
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
    // The scene event is raised by hand before Boot, when no level order exists. The overrider has
    // to survive it and stay subscribed for the next one.
    SceneManager::sceneLoaded().Invoke(0, LoadSceneMode::Additive);
    EXPECT_TRUE(alive) << "no level order yet: it keeps waiting";
    Boot(0, 0);  // the first stage's load is the next scene load
    Frames(2);
    EXPECT_FALSE(alive);
    // Boot asked for level 0, stage 0. Scene E is stage 1 of level 2, so the stored progress moves
    // there and the overrider then removes itself.
    EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentLevel(), 2);
    EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentStage(), 1);
}

TEST_F(PlayThroughTest, StartGameReplacesTheStartScreenThenRaisesGameStarted) {
    Boot(0, 0);
    Frames(2);
    std::string screenAtEvent;
    // Records the screen at the moment of the event, not after StartGame returns. Raising the
    // event before replacing the screen would leave "StartScreen" here.
    auto cb = Callback<void()>::Lambda([&] { screenAtEvent = CurrentScreen(); });
    GameplayEvents::GameStarted += cb;
    static_cast<StartScreen*>(TamUserInterface::ScreenManager::Instance()->GetCurrentScreen())->StartGame();
    // The callback writes to a local by reference, so it must come off the global event before the
    // test returns.
    GameplayEvents::GameStarted -= cb;
    EXPECT_EQ(screenAtEvent, "GameScreen");
}

TEST_F(PlayThroughTest, StageCompleteShowsTheRightScreenAndAdvancesProgress) {
    struct Case { int level, stage; const char* screen; bool levelEvent; int nextLevel, nextStage; };
    // Level 2 has stages 0 to 2. Finishing stage 2 raises LevelComplete before StageComplete and
    // moves to level 3, stage 0; finishing stage 1 only moves on to stage 2. Stage 3 gets the
    // ordinary stage screen and no level event, but progress still goes to level 3, stage 0.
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
        // Moves only the progress number for the third row: it boots on stage 2, from min(3, 2),
        // and is then set to 3.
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
    // Leaves the start screen first, so that finding it again after Restart shows that Restart
    // opened it.
    GameManager::Instance()->StartGame();
    int restarted = 0;
    auto cb = Callback<void()>::Lambda([&] { ++restarted; });
    GameplayEvents::RestartedGame += cb;
    // Follows an object of the stage instance now loaded. The reloaded scene is also named A, so
    // the name alone could not tell old from new.
    Ref<GameObject> oldRoot(SceneManager::GetSceneByName("A")->GetRootGameObjects().front());
    GameManager::Instance()->Restart();
    GameManager::Instance()->Restart();  // a second request while the first runs is ignored
    // Unsubscribed before any frame runs, so the single count also shows that the event is raised
    // inside the Restart call itself.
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
    // Full alpha is required as well as an active object, so a cover that is still fading in or
    // out does not count as covering.
    auto covered = [&] {
        return cover->gameObject()->activeInHierarchy() && cover->GetComponent<CanvasGroup>()->alpha() == 1.f;
    };
    // The scene alone is not enough: right after Restart the old A is still loaded, so the restart
    // must be over as well.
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
    // Capped at ten frames so that a stage that never arrives fails the check after the loop
    // instead of hanging the test.
    for (int i = 0; i < 10 && !stageIn(); ++i) {
        Frame();
        // Asked again after the frame, because once the stage is in the cover is free to fade.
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
    // This one handle serves both halves: it must survive the reset from the game-over screen and
    // be gone after the reset from the level-complete screen.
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
    // The scene is built by hand here instead of through Boot, so that Restart can be called
    // before a single frame has run. Progress is set first, and level 0, stage 0 of the test list
    // is scene A.
    TamCore::Canopy::GameCore().OverrideLevel(0);
    TamCore::Canopy::GameCore().OverrideStage(0);
    Scene* scene = SceneManager::CreateScene("Main");
    // A copy of the scene description, so pointing it at the test level list does not alter the
    // loaded resource.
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

}  // namespace
