/*
 * Plays campaign fights through the flow managers and checks which screen, scene and stage follow,
 * what is paid and what survives an app restart. FightTo raises the battle's events and then calls
 * Restart, which brings up a result screen in the campaign and goes straight back to the start
 * screen outside it. Clicking ResetButton leaves the result screen, and a few frames have to run
 * before the newly loaded stage is checked.
 */
#include <gtest/gtest.h>

#include "PlayThroughFixture.h"

namespace {

class CampaignFlowTest : public PlayThroughTest {};

TEST_F(CampaignFlowTest, CampaignWinShowsStageCompleteThenNextLoadsTheNextStage) {
    struct Case { int level, stage; const char* screen; const char* nextScene; int nextLevel, nextStage; };
    // Levels and stages count from zero. A win at 2/0 leads to 2/1, which is scene E; 2/2 is the
    // last stage in the list, so progress becomes 3/0 and level 3 plays level 0's scene A.
    const Case cases[] = {
        {2, 0, "StageCompleteScreen", "E", 2, 1},
        {2, 2, "LevelCompleteScreen", "A", 3, 0},  // past the list's end the levels loop
        {1, 1, "LevelCompleteScreen", "D", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.stage));
        // Runs the fixture's set-up again for each case, because it empties the data folder and
        // resets the prefs; money kept from the case before would blur the pay check.
        SetUp();
        Boot(c.level, c.stage);
        Frames(2);
        ASSERT_TRUE(GameManager::Instance()->IsCampaign()) << "the shipped configuration plays the campaign";
        const int64_t coins = BaseBank::Instance()->Money();
        GameManager::Instance()->StartGame();
        FightTo(true);
        EXPECT_EQ(CurrentScreen(), c.screen);
        EXPECT_GT(BaseBank::Instance()->Money(), coins);
        // Progress has already moved on while the result screen is up; the click below then loads
        // that stage.
        EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentLevel(), c.nextLevel);
        EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentStage(), c.nextStage);
        ASSERT_TRUE(UiAutomation::Click("ResetButton"));  // NEXT
        Frames(4);
        EXPECT_EQ(CurrentScreen(), "StartScreen");
        EXPECT_EQ(Loaded().back(), c.nextScene);
        // The key keeps the level as counted, not as looped: after 2/2 it is "l3s0" although the
        // scene is A.
        EXPECT_EQ(LevelManager::Instance()->LoadedScenarioKey(),
                  "l" + std::to_string(c.nextLevel) + "s" + std::to_string(c.nextStage));
    }
}

TEST_F(CampaignFlowTest, CampaignLossShowsGameOverThenTryAgainReloadsTheSameStage) {
    Boot(2, 1);
    Frames(2);
    GameManager::Instance()->StartGame();
    // The scene name is E before and after the reload, so only this reference can show that the
    // old root was destroyed and the stage built again.
    Ref<GameObject> root(SceneManager::GetSceneByName("E")->GetRootGameObjects().front());
    // All three crew fall and one of the two enemies, then GameFinished is raised with true, which
    // stands for a lost fight.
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

TEST_F(CampaignFlowTest, CampaignOffEveryFightRestartsTheSameStageAndPaysNothing) {
    // The flag is off only while Boot runs and is put back at once. IsCampaign must still answer
    // false afterwards, so the mode is the one found at boot.
    ConfigParams::Instance()->campaign = false;
    Boot(2, 1);
    ConfigParams::Instance()->campaign = true;
    Frames(2);
    EXPECT_FALSE(GameManager::Instance()->IsCampaign());
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        // Read again on each pass, since the second fight runs in the same session, on the stage
        // the first one reloaded.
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

TEST_F(CampaignFlowTest, ARestartWithoutAFightResultStillReloadsInTheCampaign) {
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

TEST_F(CampaignFlowTest, CampaignProgressAndPayOutliveAKilledApp) {
    Boot(2, 0);
    Frames(2);
    GameManager::Instance()->StartGame();
    FightTo(true);
    const int64_t coins = BaseBank::Instance()->Money();
    ASSERT_GT(coins, 0);
    // Killed on the result screen: nothing but what was already written survives.
    TamCore::Canopy::Shutdown();
    // SetUp is not used for this restart because it deletes the data folder, which holds the very
    // saves under test.
    Engine::Reset();
    PlayerPrefs::Reset();
    TamCore::Canopy::Initialise();
    // Level and stage are checked before Boot, which overrides both and would hide a value that
    // had not been stored.
    EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentLevel(), 2);
    EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentStage(), 1);
    Boot(2, 1);
    EXPECT_EQ(BaseBank::Instance()->Money(), coins);
}

TEST_F(CampaignFlowTest, TheFightTallyCountsTheStagesFightAndStartsOverWithTheNextStage) {
    Boot(0, 0);
    Frames(2);
    GameManager::Instance()->StartGame();
    // Four crew with one lost leaves 3 standing, and all three enemies fall, so both figures below
    // are 3.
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

}  // namespace
