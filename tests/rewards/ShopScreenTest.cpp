/*
 * Tests the shop screen together with the model, the bank and the random-unlock roulette. Launch
 * builds the managers and sets the balance, Open pushes the screen and runs a frame, and tests
 * then call button and tab handlers directly. The opening tab is chosen as the screen opens, so
 * SetTabToUse and the balance must be set before Open. Effects are read from the screen's own
 * state, the model, the bank and the price index kept in Tamsel.
 */
#include "RewardsFixture.h"

#include "engine/ui/UiAutomation.h"
#include "rewards/ObjectCustomisationEvents.h"
#include "rewards/ObjectCustomisationScreen.h"

using namespace TamGameplay;
using Ids = std::vector<std::string>;
using View = ObjectCustomisationUIItem::View;

namespace {

class ShopScreenTest : public InkTest::RewardsFixture {
protected:
    /// paint (single, no random prices): red (default), blue 100, crown 1500, gold (video),
    /// viking (progress reward); hats (single, [100, 250]): cap (default) and four random items;
    /// flags (multi): flag 2000.
    void SetUp() override {
        RewardsFixture::SetUp();
        Category("paint");
        Category("hats", false, {100, 250});
        Category("flags", true);
        Item("red", "paint", 0, "d");
        Item("blue", "paint", 100);
        Item("crown", "paint", 1500);
        Item("gold", "paint", 0, "v");
        Item("viking", "paint", 0);
        Item("cap", "hats", 0, "d");
        for (const char* id : {"r1", "r2", "r3", "r4"}) Item(id, "hats", 0, "r");
        Item("flag", "flags", 2000);
    }
    void Launch(int64_t money, nlohmann::json extra = {}) {
        MakeManagers({Model({"paint", "hats", "flags"},
                            {"red", "blue", "crown", "gold", "viking", "cap", "r1", "r2", "r3", "r4", "flag"}, {"viking"},
                            extra),
                      {{"type", "ProgressRewardManager"}}});
        // Set after the managers exist, so nothing done while they start can alter the balance a
        // test begins with.
        m_bank->OverrideMoney(money);
    }
    ObjectCustomisationScreen* Open(const std::string& path = "Prefabs/Screens/ObjectCustomisationScreen") {
        // The cast is unchecked, so path must name a prefab whose screen is an
        // ObjectCustomisationScreen.
        auto* screen = static_cast<ObjectCustomisationScreen*>(TamUserInterface::ScreenManager::Instance()->PushScreen(path));
        m_screen = Ink::Ref<ObjectCustomisationScreen>(screen);
        Frame();
        return screen;
    }
    // The helpers below go through this, so they need an open screen; each Open replaces the
    // reference.
    ObjectCustomisationScreen* Screen() { return m_screen.Get(); }
    std::string SelectedCategory() { return Screen()->CurrentTab()->categoryData()->clientID; }
    void SelectTab(const std::string& id) { Screen()->TabOf(Model().FindCategory(id))->TabClicked(); }
    // Returns null when no spawned button has the id. Callers dereference the result, so ask only
    // for items that the screen has spawned.
    ObjectCustomisationUIItem* Button(const std::string& id) {
        for (auto* b : Screen()->SpawnedButtons())
            if (b->CustomisationItemData()->clientID == id) return b;
        return nullptr;
    }
    std::string PriceOf(const std::string& id) {
        for (auto* text : Button(id)->gameObject()->GetComponentsInChildren<Ink::Text>(true))
            if (text->gameObject()->GetName() == "Price") return text->text();
        return {};
    }
    Ink::GameObject* RandomButton() { return Ink::UiAutomation::Find("RandomButton", true); }
    // Counts buttons in the picked animation state, which is how the tests see the roulette
    // settle: 0 while it runs, then 1.
    int CandidatesPicked() {
        int n = 0;
        for (auto* b : Screen()->AvailableRandomUnlockButtons())
            n += b->Animator()->ActiveState() == ObjectCustomisationUIItem::ANIM_RANDOM_SELECTION_PICKED;
        return n;
    }
    int RandomOwned() {
        int n = 0;
        for (const char* id : {"r1", "r2", "r3", "r4"}) n += Model().HasUnlocked(id);
        return n;
    }

    Ink::Ref<ObjectCustomisationScreen> m_screen;
};

TEST_F(ShopScreenTest, UpdateButtonTruthTable) {
    Launch(120);
    Model().SkipCustomisationWithClientID("viking");
    Model().UnlockCustomisationWithClientID("blue", false);
    struct Case { const char* id; bool skipViking; View view; };
    auto v = [](bool main, bool video, bool price, bool lock, const char* state) { return View{main, video, price, lock, state}; };
    // The balance is 120. crown at 1500 and flag at 2000 are both out of reach, yet flag, from the
    // multi-equip category, keeps its main button usable while crown does not. r1 shows no price
    // of its own, as it is bought through the random unlock.
    const Case cases[] = {
        {"red", false, v(true, false, false, false, "Equipped")},
        {"blue", false, v(true, false, false, false, "Equip")},
        {"crown", false, v(false, false, true, true, "CantAfford")},
        {"gold", false, v(true, true, false, true, "RVLocked")},
        {"r1", false, v(false, false, false, true, "HighlightedAvailable")},
        {"flag", false, v(true, false, true, true, "CantAfford")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const View got = ObjectCustomisationUIItem::Decide(Model().FindItem(c.id));
        EXPECT_EQ(got.mainInteractable, c.view.mainInteractable);
        EXPECT_EQ(got.videoVisible, c.view.videoVisible);
        EXPECT_EQ(got.priceVisible, c.view.priceVisible);
        EXPECT_EQ(got.lockVisible, c.view.lockVisible);
        EXPECT_STREQ(got.state, c.view.state);
    }
    const View skipped = ObjectCustomisationUIItem::Decide(Model().FindItem("viking"));
    EXPECT_STREQ(skipped.state, "RVLocked") << "a skipped progress reward is offered for a video";
    EXPECT_TRUE(skipped.videoVisible);
    // Once the skip is cleared, the same item goes back to being a progress reward that cannot be
    // pressed.
    Model().Inventory().ClearSkippedItems();
    const View progress = ObjectCustomisationUIItem::Decide(Model().FindItem("viking"));
    EXPECT_STREQ(progress.state, "ProgressReward");
    EXPECT_FALSE(progress.mainInteractable);
}

TEST_F(ShopScreenTest, OpeningTabFollowsForceTabThenTheBestAffordableItem) {
    Launch(2000);
    Open();
    EXPECT_EQ(SelectedCategory(), "flags") << "the priciest affordable item is the flag";
    TamUserInterface::ScreenManager::Instance()->PopScreen();
    // The forced tab wins although flag is still the priciest item within reach.
    Model().SetTabToUse(Model().FindCategory("hats"), true);
    Open();
    EXPECT_EQ(SelectedCategory(), "hats");
    TamUserInterface::ScreenManager::Instance()->PopScreen();
    // Removes the forced tab so that the choice by affordability applies again.
    Model().SetTabToUse(nullptr, false);
    m_bank->OverrideMoney(0);
    // With the random items owned and no money, the locked items left are blue, crown, flag, the
    // video item gold and the progress reward viking, none of which the search picks.
    for (const char* id : {"r1", "r2", "r3", "r4"}) Model().UnlockCustomisationWithClientID(id, false);
    Open();
    EXPECT_EQ(SelectedCategory(), "paint") << "nothing affordable: the first category";
}

TEST_F(ShopScreenTest, PurchaseAndEquipThroughTheButtons) {
    Launch(1600);
    Model().SetTabToUse(Model().FindCategory("paint"), true);
    Open();
    ObjectCustomisationUIItem* crown = Button("crown");
    EXPECT_EQ(PriceOf("blue"), "$100");
    EXPECT_EQ(PriceOf("crown"), "$1,500");
    EXPECT_STREQ(crown->LastView().state, "HighlightedAvailable");
    // One press both buys and equips: 1600 - 1500 = 100 remains and red, from the same
    // single-equip category, comes off.
    crown->OnButtonPressed();
    EXPECT_EQ(m_bank->Money(), 100);
    EXPECT_TRUE(Model().IsEquipped("crown"));
    EXPECT_FALSE(Model().IsEquipped("red"));
    EXPECT_STREQ(crown->LastView().state, "Equipped");
    EXPECT_TRUE(Screen()->IsInputBlocked());
    Run(0.8f);
    EXPECT_FALSE(Screen()->IsInputBlocked()) << "the blocker lifts 0.75 s after a press";

    Button("gold")->OnButtonPressed();  // the ad succeeds at once in this build
    EXPECT_TRUE(Model().IsEquipped("gold"));
    // Below the lowest price above zero, to show that an owned item asks for no money.
    m_bank->OverrideMoney(99);
    Button("red")->OnButtonPressed();
    EXPECT_TRUE(Model().IsEquipped("red")) << "owned items equip for free";
}

TEST_F(ShopScreenTest, TabClickRaisesCategorySelectedTwice) {
    Launch(0);
    Open();
    int raised = 0;
    // Subscribed after Open, so the selection made while opening is not counted.
    ObjectCustomisationEvents::CategorySelected +=
        ObjectCustomisationEvents::CategoryDelegate::Lambda([&](ObjectCustomisationCategoryData*) { ++raised; }, Listener());
    SelectTab("hats");
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(SelectedCategory(), "hats");
    EXPECT_TRUE(Screen()->TabOf(Model().FindCategory("hats"))->IsSelected());
    EXPECT_FALSE(Screen()->TabOf(Model().FindCategory("paint"))->IsSelected());
}

TEST_F(ShopScreenTest, RouletteTimingHapticsAndPriceSteps) {
    Launch(1000);
    Model().SetTabToUse(Model().FindCategory("hats"), true);
    Open();
    ASSERT_EQ(Screen()->AvailableRandomUnlockButtons().size(), 4u);
    EXPECT_TRUE(RandomButton()->activeSelf());
    Screen()->UnlockRandomPressed();
    EXPECT_TRUE(Screen()->IsInputBlocked());
    // 0.06 s x 4 steps x (1 + 2 + 3) rounds = 1.44 s, then one frame; each wait ends on a frame.
    const float dt = 0.001f;
    float pickedAt = 0.f;
    while (CandidatesPicked() == 0 && pickedAt < 3.f) {
        Frame(dt);
        pickedAt += dt;
    }
    EXPECT_GE(pickedAt, 1.44f);
    // Each of the 12 waits can overrun by up to a frame; two further frames are allowed on top.
    EXPECT_LE(pickedAt, 1.44f + 14 * dt);
    EXPECT_EQ(CandidatesPicked(), 1);
    // One light haptic per step: 4 candidates x 3 rounds.
    EXPECT_EQ(LightHaptics(), 12);
    Run(1.f, 0.01f);
    EXPECT_EQ(RandomOwned(), 1);
    // The first unlock costs the first price, 100, and moves the stored index to 1, so the button
    // now asks 250.
    EXPECT_EQ(m_bank->Money(), 900);
    EXPECT_EQ(Tamsel::GetInt(ObjectCustomisationManager::RANDOM_UNLOCK_INDEX_KEY, 0, "hats"), 1);
    EXPECT_EQ(Ink::UiAutomation::Find("RandomButton", true)->transform()->GetChild(1)->gameObject()
                  ->GetComponent<Ink::Text>()->text(), "250");
    EXPECT_FALSE(Screen()->IsInputBlocked());
    for (int i = 0; i < 3; ++i) {
        Screen()->UnlockRandomPressed();
        Run(3.f, 0.02f);
    }
    EXPECT_EQ(RandomOwned(), 4);
    // The index stays clamped to the last price, so the remaining three cost 250 each and 150 is
    // left.
    EXPECT_EQ(m_bank->Money(), 900 - 3 * 250);
    EXPECT_FALSE(RandomButton()->activeSelf()) << "no candidate left";
}

TEST_F(ShopScreenTest, RandomUnlockPaysFirst) {
    Launch(100);
    Model().SetTabToUse(Model().FindCategory("hats"), true);
    Open();
    Screen()->UnlockRandomPressed();
    // One second is still inside the 1.44 s roulette, so the balance drops before the price is
    // taken.
    Run(1.f, 0.02f);
    m_bank->OverrideMoney(50);  // spent elsewhere during the roulette
    Run(2.f, 0.02f);
    // Payment fails, so nothing is unlocked, the index stays at 0, and the blocker and the running
    // state are released for another try.
    EXPECT_EQ(RandomOwned(), 0);
    EXPECT_EQ(m_bank->Money(), 50);
    EXPECT_EQ(Tamsel::GetInt(ObjectCustomisationManager::RANDOM_UNLOCK_INDEX_KEY, 0, "hats"), 0);
    EXPECT_FALSE(Screen()->IsInputBlocked());
    EXPECT_FALSE(Screen()->IsRandomUnlockRunning());
    EXPECT_EQ(Screen()->AvailableRandomUnlockButtons().size(), 4u);
}

TEST_F(ShopScreenTest, LeavingCancelsTheRouletteAndTheBlocker) {
    Launch(1000);
    Model().SetTabToUse(Model().FindCategory("hats"), true);
    Open();
    int shownFalse = 0;
    ObjectCustomisationEvents::ObjectCustomisationScreenShown +=
        Ink::Callback<void(bool)>::Lambda([&](bool shown) { shownFalse += !shown; }, Listener());
    Screen()->UnlockRandomPressed();
    Run(1.5f, 0.02f);  // the pick animation is playing
    // The item is picked by now but not yet paid for; leaving must cost nothing and unlock nothing
    // in the 3 s that follow.
    Screen()->OnBackPressed();
    Run(3.f, 0.02f);
    EXPECT_EQ(RandomOwned(), 0);
    EXPECT_EQ(m_bank->Money(), 1000);
    EXPECT_EQ(shownFalse, 1);
    EXPECT_EQ(TamUserInterface::ScreenManager::Instance()->GetScreenStackCount(), 0);

    Open();
    // Pressing an owned item raises the blocker with its 0.75 s timer; the screen is then
    // destroyed directly, and the 1 s run outlasts that timer.
    Button("cap")->OnButtonPressed();
    Ink::Destroy(Screen()->gameObject());
    Run(1.f);  // the blocker's timer died with the screen
}

TEST_F(ShopScreenTest, CategoriesWithoutPricesOrCandidatesHideTheRandomButton) {
    // Written before launch: writing assets drops the cache the model's items live in.
    std::ifstream in(std::string(INK_ASSET_DIR) + "/Prefabs/Screens/ObjectCustomisationScreen.json");
    nlohmann::json screen = nlohmann::json::parse(in);
    // Patches a copy that is saved under a Test path, so the shipped prefab keeps its own minimum.
    screen["components"][1]["m_minButtonsAvailable"] = -1;
    WriteAsset("Test/NegativeMinimumScreen", screen);
    Launch(1000);
    Model().SetTabToUse(Model().FindCategory("paint"), true);
    Open();
    EXPECT_FALSE(Screen()->GetCurrentValue().has_value());
    EXPECT_FALSE(RandomButton()->activeSelf());
    // The handler is called although the button is hidden, to show that it refuses by itself.
    Screen()->UnlockRandomPressed();
    EXPECT_FALSE(Screen()->IsRandomUnlockRunning());

    // A negative minimum still needs a candidate.
    for (const char* id : {"r1", "r2", "r3", "r4"}) Model().UnlockCustomisationWithClientID(id, false);
    TamUserInterface::ScreenManager::Instance()->PopScreen();
    Model().SetTabToUse(Model().FindCategory("hats"), true);
    Open("Test/NegativeMinimumScreen");
    EXPECT_FALSE(RandomButton()->activeSelf());
    Screen()->UnlockRandomPressed();
    EXPECT_FALSE(Screen()->IsRandomUnlockRunning());
}

}  // namespace
