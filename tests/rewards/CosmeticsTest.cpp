/*
 * Checks which looks a player owns and has equipped, through the manager, the button that cycles
 * them and the pop-up that awards one. Launch writes the looks as assets and then starts a manager
 * that refers to them by path. The tests change the inventory directly or through the manager,
 * button or pop-up, and read the result back from the equipped list or the on-screen text. The
 * manager is reached through its singleton, so Launch must run before any helper that uses it.
 */
#include "RewardsFixture.h"

#include "engine/base/Log.h"
#include "engine/ui/UiAutomation.h"
#include "rewards/CosmeticButton.h"
#include "rewards/PopUpCosmeticUnlock.h"

using namespace TamGameplay;
using Ids = std::vector<std::string>;

namespace {

class CosmeticsTest : public InkTest::RewardsFixture {
protected:
    void Looks(const Ids& ids) {
        for (const auto& id : ids)
            WriteAsset("Test/Look/" + id, {{"type", "CosmeticData"}, {"clientID", id}, {"localKey", "Look " + id},
                                           {"displayImage", "Sprites/Shop/" + id}});
    }
    // The assets are written first because the manager's data points to them. An empty defaultId
    // leaves the default field out altogether, which is how a manager without a default is made.
    void Launch(const Ids& ids, const std::string& defaultId = "d") {
        Looks(ids);
        nlohmann::json manager = {{"type", "CosmeticManager"}, {"m_subKey", "looks"}, {"m_cosmetics", Paths("Look", ids)}};
        if (!defaultId.empty()) manager["m_defaultCosmetic"] = "Test/Look/" + defaultId;
        MakeManagers({manager});
    }
    CosmeticManager& Cosmetics() { return *CosmeticManager::Instance(); }
    Ids EquippedLooks() { return Cosmetics().Inventory().GetEquippedItems(); }
    CosmeticButton* MakeButton() {
        // m_templates keeps the prefab alive after this helper returns. The "count" id links the
        // child's Text to the button's display field.
        m_templates.push_back(std::make_unique<Ink::Prefab>("Test/CosmeticButton", nlohmann::json::parse(R"({
            "name": "CosmeticButton", "components": [{"type": "RectTransform"},
                {"type": "CosmeticButton", "m_unlockNumDisplay": {"$ref": "count"}}],
            "children": [{"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text", "id": "count"}]}]})")));
        auto* button = Ink::Instantiate(m_templates.back().get(), m_root->transform())->GetComponent<CosmeticButton>();
        // One frame lets the button finish starting up, so callers see whether it has hidden
        // itself.
        Frame();
        return button;
    }
    std::string Counter() { return Ink::UiAutomation::Find("Count", true)->GetComponent<Ink::Text>()->text(); }
};

TEST_F(CosmeticsTest, FirstStartOwnsTheDefaultAndHidesTheButton) {
    Launch({"d", "a", "b"});
    EXPECT_EQ(Cosmetics().Inventory().GetUnlockedItems(), Ids{"d"});
    EXPECT_EQ(EquippedLooks(), Ids{"d"});
    EXPECT_EQ(Cosmetics().Inventory().GetSeenItems(), Ids{"d"});
    EXPECT_EQ(Cosmetics().NumberOfUnlocks(), 1);
    // With only the default owned there is nothing to cycle to, so the button is inactive.
    EXPECT_FALSE(MakeButton()->gameObject()->activeSelf());
}

TEST_F(CosmeticsTest, TheButtonCyclesThroughTheUnlockedLooks) {
    Launch({"d", "a", "b"});
    // Look a stays locked, so the cycle runs d, b, d and never stops at a.
    Cosmetics().Inventory().UnlockItem("b");
    CosmeticButton* button = MakeButton();
    EXPECT_TRUE(button->gameObject()->activeSelf());
    EXPECT_EQ(Cosmetics().GetNextCosmetic()->clientID, "b");
    button->OnCosmticButtonPressed();
    EXPECT_EQ(EquippedLooks(), Ids{"b"});
    button->OnCosmticButtonPressed();
    EXPECT_EQ(EquippedLooks(), Ids{"d"}) << "wraps to the first";
    Cosmetics().CycleForwardsThroughCosmetics();
    EXPECT_EQ(EquippedLooks(), Ids{"b"}) << "cycling leaves exactly one look equipped";
}

TEST_F(CosmeticsTest, CounterReadsUnlockedOfTotal) {
    struct Case { Ids looks; int unlocked; const char* text; };
    // The first look is the default and already owned, so the loop below starts at 1 and two
    // unlocked means unlocking only a. A single look still reads "1/2", so the second number is
    // not simply the length of the list.
    const Case cases[] = {{{"d", "a", "b", "c", "e"}, 2, "2/5"}, {{"d"}, 1, "1/2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case needs a fresh world and manager, or the unlocks of the previous case would be
        // counted too.
        Ink::Engine::Reset();
        StartWorld();
        Launch(c.looks);
        for (int i = 1; i < c.unlocked; ++i) Cosmetics().Inventory().UnlockItem(c.looks[static_cast<size_t>(i)]);
        MakeButton()->UpdateVisuals();
        EXPECT_EQ(Counter(), c.text);
    }
}

TEST_F(CosmeticsTest, UnlockAlwaysEquipsAndInvalidIdsAreLogged) {
    Launch({"d", "a", "b"});
    Cosmetics().UnlockCosmeticWithClientID("a", false);
    EXPECT_EQ(EquippedLooks(), Ids{"a"});
    Cosmetics().UnlockItemWithClientId("b", false);
    EXPECT_EQ(EquippedLooks(), Ids{"b"});
    // Capturing starts after the valid unlocks, so the counts cover just the two bad ids. With an
    // empty id the message begins at its two spaces.
    Ink::LogCapture log;
    Cosmetics().UnlockCosmeticWithClientID("zzz", true);
    Cosmetics().SkipCosmeticWithClientID("");
    EXPECT_EQ(log.Count(Ink::LogLevel::Error, "zzz  is not a valid unlock id"), 1);
    EXPECT_EQ(log.Count(Ink::LogLevel::Error, "  is not a valid client id to skip"), 1);
    // An unknown id falls back to the default look instead of null.
    EXPECT_EQ(Cosmetics().GetCosmeticFromClientID("zzz")->clientID, "d");
    EXPECT_TRUE(Cosmetics().HasUnlockedAllProgressRewardItems());
    EXPECT_EQ(Cosmetics().GetNextProgressRewardUnlock(), nullptr);
}

TEST_F(CosmeticsTest, AManagerWithoutADefaultStartsEmpty) {
    Launch({"a", "b"}, "");
    EXPECT_TRUE(EquippedLooks().empty());
    EXPECT_EQ(Cosmetics().GetEquippedCosmetic(), nullptr);
    // Although a and b exist, neither is owned, so there is no next look and pressing the button
    // must change nothing.
    EXPECT_EQ(Cosmetics().GetNextCosmetic(), nullptr);
    MakeButton()->OnCosmticButtonPressed();
    EXPECT_TRUE(EquippedLooks().empty());
}

TEST_F(CosmeticsTest, UnlockPopUpAwardsOnceOnEitherPath) {
    Launch({"d", "a", "b"});
    int called = 0;
    // Both pop-ups share this callback, so the one counter shows which of the two paths called it.
    auto count = PopUpCosmeticUnlock::Action::Lambda([&] { ++called; }, Listener());

    auto* timed = TamCore::UI::PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::PREFAB_NAME);
    timed->Config(Cosmetics().GetCosmeticFromClientID("a"), count, true);
    EXPECT_EQ(Ink::UiAutomation::Find("Name", true)->GetComponent<Ink::Text>()->text(), "Look a");
    EXPECT_FALSE(timed->AllowHardBackButtonPress());
    // The award comes about two seconds after Config: not yet at 1.9 s, done by 2.1 s.
    Run(1.9f);
    EXPECT_FALSE(Cosmetics().HasUnlockedCosmetic("a"));
    Run(0.2f);
    EXPECT_TRUE(Cosmetics().HasUnlockedCosmetic("a"));
    EXPECT_EQ(called, 1);

    auto* pressed = TamCore::UI::PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::PREFAB_NAME);
    pressed->Config(Cosmetics().GetCosmeticFromClientID("b"), count, true);
    pressed->OnCloseButtonPressed();
    EXPECT_TRUE(Cosmetics().IsClientIDValid("b"));
    EXPECT_EQ(EquippedLooks(), Ids{"b"});
    // Runs past the delay of the closed pop-up, so a timer that was still alive would raise the
    // counter to 2.
    Run(2.5f);
    EXPECT_EQ(called, 1) << "the close button does not call the close callback, and the timer died with the pop-up";
    // The default, a and b make three.
    EXPECT_EQ(Cosmetics().Inventory().NumberOfItemsUnlocked(), 3);
}

}  // namespace
