/*
 * Tests an upgrade button through its whole life on screen: following the bank balance, buying
 * levels up to a cap, showing the hint arrow, shaking in a group's wave and rolling for a free
 * video upgrade. Each test changes the balance or the registered UpgradeData, builds a button from
 * JSON, and then reads back texts, animator state, interactability and the arrow. SetUp must
 * register the data before a button is built, because the button finds its upgrade by the key in
 * m_upgradeType.
 */
#include <string>
#include <vector>

#include "EconomyUiFixture.h"
#include "ui/economy/UpgradeButton.h"
#include "ui/economy/UpgradeButtonGroup.h"
#include "economy/UpgradeManager.h"
#include "engine/base/Random.h"
#include "services/Tamsel.h"

using namespace TamGameplay;

namespace {

// An upgrade button as authored: animator states, helper, button, texts and the hint arrow.
const char* BUTTON = R"({"name": "Upgrade", "components": [
  {"type": "RectTransform", "m_sizeDelta": [300, 300]}, {"type": "Image"},
  {"type": "Animator", "m_layers": [{"name": "Base", "defaultState": "UpgradeButton-Default", "states": [
    {"name": "UpgradeButton-Default", "length": 0.05}, {"name": "UpgradeButton-Disabled", "length": 0.05},
    {"name": "UpgradeButton-Maxed", "length": 0.05}, {"name": "UpgradeButton-Shake", "length": 0.4},
    {"name": "UpgradeButton-Pressed", "length": 0.1}]}]},
  {"type": "AnimatorHelper", "m_states": ["UpgradeButton-Default", "UpgradeButton-Disabled", "UpgradeButton-Maxed",
                                          "UpgradeButton-Shake", "UpgradeButton-Pressed"]},
  {"type": "Button", "m_onClick": [{"target": {"$ref": "up"}, "method": "OnPressed"}]},
  {"type": "UpgradeButton", "id": "up", "m_upgradeType": "engine", "m_costText": {"$ref": "cost"},
   "m_levelText": {"$ref": "level"}, "m_nameText": {"$ref": "name"}, "m_FTUEUpgradeArrow": {"$ref": "arrow"}}],
 "children": [
  {"name": "Cost", "components": [{"type": "RectTransform"}, {"type": "Text", "id": "cost"}]},
  {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text", "id": "level"}]},
  {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text", "id": "name"}]},
  {"name": "Arrow", "id": "arrow", "active": false, "components": [{"type": "RectTransform"}]}]})";

class UpgradeButtonTest : public InkTest::EconomyUiFixture {
protected:
    void SetUp() override {
        EconomyUiFixture::SetUp();
        // 100, 200, 300, ... coins; capped at level 3.
        m_data.m_name = "Engine";
        m_data.m_cost.initialValue = 100;
        m_data.m_cost.increaseValue = 100;
        // With 2, the hint comes back at the second affordable start after a purchase; the hint
        // test also tries -1, which keeps it hidden.
        m_data.m_cost.attemptsWhilstAvailableBeforeUpgradeHint = 2;
        m_data.m_levelCap.isCapped = true;
        m_data.m_levelCap.maxLevel = 3;
        m_upgrades = UpgradeManager::Instance();
        m_upgrades->Register("engine", &m_data);
    }
    UpgradeButton* Button() {
        Ink::GameObject* go = Build(BUTTON);
        Frame();
        return go->GetComponent<UpgradeButton>();
    }
    static std::string State(UpgradeButton* b) {
        return std::string(b->GetComponent<Ink::Animator>()->GetCurrentStateInfo(0).name);
    }
    static bool Interactable(UpgradeButton* b) { return b->GetComponent<Ink::Button>()->interactable(); }
    static bool Hint(UpgradeButton* b) { return b->m_FTUEUpgradeArrow->activeSelf(); }
    static std::string Text(const Ink::Ref<Ink::Text>& t) { return t->text(); }

    // The manager is given this object's address, so tests can change costs, chances and caps
    // after SetUp and the button works with the new values.
    UpgradeData m_data;
    UpgradeManager* m_upgrades = nullptr;
};

TEST_F(UpgradeButtonTest, StateFollowsTheBalance) {
    // One coin short of the first cost of 100, so the single coin added below is what tips the
    // button over.
    m_bank->AddMoney(99, std::nullopt);
    UpgradeButton* button = Button();
    EXPECT_EQ(Text(button->m_nameText), "Engine");
    EXPECT_EQ(Text(button->m_costText), "$100");
    EXPECT_EQ(Text(button->m_levelText), "Level 1");
    EXPECT_FALSE(Interactable(button));
    EXPECT_EQ(State(button), UpgradeButton::ANIM_UPGRADEBUTTON_DISABLED);
    EXPECT_FALSE(Hint(button));
    // No frame is run between this and the checks, so the button must react to the balance change
    // at once, animator state included.
    m_bank->AddMoney(1, std::nullopt);
    EXPECT_TRUE(Interactable(button));
    EXPECT_EQ(State(button), UpgradeButton::ANIM_UPGRADEBUTTON_DEFAULT);
    EXPECT_TRUE(Hint(button)) << "never purchased and affordable";
}

TEST_F(UpgradeButtonTest, PressingBuysTheNextLevelUntilTheCap) {
    m_bank->AddMoney(1000, std::nullopt);
    UpgradeButton* button = Button();
    // Balance and next cost after each press: 1000 - 100 = 900, then 900 - 200 = 700, then 700 -
    // 300 = 400.
    const std::vector<std::pair<int64_t, std::string>> expected = {{900, "$200"}, {700, "$300"}, {400, "$400"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(button->GetComponent<Ink::Button>()->Press());
        EXPECT_EQ(m_bank->Money(), expected[i].first);
        EXPECT_EQ(Text(button->m_costText), expected[i].second) << "costs rise";
        // The text shows one more than the number of levels bought: "Level 1" before a purchase,
        // and "Level 4" after the third, when GetLevel returns 3.
        EXPECT_EQ(Text(button->m_levelText), "Level " + std::to_string(i + 2));
        Frames(12);  // the pressed state plays out
    }
    EXPECT_EQ(m_upgrades->GetLevel("engine"), 3);
    EXPECT_EQ(State(button), UpgradeButton::ANIM_UPGRADEBUTTON_MAXED);
    EXPECT_FALSE(Interactable(button));
    // The balance of 400 would just cover the $400 still shown, so it is the cap that refuses this
    // purchase and not a lack of money. The handler is called directly because the button is no
    // longer interactable.
    button->OnPressed();
    Frames(3);
    EXPECT_EQ(m_bank->Money(), 400) << "a maxed upgrade takes nothing";
    EXPECT_EQ(m_upgrades->GetLevel("engine"), 3);
    // The purchase flag is stored per upgrade, with the upgrade's key as the last argument; the
    // default of false means that a flag never written would fail here.
    EXPECT_TRUE(Tamsel::GetBool(UpgradeButton::PURCHASED_KEY, false, "engine"));
}

TEST_F(UpgradeButtonTest, AfterAPurchaseTheHintWaitsForEnoughAffordableStarts) {
    struct Case { int32_t attempts; std::vector<bool> hintAtStart; };
    // SetUp does not run between the cases, so the levels add up: one is bought in the first case
    // and a second in the next, still below the cap of 3.
    for (const Case& c : {Case{2, {false, true, true}}, Case{-1, {false, false, false}}}) {
        SCOPED_TRACE(c.attempts);
        m_data.m_cost.attemptsWhilstAvailableBeforeUpgradeHint = c.attempts;
        m_bank->OverrideMoney(10'000);
        UpgradeButton* first = Button();
        first->OnPressed();
        EXPECT_FALSE(Hint(first));
        // The button that made the purchase is removed, so that the ones built below stand for
        // later starts of the same upgrade.
        Ink::Destroy(first->gameObject());
        for (size_t start = 0; start < c.hintAtStart.size(); ++start) {
            SCOPED_TRACE(start);
            UpgradeButton* again = Button();  // each start while affordable counts
            EXPECT_EQ(Hint(again), c.hintAtStart[start]);
            Ink::Destroy(again->gameObject());
            Frame();
        }
    }
}

TEST_F(UpgradeButtonTest, AGroupShakesItsAffordableButtonsInAWave) {
    m_bank->AddMoney(1000, std::nullopt);
    Ink::GameObject* group = Ink::UiBuild::Element("Group", m_root->transform());
    // Kept inactive while it is filled, so the group wakes with its three buttons already in place
    // instead of starting a wave over an incomplete set.
    group->SetActive(false);
    group->AddComponent<UpgradeButtonGroup>();
    std::vector<UpgradeButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        // Instantiate takes a raw pointer, so the template is stored in m_templates and outlives
        // this pass of the loop.
        m_templates.push_back(std::make_unique<Ink::Prefab>("Test/B" + std::to_string(i), nlohmann::json::parse(BUTTON)));
        buttons.push_back(Ink::Instantiate(m_templates.back().get(), group->transform())->GetComponent<UpgradeButton>());
    }
    group->SetActive(true);
    Frame(0.05f);  // the group starts the wave
    // -1 marks a button that has not shaken yet. A later shake does not overwrite the first time,
    // and a button that never shakes keeps -1 and fails the check below.
    std::vector<float> firstShake(3, -1.f);
    float t = 0.f;
    // 80 frames of 0.05 s cover 4 s, past the last expected start at 2.5 + 0.3 * 2 = 3.1 s.
    for (int frame = 0; frame < 80; ++frame) {
        Frame(0.05f);
        t += 0.05f;
        for (size_t i = 0; i < 3; ++i)
            if (firstShake[i] < 0.f && State(buttons[i]) == UpgradeButton::ANIM_UPGRADEBUTTON_SHAKE) firstShake[i] = t;
    }
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->Index(), static_cast<int>(i));
        // Times are sampled once per 0.05 s frame, so the tolerance is one frame plus a little for
        // rounding.
        EXPECT_NEAR(firstShake[i], 2.5f + 0.3f * static_cast<float>(i), 0.051f);
    }
}

// The roll is a whole number 0..99 against the chance in percent: 0 never, 100 always, and in
// between about that share of the rolls.
TEST_F(UpgradeButtonTest, TheFreeVideoUpgradeComesAtTheUpgradesChanceInPercent) {
    UpgradeButton* button = Button();
    struct Case { int32_t chance; int low, high; };
    for (const Case& c : {Case{0, 0, 0}, Case{100, 2000, 2000}, Case{1, 5, 40}, Case{99, 1960, 1995},
                          Case{30, 520, 680}, Case{-5, 0, 0}, Case{250, 2000, 2000}}) {
        SCOPED_TRACE(c.chance);
        m_data.m_cost.freeUpgradeAfterUpgradingChance = c.chance;
        Ink::Random::InitState(7);
        int yes = 0;
        // A yes adds 1 to the count, so 2000 rolls at 100 percent must give exactly 2000.
        for (int i = 0; i < 2000; ++i) yes += button->RandomVideoRewardChance();
        EXPECT_GE(yes, c.low);
        EXPECT_LE(yes, c.high);
    }
}

// A maxed button is still "affordable" by its last cost, but the wave must leave its maxed look.
TEST_F(UpgradeButtonTest, AMaxedButtonNeverShakes) {
    m_data.m_levelCap.isCapped = true;
    // Replaces the cap of 3 from SetUp, so that a single press maxes the upgrade.
    m_data.m_levelCap.maxLevel = 1;
    m_bank->AddMoney(10'000, std::nullopt);
    UpgradeButton* button = Button();
    button->OnPressed();
    Frames(12);
    ASSERT_EQ(State(button), UpgradeButton::ANIM_UPGRADEBUTTON_MAXED);
    button->SetWaveAnimParams(0, 0.3f, 0.5f);
    // 60 frames of 0.05 s make 3 s. The loop below gives the uncapped button the same time and
    // must see a shake, which shows that this wait is long enough to mean something.
    for (int frame = 0; frame < 60; ++frame) {
        Frame(0.05f);
        ASSERT_EQ(State(button), UpgradeButton::ANIM_UPGRADEBUTTON_MAXED) << "frame " << frame;
    }

    // The same wave shakes the button while it is not maxed.
    m_data.m_levelCap.maxLevel = 5;
    button->UpdateUI();
    bool shook = false;
    for (int frame = 0; frame < 60 && !shook; ++frame) {
        Frame(0.05f);
        shook = State(button) == UpgradeButton::ANIM_UPGRADEBUTTON_SHAKE;
    }
    EXPECT_TRUE(shook);
}

}  // namespace
