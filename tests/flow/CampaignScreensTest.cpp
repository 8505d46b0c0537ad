/*
 * Works the campaign's screens through named UI elements and compares what they show with what the
 * managers hold. Fights are played with FightTo, so a result screen is up when it returns, and
 * frames are then run to let counters, pop-ups and stage loads proceed. The figures shown come
 * from the last fight's record, so tests read that record before leaving the result screen.
 * ReadScorePanel gathers the score panel's texts and record tags for the tests on scores.
 */
#include <gtest/gtest.h>

#include "PlayThroughFixture.h"

namespace {

class CampaignScreensTest : public PlayThroughTest {};

TEST_F(CampaignScreensTest, StartScreenButtonsOpenTheirScreensOverItAndBackReturns) {
    Boot(0, 0);
    Frames(2);
    // Counts GameStarted so that a button which opens the right screen but also starts a fight is
    // still caught.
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

TEST_F(CampaignScreensTest, TheUpgradesScreenOffersTheThreeCampaignUpgrades) {
    Boot(0, 0);
    Frames(2);
    ASSERT_TRUE(UiAutomation::Click("UpgradesButton"));
    Frames(2);
    std::vector<std::string> types;
    // Collects the types from the buttons actually on the current screen; the comparison below
    // checks their order as well as their names.
    for (auto* button : TamUserInterface::ScreenManager::Instance()->GetCurrentScreen()->gameObject()
                            ->GetComponentsInChildren<UpgradeButton>())
        types.push_back(button->m_upgradeType);
    EXPECT_EQ(types, (std::vector<std::string>{"CrewToughness", "InkSupply", "EnginePower"}));
    UpgradeManager* upgrades = UpgradeManager::Instance();
    for (const auto& name : types) EXPECT_TRUE(upgrades->GetUpgradeData(name)) << name << " is registered";
    // Enough money that the purchase cannot fail for lack of coins, so the level has to rise by
    // exactly one.
    BaseBank::Instance()->AddMoney(100000);
    const int before = upgrades->GetLevel("InkSupply");
    ASSERT_TRUE(UiAutomation::Click("UpgradeInkSupply"));
    Frames(2);
    EXPECT_EQ(upgrades->GetLevel("InkSupply"), before + 1);
}

TEST_F(CampaignScreensTest, TheShopBadgeCoversNothingAndOpensTheShop) {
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
        // Two rectangles overlap only if they do so on both axes. The comparisons are strict, so
        // elements that merely touch pass: if the badge ends at x = 100 and the other starts at
        // 100, 100 < 100 is false.
        const bool overlap = b.x < o.XMax() && o.x < b.XMax() && b.y < o.YMax() && o.y < b.YMax();
        EXPECT_FALSE(overlap);
    }
    int started = 0;
    auto cb = Callback<void()>::Lambda([&] { ++started; });
    GameplayEvents::GameStarted += cb;
    ASSERT_TRUE(UiAutomation::Click("ShopBadge"));
    // Removed right after the click, so the count covers only what the click itself raises and not
    // the frames that follow.
    GameplayEvents::GameStarted -= cb;
    Frames(2);
    EXPECT_EQ(CurrentScreen(), "ObjectCustomisationScreen");
    EXPECT_EQ(started, 0);
}

TEST_F(CampaignScreensTest, TheStartScreenNamesTheStageApartFromTheExperienceLevel) {
    // Level and stage go in counted from zero and come out counted from one, while the stage count
    // is printed as given: 1, 0, 3 reads LEVEL 2, STAGE 1/3.
    EXPECT_EQ(StageLabel::Format("LEVEL {0} \u00B7 STAGE {1}/{2}", 1, 0, 3), "LEVEL 2 \u00B7 STAGE 1/3");
    Boot(2, 1);
    Frames(2);
    // The text may sit on the plate itself or on a child of it, so the children are searched when
    // the first look-up finds none.
    Text* label = UiAutomation::FindText("StagePlate") ? UiAutomation::FindText("StagePlate")
                                                      : UiAutomation::Find("StagePlate")->GetComponentInChildren<Text>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "LEVEL 3 \u00B7 STAGE 2/3");
    GameManager::Instance()->StartGame();
    FightTo(true);
    ASSERT_TRUE(UiAutomation::Click("ResetButton"));
    Frames(4);
    // Looked up again because the stage was reloaded with a new start screen; the earlier pointer
    // belongs to the old one.
    label = UiAutomation::Find("StagePlate")->GetComponentInChildren<Text>();
    EXPECT_EQ(label->text(), "LEVEL 3 \u00B7 STAGE 3/3") << "the new start screen names the next stage";
    GameObject* bar = UiAutomation::Find("ExperienceBar");
    ASSERT_TRUE(bar);
    bool captioned = false;
    for (Text* t : bar->GetComponentsInChildren<Text>()) captioned |= t->text() == "EXPERIENCE";
    EXPECT_TRUE(captioned) << "the LV boxes are labelled as experience, not as the stage's level";
}

TEST_F(CampaignScreensTest, TheLeagueRanksThePlayerByTotalScoreAndWinsMoveThePlayerUp) {
    Boot(2, 0);
    Frames(2);
    CampaignLeague* league = CampaignLeague::Instance();
    // Nine opponents and the player make ten entries. Positions count from zero, so 9 is the last
    // place.
    ASSERT_EQ(league->OpponentNames().size(), 9u);
    // Latin, Chinese, kana and Hangul names all take part.
    auto has = [&](uint32_t lo, uint32_t hi) {
        // Looks only at the first character of each name. A lo of 0 asks for a name that does not
        // start with a three-byte UTF-8 character, which is how Latin names are found; any other
        // lo asks for a first character within lo to hi.
        for (const auto& n : league->OpponentNames()) {
            if (n.size() < 3 || static_cast<unsigned char>(n[0]) < 0xE0) {
                if (lo == 0) return true;
                continue;
            }
            // Joins the 4, 6 and 6 payload bits of a three-byte UTF-8 sequence. The bytes E4 B8 80
            // give 0x4000 + 0xE00 + 0 = 0x4E00, the lower end of the Chinese range checked below.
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
    // The test list has six stages, so twelve wins run past its end and also cover the looping
    // levels.
    for (int fight = 0; fight < 12; ++fight) {
        GameManager::Instance()->StartGame();
        FightTo(true);
        // Added up while this fight's result is still the last one; the total must later match
        // both the league's points and the stored value.
        total += GameManager::Instance()->LastFight().pay.score;
        // Staying in place is allowed after a single win, dropping is not. The check after the
        // loop demands that the player has climbed overall.
        EXPECT_LE(league->PlayerPosition(), position) << "fight " << fight;
        position = league->PlayerPosition();
        ASSERT_TRUE(UiAutomation::Click("ResetButton"));
        Frames(4);
    }
    EXPECT_EQ(league->PlayerPoints(), total);
    EXPECT_LT(position, 9) << "winning climbs the league";
    const auto& sorted = RankingManager::Instance()->SortedPlayers();
    // Starts at 1 to compare each player with the one above; equal points are accepted.
    for (size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(sorted[i - 1]->Points(), sorted[i]->Points());
    EXPECT_EQ(PlayerPrefs::GetInt(CampaignLeague::POINTS_KEY), total) << "kept for the next start";
    EXPECT_EQ(PlayerPrefs::GetInt(CampaignLeague::WINS_KEY), 12);
}

TEST_F(CampaignScreensTest, WonStagesFillTheProgressRewardAndItsPopUpOffersTheItemAtFullOnTheResultScreen) {
    Boot(2, 0);
    Frames(2);
    std::vector<float> after;
    std::string item;
    for (int win = 0; win < 3; ++win) {
        GameManager::Instance()->StartGame();
        FightTo(true);
        const auto& fight = GameManager::Instance()->LastFight();
        ASSERT_FALSE(fight.rewardItem.empty());
        // Overwritten on each win, so after the loop it names the item offered by the pop-up of
        // the third win.
        item = fight.rewardItem;
        after.push_back(fight.rewardAfter);
        // 120 frames at 1/60 s are two seconds of play.
        Frames(120);  // the pay counts in; at 100 % the pop-up follows
        EXPECT_EQ(PopUpProgressReward::IsShowing(), win == 2) << "win " << win;
        // After the third win the result screen stays open, because the pop-up over it is used
        // below.
        if (win < 2) {
            ASSERT_TRUE(UiAutomation::Click("ResetButton"));
            Frames(4);
        }
    }
    // Each win adds 34 until the bar is full: 34, then 68, and the third stops at 100 instead of
    // 102.
    EXPECT_EQ(after, (std::vector<float>{34.f, 68.f, 100.f}));
    ASSERT_TRUE(UiAutomation::Click("VideoButton"));  // this build's video reports success at once
    EXPECT_TRUE(ObjectCustomisationManager::Instance()->HasUnlocked(item));
    // Gives the pop-up a little over three seconds to close before the result screen's button is
    // clicked.
    Frames(200);
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
    ASSERT_TRUE(UiAutomation::Click("ResetButton"));
    Frames(4);
    GameManager::Instance()->StartGame();
    FightTo(false);
    EXPECT_TRUE(GameManager::Instance()->LastFight().rewardItem.empty()) << "a loss moves nothing";
}

TEST_F(CampaignScreensTest, TheResultScreenCountsThePayIntoTheCountersAndShowsALevelUp) {
    Boot(2, 0);
    Frames(2);
    BaseBank::Instance()->AddMoney(500);
    ExperienceManager::Instance()->GiveXP(90);  // the next fight's XP crosses the first level
    // Taken after the 90 XP are given, so a higher level at the end can only come from the fight's
    // own XP.
    const int32_t level = ExperienceManager::Instance()->Level();
    GameManager::Instance()->StartGame();
    FightTo(true);
    const auto& fight = GameManager::Instance()->LastFight();
    ASSERT_EQ(fight.coinsBefore, 500);
    // Returns "none" for a missing text, so a failed comparison names the problem instead of
    // reading through a null pointer.
    auto label = [](const char* name) {
        Text* t = UiAutomation::FindText(name);
        return t ? t->text() : std::string("none");
    };
    // Two frames are enough for the screen to show but too few for the count to begin, so the old
    // balance, "+0" and no level-up tag are expected. After 120 more frames the final figures must
    // stand.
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

// What the result screen's score panel reads out: SCORE, BEST, TODAY and which record note shows.
struct ScorePanelView {
    // Kept as the displayed text, not as numbers. They stay empty when there is no panel and read
    // "none" when a column has no text.
    std::string score, best, today;
    bool newBest = false, dailyBest = false, noRecord = false;
};

// Reads only what is on screen and asks no manager, so tests can set it against the managers'
// values. Each column is found by path under the panel, such as "Score/Value", while the tags are
// looked up by name across the whole UI.
ScorePanelView ReadScorePanel() {
    ScorePanelView v;
    GameObject* panel = UiAutomation::Find("ScorePanel");
    if (!panel) return v;
    auto value = [&](const char* column) {
        Transform* t = panel->transform()->Find(std::string(column) + "/Value");
        Text* text = t ? t->gameObject()->GetComponent<Text>() : nullptr;
        return text ? text->text() : std::string("none");
    };
    v.score = value("Score");
    v.best = value("Best");
    // The column that shows TODAY is named Session.
    v.today = value("Session");
    v.newBest = UiAutomation::Find("BestTag") != nullptr;
    v.dailyBest = UiAutomation::Find("DailyBestTag") != nullptr;
    v.noRecord = UiAutomation::Find("NoRecord") != nullptr;
    return v;
}

TEST_F(CampaignScreensTest, EveryResultScreenShowsTheFightsScoreAndItsRecordEvenWhenShownAgain) {
    struct Case { int level, stage; bool win; const char* screen; };
    const Case cases[] = {
        {2, 0, true, "StageCompleteScreen"},
        {2, 2, true, "LevelCompleteScreen"},
        {2, 1, false, "GameOverScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Each case needs empty prefs; a best score left by the case before would make "0" and the
        // new-best tag wrong.
        SetUp();
        Boot(c.level, c.stage);
        Frames(2);
        GameManager::Instance()->StartGame();
        FightTo(c.win);
        ASSERT_EQ(CurrentScreen(), c.screen);
        const std::string score = std::to_string(GameManager::Instance()->LastFight().pay.score);
        // With a best of 0 to beat, a score of 0 would set no record and the checks below would
        // prove nothing.
        ASSERT_NE(score, "0");
        Frames(2);
        ScorePanelView v = ReadScorePanel();
        EXPECT_EQ(v.score, score);
        EXPECT_EQ(v.best, "0") << "the record it beats";
        EXPECT_TRUE(v.newBest) << "a first score is a new best";
        EXPECT_FALSE(v.noRecord);
        // Covered by another screen and shown again: the same fight, the same figures.
        TamUserInterface::ScreenManager::Instance()->PushScreen(StartScreen::UPGRADES_SCREEN, false, true);
        Frames(2);
        GameScreenManager::PopScreen();
        Frames(2);
        ASSERT_EQ(CurrentScreen(), c.screen);
        v = ReadScorePanel();
        EXPECT_EQ(v.score, score);
        // The panel must go on showing the record as it was before the fight. Had showing it again
        // closed the run a second time, the score would be compared with itself and the new-best
        // tag would be lost.
        EXPECT_EQ(v.best, "0");
        EXPECT_TRUE(v.newBest);
        EXPECT_FALSE(v.noRecord);
        EXPECT_EQ(ScoreManager::Instance()->BestScore(), std::stoi(score)) << "the run was closed once";
    }
}

TEST_F(CampaignScreensTest, AScoreBelowTheStoredBestButTheDaysFirstShowsBestToday) {
    // Stored before Boot so that the managers start with a best score no single fight here
    // reaches; the day's best is left unset.
    PlayerPrefs::SetInt(std::string(ScoreManager::BEST_SCORE) + ScoreManager::DEFAULT, 1000000);
    Boot(2, 0);
    Frames(2);
    GameManager::Instance()->StartGame();
    FightTo(true);
    Frames(2);
    const std::string score = std::to_string(GameManager::Instance()->LastFight().pay.score);
    ScorePanelView v = ReadScorePanel();
    EXPECT_EQ(v.score, score);
    EXPECT_EQ(v.best, "1000000");
    // The day's best before this fight, in the same way that BEST shows the record before it.
    EXPECT_EQ(v.today, "0");
    EXPECT_FALSE(v.newBest);
    EXPECT_TRUE(v.dailyBest);
    EXPECT_FALSE(v.noRecord) << "a day's best is a record";
    // The next fight the same day is measured against that one.
    ASSERT_TRUE(UiAutomation::Click("ResetButton"));
    Frames(4);
    GameManager::Instance()->StartGame();
    FightTo(true);
    Frames(2);
    // The second fight may or may not score higher, so the expected tag follows from the two
    // scores. An equal score does not beat the first: 300 after 300 gives no daily best and shows
    // the no-record note.
    const bool beaten = GameManager::Instance()->LastFight().pay.score > std::stoi(score);
    v = ReadScorePanel();
    EXPECT_EQ(v.today, score);
    EXPECT_FALSE(v.newBest);
    EXPECT_EQ(v.dailyBest, beaten);
    EXPECT_EQ(v.noRecord, !beaten);
}

}  // namespace
