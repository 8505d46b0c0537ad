/*
 * Runs the counter widgets against live economy managers and reads back what their labels, tags
 * and bar show. A widget is built on an inactive object, given its fields and then activated; from
 * there a change in the bank, resources, score or experience reaches it through its manager. Coin
 * counts and the experience bar advance step by step as frames pass, so their tests look at the
 * sequence of values, while the score panels refresh on activation or on a score change. The step
 * arithmetic that the coin numbers follow, CounterChase::Step, is also checked alone without a
 * fixture.
 */
#include <limits>
#include <string>
#include <vector>

#include "economy/EconomyUiFixture.h"
#include "economy/ExperienceManager.h"
#include "economy/ResourcesManager.h"
#include "economy/ScoreManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "ui/CoinWidget.h"
#include "ui/CounterChase.h"
#include "ui/ExperienceWidget.h"
#include "ui/ResourcesWidget.h"
#include "ui/ScoreWidget.h"

using namespace TamGameplay;

namespace {

// One chase step per frame: every frame is longer than the widgets' 0.03 s step delay.
constexpr float STEP_FRAME = 0.05f;

class CounterWidgetsTest : public InkTest::EconomyUiFixture {
protected:
    // Leaves the object inactive on purpose: the caller fills in the widget's fields first and
    // then activates go, so the first activation already finds its labels and settings. A test
    // that forgets SetActive(true) gets a widget that does not run.
    template <class W>
    W* Widget(Ink::GameObject*& go) {
        go = Ink::UiBuild::Element("Widget", m_root->transform());
        go->SetActive(false);
        return go->AddComponent<W>();
    }
    // Returns a widget that is already subscribed and resting on the current balance, so money
    // added before this call is shown without a count and money added after it starts one. An
    // empty currency means the bank's default one.
    CoinWidget* Coins(Ink::Text*& label, const std::string& currency = {}) {
        Ink::GameObject* go = nullptr;
        auto* widget = Widget<CoinWidget>(go);
        label = Label("Amount");
        widget->m_currentMoney = Ink::Ref<Ink::GameObject>(label->gameObject());
        widget->m_currencyID = currency;
        go->SetActive(true);
        Frame(STEP_FRAME);  // Start subscribes
        return widget;
    }
    /// The label's numbers over frames until it stops changing.
    static std::vector<std::string> Shown(Ink::Text* label, CounterWidgetsTest* t, int maxFrames = 200) {
        // Seeds the list with the text before the first frame, so a count from 100 begins with
        // "100". Later entries are added only when the text differs from the last one, which drops
        // the resting frames at the end.
        std::vector<std::string> out{label->text()};
        // Runs all maxFrames frames, also after the label has come to rest. The limit must cover
        // the whole count: a distance of 1000 at speed 4 takes 25 steps, well within 200.
        for (int i = 0; i < maxFrames; ++i) {
            t->Frame(STEP_FRAME);
            if (label->text() != out.back()) out.push_back(label->text());
        }
        return out;
    }
};

// The step is the remaining distance divided by speed, cut to a whole number but at least one
// unit. 250 to 1000 at speed 4 leaves 750, 750 / 4 gives 187, and the next value is 437. Without
// the minimum, 0 to 3 would give a step of 0 and the count would hang.
TEST(CounterChase, StepsTowardsTheTargetByAFractionAtLeastOne) {
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max(), MIN = std::numeric_limits<int64_t>::min();
    struct Case { int64_t shown, target; int32_t speed; int64_t next; };
    // Speeds of 0 and -3 act as 1, so the target is reached in one step. The last two cases span
    // more than an int64_t can hold: the distance is held to the type's range before dividing, so
    // MIN plus MAX gives -1, and MAX less 2^62 gives MAX / 2, instead of overflowing.
    for (const Case& c : {Case{0, 1000, 4, 250}, Case{250, 1000, 4, 437}, Case{437, 1000, 4, 577}, Case{0, 3, 4, 1},
                          Case{5, 0, 4, 4}, Case{1000, 0, 4, 750}, Case{7, 7, 4, 7}, Case{0, 10, 0, 10},
                          Case{0, 10, -3, 10}, Case{MIN, MAX, 1, -1}, Case{MAX, MIN, 2, MAX / 2}}) {
        SCOPED_TRACE(std::to_string(c.shown) + " -> " + std::to_string(c.target) + " / " + std::to_string(c.speed));
        EXPECT_EQ(CounterChase::Step(c.shown, c.target, c.speed), c.next);
    }
}

// From 100 to 1100 the steps are 1000 / 4 = 250, 750 / 4 = 187 and 563 / 4 = 140, giving 350, 537
// and 677. Once fewer than 8 units remain, the quotient is at most 1 and the count goes on by
// ones.
TEST_F(CounterWidgetsTest, CoinCountChasesToTheNewBalanceEndingInSingleUnits) {
    m_bank->AddMoney(100, std::nullopt);
    Ink::Text* label = nullptr;
    CoinWidget* widget = Coins(label);
    EXPECT_EQ(label->text(), "100");
    m_bank->AddMoney(1000, std::nullopt);
    const auto shown = Shown(label, this);
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 4), (std::vector<std::string>{"100", "350", "537", "677"}));
    EXPECT_EQ(shown.back(), "1100");
    EXPECT_EQ(std::stoll(shown.back()) - std::stoll(shown[shown.size() - 2]), 1) << "the last steps are single units";
    EXPECT_EQ(widget->FollowValue(), 1100);
}

// After two steps the label stands at 437 on its way to 1000. The second deposit moves the shown
// value straight to 1000 and sets the target to 1100, so the next step is 100 / 4 = 25 and the
// label reads 1025.
TEST_F(CounterWidgetsTest, ASecondChangeRestartsTheCountFromThePreviousTarget) {
    Ink::Text* label = nullptr;
    CoinWidget* widget = Coins(label);
    m_bank->AddMoney(1000, std::nullopt);
    Frames(2, STEP_FRAME);
    ASSERT_LT(widget->FollowValue(), 1000);
    // No frame runs between the deposit and the check, so the jump has to happen while the change
    // is being reported, not in the next update.
    m_bank->AddMoney(100, std::nullopt);
    EXPECT_EQ(widget->FollowValue(), 1000) << "jumps to the old target, not the number on screen";
    Frame(STEP_FRAME);
    EXPECT_EQ(label->text(), "1025");
}

// Here 3 / 4, 2 / 4 and 1 / 4 all cut to 0, so each step comes from the minimum of one unit.
TEST_F(CounterWidgetsTest, ASmallCountMovesOneUnitPerStep) {
    Ink::Text* label = nullptr;
    Coins(label);
    m_bank->AddMoney(3, std::nullopt);
    EXPECT_EQ(Shown(label, this, 10), (std::vector<std::string>{"0", "1", "2", "3"}));
}

// The widget has to read the balance of m_currencyID itself. If it took the amount from the event,
// the deposit of 500 in the default currency would show up in the gold label.
TEST_F(CounterWidgetsTest, CoinWidgetShowsItsOwnCurrencyWhateverTheEventCarries) {
    m_bank->AddMoney(40, std::nullopt, "collect", "gold");
    Ink::Text* label = nullptr;
    CoinWidget* widget = Coins(label, "gold");
    EXPECT_EQ(label->text(), "40");
    m_bank->AddMoney(500, std::nullopt);  // the default currency; the event carries 500
    Frames(5, STEP_FRAME);
    EXPECT_EQ(widget->Value(), 40);
    EXPECT_EQ(label->text(), "40");
    m_bank->AddMoney(2, std::nullopt, "collect", "gold");
    Frames(5, STEP_FRAME);
    EXPECT_EQ(label->text(), "42");
}

// The label is right immediately after activation, with no frame in between, so the starting value
// is set and not counted up to.
TEST_F(CounterWidgetsTest, ResourceWidgetFollowsOnlyItsResourceWithSeparatorsAndSurvivesReactivation) {
    ResourcesManager* resources = ResourcesManager::Instance();
    resources->RegisterResource("gems");
    resources->RegisterResource("wood");
    resources->Add("gems", 1'234'567);
    Ink::GameObject* go = nullptr;
    auto* widget = Widget<ResourcesWidget>(go);
    Ink::Text* label = Label("Gems");
    widget->m_currentValue = Ink::Ref<Ink::Text>(label);
    widget->m_resource = "gems";
    widget->m_resourceSuffix = " gems";
    widget->m_valueInterpSpeed = 0;  // clamped to 1: no division by zero
    go->SetActive(true);
    EXPECT_EQ(label->text(), "1,234,567 gems");
    resources->Add("wood", 50);
    Frames(3, STEP_FRAME);
    EXPECT_EQ(label->text(), "1,234,567 gems") << "another resource's change is ignored";

    widget->m_valueInterpSpeed = 4;
    resources->Add("gems", 1000);
    // Switched off before a single frame has run, so the count of 1000 is still wholly ahead. The
    // frames spent inactive must not lose the target; after reactivation the label has 40 frames
    // to get there.
    go->SetActive(false);
    Frames(3, STEP_FRAME);
    go->SetActive(true);
    Frames(40, STEP_FRAME);
    EXPECT_EQ(label->text(), "1,235,567 gems") << "a reactivated widget still arrives";
}

// The panel compares the run with the records as they stood before it, then closes the run, which
// stores the new best and sets the score to zero. Reading after closing would compare the run with
// itself and no tag could appear.
TEST_F(CounterWidgetsTest, GameOverPanelTagsRecordsAndClosesTheRun) {
    struct Case { int32_t score, best, session; bool bestTag, dailyTag; };
    // 120 beats both the best of 100 and the session's 110, yet only the best tag shows, as it
    // takes precedence. 105 beats the session's 100 but not the best of 110, so the daily tag
    // shows. 90 beats neither.
    for (const Case& c : {Case{120, 100, 110, true, false}, Case{105, 110, 100, false, true},
                          Case{90, 110, 100, false, false}}) {
        SCOPED_TRACE(std::to_string(c.score) + "/" + std::to_string(c.best) + "/" + std::to_string(c.session));
        ScoreManager* scores = ScoreManager::Instance();
        // The session best from a run, then the persisted best set apart from it.
        scores->ChangePlacement("case" + std::to_string(c.score));
        // Closing a run with the session value raises the session best and the stored best
        // together, so the stored one has to be overwritten afterwards to make the two differ.
        scores->SetScore(c.session);
        scores->UpdateScores();
        Ink::PlayerPrefs::SetInt(std::string(ScoreManager::BEST_SCORE) + scores->ScorePlacement(), c.best);
        const std::string placement = scores->ScorePlacement();
        // Writing to PlayerPrefs does not change the best score that the manager holds in memory.
        // Leaving the placement and coming back makes it read the key again, and the session best
        // survives the trip; the two asserts below confirm this setup.
        scores->ChangePlacement("elsewhere");
        scores->ChangePlacement(placement);
        ASSERT_EQ(scores->BestScore(), c.best);
        ASSERT_EQ(scores->BestSessionScore(), c.session);
        scores->SetScore(c.score);

        Ink::GameObject* go = nullptr;
        auto* widget = Widget<ScoreWidget>(go);
        Ink::Text* score = Label("Score");
        Ink::Text* best = Label("Best");
        Ink::GameObject* bestTag = Ink::UiBuild::Element("BestTag", go->transform());
        Ink::GameObject* dailyTag = Ink::UiBuild::Element("DailyTag", go->transform());
        Ink::GameObject* plain = Ink::UiBuild::Element("NoRecord", go->transform());
        widget->m_where = ScoreWidget::TYPE::GAMEOVER;
        widget->m_score = Ink::Ref<Ink::Text>(score);
        widget->m_bestScore = Ink::Ref<Ink::Text>(best);
        widget->m_bestTag = Ink::Ref<Ink::GameObject>(bestTag);
        widget->m_dailyBestTag = Ink::Ref<Ink::GameObject>(dailyTag);
        widget->m_toDisableOnBest = {Ink::Ref<Ink::GameObject>(plain)};
        go->SetActive(true);
        Frame();
        EXPECT_EQ(bestTag->activeSelf(), c.bestTag);
        EXPECT_EQ(dailyTag->activeSelf(), c.dailyTag);
        // Tied to the persisted best alone: a run of 105 with the daily tag keeps this object
        // visible.
        EXPECT_EQ(plain->activeSelf(), c.score <= c.best);
        EXPECT_EQ(score->text(), std::to_string(c.score));
        EXPECT_EQ(best->text(), std::to_string(c.best)) << "the records as they were before the run closed";
        EXPECT_EQ(scores->Score(), 0) << "the run is closed";
        EXPECT_EQ(scores->BestScore(), std::max(c.score, c.best));
        Ink::Destroy(go);
        Frame();
    }
}

// A panel that is hidden and shown again must not treat the closed run's zero as a new result. It
// keeps what it displayed until a new score is set or the placement changes.
TEST_F(CounterWidgetsTest, AGameOverPanelShownAgainKeepsItsRunUntilANewRunOrPlacement) {
    ScoreManager* scores = ScoreManager::Instance();
    scores->ChangePlacement("again");
    scores->SetScore(70);
    Ink::GameObject* go = nullptr;
    auto* widget = Widget<ScoreWidget>(go);
    Ink::Text* score = Label("Score");
    Ink::Text* best = Label("Best");
    Ink::GameObject* bestTag = Ink::UiBuild::Element("BestTag", go->transform());
    widget->m_where = ScoreWidget::TYPE::GAMEOVER;
    widget->m_score = Ink::Ref<Ink::Text>(score);
    widget->m_bestScore = Ink::Ref<Ink::Text>(best);
    widget->m_bestTag = Ink::Ref<Ink::GameObject>(bestTag);
    go->SetActive(true);
    Frame();
    // Joins score, best and tag into one string, read afresh at each call, so a check covers all
    // three at once.
    auto shown = [&] { return score->text() + "/" + best->text() + (bestTag->activeSelf() ? " new" : ""); };
    EXPECT_EQ(shown(), "70/0 new");
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(shown(), "70/0 new") << "the same run, not the zeroed score against its new best";
    EXPECT_EQ(scores->BestScore(), 70);
    // A kept panel shown after another run reads and closes that one.
    scores->SetScore(50);
    // The score of 50 marks a new run, so this activation reads it against the best of 70 left by
    // the first one: no tag, and the run is closed again.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(shown(), "50/70");
    EXPECT_EQ(scores->Score(), 0);
    // The panel is still active here and no frame follows, so it must react to the placement
    // change itself.
    scores->ChangePlacement("again, elsewhere");
    EXPECT_EQ(shown(), "0/0") << "another placement starts afresh";
    Ink::Destroy(go);
    Frame();
}

// In GAME mode the label is rewritten inside AddScore; the last check runs without a frame in
// between.
TEST_F(CounterWidgetsTest, GameScorePanelFollowsTheRunScore) {
    Ink::GameObject* go = nullptr;
    auto* widget = Widget<ScoreWidget>(go);
    Ink::Text* score = Label("Score");
    widget->m_where = ScoreWidget::TYPE::GAME;
    widget->m_score = Ink::Ref<Ink::Text>(score);
    widget->m_suffix = " pts";
    go->SetActive(true);
    Frame();
    EXPECT_EQ(score->text(), "0 pts");
    ScoreManager::Instance()->AddScore(15);
    EXPECT_EQ(score->text(), "15 pts");
}

// Adds a three-level experience table, its manager and a widget with a bar. m_ended counts the
// ends of bar animations, which is how the tests tell one end from a repeated one.
class ExperienceWidgetTest : public CounterWidgetsTest {
protected:
    // The base set-up goes first, since m_root is needed below. The experience holder is activated
    // before the widget, so the manager is running when the widget first looks for its level.
    void SetUp() override {
        CounterWidgetsTest::SetUp();
        // The thresholds are running totals, not amounts per level: level 2 spans 100 to 200 XP,
        // so a total of 140 fills 0.4 of its bar.
        WriteAsset("Configs/Economy/TestXp", {{"type", "ExpData"},
                                              {"levelData", {{{"nextLevelXP", 100}}, {{"nextLevelXP", 200}},
                                                             {{"nextLevelXP", 400}}}}});
        Ink::GameObject* holder = Ink::GameObject::Create("Experience");
        holder->SetActive(false);
        // The path is set while the holder is inactive, so the table is known before the
        // components start.
        holder->AddComponent<Experience>()->m_xpData.path = "Configs/Economy/TestXp";
        m_xp = holder->AddComponent<ExperienceManager>();
        holder->SetActive(true);
        Ink::GameObject* go = nullptr;
        m_widget = Widget<ExperienceWidget>(go);
        m_level = Label("Level");
        m_fill = Ink::UiBuild::Element("Fill", m_root->transform())->AddComponent<Ink::Image>();
        m_widget->m_levelText = Ink::Ref<Ink::Text>(m_level);
        m_widget->m_progressImage = Ink::Ref<Ink::Image>(m_fill);
        m_widget->m_prefix = "LV";
        m_widget->m_suffix = "!";
        m_widget->ProgressAnimationEnded += Ink::Callback<void()>::Lambda([this] { ++m_ended; }, Listener());
        go->SetActive(true);
    }
    // Unlike Shown, this starts with the value after the first frame, so entry 0 is the result of
    // the first step and not the resting fill.
    std::vector<float> Fills(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            Frame(STEP_FRAME);
            if (out.empty() || out.back() != m_fill->fillAmount()) out.push_back(m_fill->fillAmount());
        }
        return out;
    }
    ExperienceManager* m_xp = nullptr;
    ExperienceWidget* m_widget = nullptr;
    Ink::Text* m_level = nullptr;
    Ink::Image* m_fill = nullptr;
    int m_ended = 0;
};

// Each rise is a quarter of what remains, but at least 0.02. From 0.2 to 0.5 that is 0.3 / 4 =
// 0.075, then 0.225 / 4 = 0.05625, then 0.16875 / 4 = 0.0421875. Near 0.43 a quarter falls below
// 0.02 and the fixed step takes over.
TEST_F(ExperienceWidgetTest, BarRisesByShrinkingStepsThenByTheStepValueAndDropsAtOnce) {
    EXPECT_EQ(m_level->text(), "LV 1 !");
    m_widget->SetValue(0.2f, false);
    m_widget->SetValue(0.5f, true);
    const std::vector<float> fills = Fills(40);
    ASSERT_GE(fills.size(), 6u);
    EXPECT_NEAR(fills[0], 0.275f, 1e-5f);
    EXPECT_NEAR(fills[1], 0.275f + 0.05625f, 1e-5f);
    EXPECT_NEAR(fills[2] - fills[1], 0.0421875f, 1e-5f);
    // The final gap is left out of the loop because it covers whatever remains and may be shorter
    // than 0.02.
    for (size_t i = 1; i + 1 < fills.size(); ++i) EXPECT_GE(fills[i] - fills[i - 1], 0.02f - 1e-6f);
    EXPECT_FLOAT_EQ(fills.back(), 0.5f);
    EXPECT_LT(fills.back() - fills[fills.size() - 2], 0.04f) << "the last small bit in one step";
    // The count covers both calls above: setting 0.2 without animation reports no end, and the
    // animated rise reports one.
    EXPECT_EQ(m_ended, 1);

    m_widget->SetValue(0.3f, true);
    Frame(STEP_FRAME);
    EXPECT_FLOAT_EQ(m_fill->fillAmount(), 0.3f) << "a decrease happens in one step";
}

TEST_F(ExperienceWidgetTest, ALevelUpFillsResetsAndEndsOnceEvenWhenAListenerRestartsTheBar) {
    int xpGiven = 0;
    m_widget->ProgressAnimationEnded += Ink::Callback<void()>::Lambda([&] {
        // The counter lets only the first end give XP. Without it each end would start another
        // rise and the bar would not come to rest.
        if (xpGiven++ == 0) m_xp->GiveXP(20);  // restarts the bar from inside its own last step
    }, Listener());
    m_xp->GiveXP(120);  // level 1: XPChanged(1), then the bar resets to the new level's fill
    Frames(80, STEP_FRAME);
    EXPECT_EQ(m_level->text(), "LV 2 !");
    EXPECT_EQ(m_ended, 2) << "one end for the level-up rise, one for the listener's rise";
    // 120 + 20 = 140 XP, measured within level 2, gives 40 / 100 = 0.4. A restart lost inside the
    // listener would leave the fill at 0.2, from the first 120 XP alone.
    EXPECT_NEAR(m_fill->fillAmount(), (140.f - 100.f) / (200.f - 100.f), 1e-5f);
    EXPECT_FALSE(m_widget->IsAnimating());
}

}  // namespace
