/*
 * Checks two things about an upgrade button built from JSON: the percent roll for a free video
 * upgrade, and the wave shake that a maxed button must sit out. SetUp registers the test's
 * UpgradeData under the key the button names, so a test steers the button by editing m_data.
 * Button builds the object and runs a frame, and State reads the animator to tell what the button
 * shows.
 */
#include <string>

#include "EconomyUiFixture.h"
#include "ui/economy/UpgradeButton.h"
#include "ui/economy/UpgradeButtonGroup.h"
#include "economy/UpgradeManager.h"
#include "engine/base/Random.h"

using namespace TamGameplay;

namespace {

// A button with the states a wave plays: default, maxed and shake.
const char* CHANCE_BUTTON = R"({"name": "Upgrade", "components": [
  {"type": "RectTransform", "m_sizeDelta": [300, 300]}, {"type": "Image"},
  {"type": "Animator", "m_layers": [{"name": "Base", "defaultState": "UpgradeButton-Default", "states": [
    {"name": "UpgradeButton-Default", "length": 0.05}, {"name": "UpgradeButton-Disabled", "length": 0.05},
    {"name": "UpgradeButton-Maxed", "length": 0.05}, {"name": "UpgradeButton-Shake", "length": 0.4},
    {"name": "UpgradeButton-Pressed", "length": 0.1}]}]},
  {"type": "AnimatorHelper", "m_states": ["UpgradeButton-Default", "UpgradeButton-Disabled", "UpgradeButton-Maxed",
                                          "UpgradeButton-Shake", "UpgradeButton-Pressed"]},
  {"type": "Button", "m_onClick": [{"target": {"$ref": "up"}, "method": "OnPressed"}]},
  {"type": "UpgradeButton", "id": "up", "m_upgradeType": "engine", "m_costText": {"$ref": "cost"}}],
 "children": [{"name": "Cost", "components": [{"type": "RectTransform"}, {"type": "Text", "id": "cost"}]}]})";

class UpgradeButtonChanceTest : public InkTest::EconomyUiFixture {
protected:
    void SetUp() override {
        EconomyUiFixture::SetUp();
        m_data.m_name = "Engine";
        m_data.m_cost.initialValue = 100;
        m_data.m_cost.increaseValue = 100;
        m_upgrades = UpgradeManager::Instance();
        // The key has to equal m_upgradeType in the JSON. The address is registered, and the tests
        // rely on later edits to m_data reaching the button without a second call.
        m_upgrades->Register("engine", &m_data);
    }
    UpgradeButton* Button() {
        Ink::GameObject* go = Build(CHANCE_BUTTON);
        Frame();
        return go->GetComponent<UpgradeButton>();
    }
    static std::string State(UpgradeButton* b) {
        return std::string(b->GetComponent<Ink::Animator>()->GetCurrentStateInfo(0).name);
    }

    UpgradeData m_data;
    UpgradeManager* m_upgrades = nullptr;
};

// The roll is a whole number 0..99 against the chance in percent: 0 never, 100 always, and in
// between about that share of the rolls.
TEST_F(UpgradeButtonChanceTest, TheFreeVideoUpgradeComesAtTheUpgradesChanceInPercent) {
    UpgradeButton* button = Button();
    struct Case { int32_t chance; int low, high; };
    // Of 2000 rolls, 1 percent should give about 20 and 30 percent about 600, so the bounds leave
    // room on both sides. Chances outside 0..100 act like the nearest end: -5 as 0, 250 as 100.
    for (const Case& c : {Case{0, 0, 0}, Case{100, 2000, 2000}, Case{1, 5, 40}, Case{99, 1960, 1995},
                          Case{30, 520, 680}, Case{-5, 0, 0}, Case{250, 2000, 2000}}) {
        SCOPED_TRACE(c.chance);
        m_data.m_cost.freeUpgradeAfterUpgradingChance = c.chance;
        // Reseeding per case makes its count independent of the cases before it.
        Ink::Random::InitState(7);
        int yes = 0;
        for (int i = 0; i < 2000; ++i) yes += button->RandomVideoRewardChance();
        EXPECT_GE(yes, c.low);
        EXPECT_LE(yes, c.high);
    }
}

// A maxed button is still "affordable" by its last cost, but the wave must leave its maxed look.
TEST_F(UpgradeButtonChanceTest, AMaxedButtonNeverShakes) {
    m_data.m_levelCap.isCapped = true;
    m_data.m_levelCap.maxLevel = 1;
    // Enough that the first purchase at 100 leaves far more than the next cost of 200, so a
    // missing shake cannot be put down to an empty balance.
    m_bank->AddMoney(10'000, std::nullopt);
    UpgradeButton* button = Button();
    button->OnPressed();
    Frames(12);
    ASSERT_EQ(State(button), UpgradeButton::ANIM_UPGRADEBUTTON_MAXED);
    button->SetWaveAnimParams(0, 0.3f, 0.5f);
    for (int frame = 0; frame < 60; ++frame) {
        Frame(0.05f);
        ASSERT_EQ(State(button), UpgradeButton::ANIM_UPGRADEBUTTON_MAXED) << "frame " << frame;
    }

    // The same wave shakes the button while it is not maxed.
    m_data.m_levelCap.maxLevel = 5;
    // The cap was changed directly in m_data, so the button has to be told to look again.
    button->UpdateUI();
    bool shook = false;
    for (int frame = 0; frame < 60 && !shook; ++frame) {
        Frame(0.05f);
        shook = State(button) == UpgradeButton::ANIM_UPGRADEBUTTON_SHAKE;
    }
    EXPECT_TRUE(shook);
}

}  // namespace
