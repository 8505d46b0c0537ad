#include "RewardsFixture.h"

#include "engine/ui/Animator.h"
#include "rewards/ObjectCustomisationEvents.h"
#include "rewards/ObjectCustomisationScreen.h"

using namespace TamGameplay;

namespace {

/// The shop on hats (single, random prices [100, 250]: cap (default) and three random items) and
/// paint (blue 100, and viking, the second progress reward after dragon).
class ShopItemsTest : public InkTest::RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        Category("hats", false, {100, 250});
        Category("paint");
        Item("cap", "hats", 0, "d");
        for (const char* id : {"r1", "r2", "r3"}) Item(id, "hats", 0, "r");
        Item("red", "paint", 0, "d");
        Item("blue", "paint", 100);
        Item("dragon", "paint", 0);
        Item("viking", "paint", 0);
    }
    void Launch(int64_t money, const std::string& tab) {
        MakeManagers({Model({"hats", "paint"}, {"cap", "r1", "r2", "r3", "red", "blue", "dragon", "viking"},
                            {"dragon", "viking"}),
                      {{"type", "ProgressRewardManager"}}});
        m_bank->OverrideMoney(money);
        Model().SetTabToUse(Model().FindCategory(tab), true);
        m_screen = Ink::Ref<ObjectCustomisationScreen>(static_cast<ObjectCustomisationScreen*>(
            TamUserInterface::ScreenManager::Instance()->PushScreen("Prefabs/Screens/ObjectCustomisationScreen")));
        Frame();
    }
    ObjectCustomisationScreen* Screen() { return m_screen.Get(); }
    ObjectCustomisationUIItem* Button(const std::string& id) {
        for (auto* b : Screen()->SpawnedButtons())
            if (b->CustomisationItemData()->clientID == id) return b;
        return nullptr;
    }
    std::string Label(ObjectCustomisationUIItem* button, const std::string& name) {
        for (auto* text : button->gameObject()->GetComponentsInChildren<Ink::Text>(true))
            if (text->gameObject()->GetName() == name) return text->text();
        return "(none)";
    }
    int Effects(ObjectCustomisationUIItem* button) {
        Ink::Transform* vfx = button->transform()->Find("Vfx");
        return vfx ? vfx->childCount() : -1;
    }
    int RandomOwned() {
        int n = 0;
        for (const char* id : {"r1", "r2", "r3"}) n += Model().HasUnlocked(id);
        return n;
    }

    Ink::Ref<ObjectCustomisationScreen> m_screen;
};

// A pick animation that never reports its end (a stopped clip, a broken template) must not keep the
// player behind the input blocker, Back included: the award comes after a bounded wait.
TEST_F(ShopItemsTest, AStalledPickAnimationStillEndsTheRandomUnlock) {
    Launch(1000, "hats");
    for (auto* button : Screen()->AvailableRandomUnlockButtons()) button->Animator()->GetAnimator()->SetSpeed(0.f);
    Screen()->UnlockRandomPressed();
    Run(0.06f * 3 * 6 + 0.1f, 0.02f);  // the roulette is over, the pick is playing
    EXPECT_TRUE(Screen()->IsInputBlocked());
    EXPECT_EQ(RandomOwned(), 0);
    Run(ObjectCustomisationScreen::PICKED_WAIT_LIMIT + 0.1f, 0.02f);
    EXPECT_FALSE(Screen()->IsRandomUnlockRunning());
    EXPECT_FALSE(Screen()->IsInputBlocked());
    EXPECT_EQ(RandomOwned(), 1);
    EXPECT_EQ(m_bank->Money(), 900);
    EXPECT_EQ(Screen()->AvailableRandomUnlockButtons().size(), 2u);
}

// A healthy pick animation (0.6 s) is awaited to its end, not cut short by the bound.
TEST_F(ShopItemsTest, TheAwardWaitsForTheEndOfThePickAnimation) {
    Launch(1000, "hats");
    Screen()->UnlockRandomPressed();
    Run(0.06f * 3 * 6 + 0.3f, 0.02f);
    EXPECT_EQ(RandomOwned(), 0) << "the pick is still playing";
    Run(0.5f, 0.02f);
    EXPECT_EQ(RandomOwned(), 1);
    EXPECT_FALSE(Screen()->IsInputBlocked());
}

TEST_F(ShopItemsTest, ARefusedPurchaseUnlocksNothingAndShowsNothing) {
    Launch(60, "paint");
    ObjectCustomisationUIItem* blue = Button("blue");
    int purchased = 0;
    ObjectCustomisationEvents::ItemPurchased += ObjectCustomisationEvents::ItemDelegate::Lambda(
        [&](ObjectCustomisationItemData*) { ++purchased; }, Listener());
    blue->OnButtonPressed();
    Frame();
    EXPECT_FALSE(Model().HasUnlocked("blue"));
    EXPECT_TRUE(Model().IsEquipped("red"));
    EXPECT_EQ(m_bank->Money(), 60);
    EXPECT_EQ(purchased, 0);
    EXPECT_EQ(Effects(blue), 0);
    EXPECT_EQ(m_events.Named(ObjectCustomisationManager::SHOP_EVENT).size(), 0u);
    EXPECT_STREQ(blue->LastView().state, "CantAfford");
    EXPECT_NE(blue->Animator()->ActiveState(), ObjectCustomisationUIItem::ANIM_PURCHASE);

    m_bank->OverrideMoney(100);  // the same press with the money there
    blue->OnButtonPressed();
    EXPECT_TRUE(Model().IsEquipped("blue"));
    EXPECT_EQ(m_bank->Money(), 0);
    EXPECT_EQ(purchased, 1);
    EXPECT_EQ(Effects(blue), 1);
}

// The caption names the level as players count them: the reward index's level plus one.
TEST_F(ShopItemsTest, TheUnlockCaptionCountsLevelsFromOne) {
    Launch(0, "paint");
    const int perReward = ProgressRewardManager::LEVELS_PER_REWARD;
    struct Case { const char* id; int level; };
    for (const Case& c : {Case{"blue", 1}, Case{"dragon", perReward}, Case{"viking", 2 * perReward}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Label(Button(c.id), "LockedText"), "LEVEL " + std::to_string(c.level));
    }
}

}  // namespace
