/*
 * Exercises the customisation manager directly, with no shop screen: assets written as JSON go in,
 * and ownership, equipped items, prices and sort order are read back through Model(). SetUp writes
 * assets and nothing more; the manager exists from MakeManagers on, so stored values that a launch
 * should pick up have to be written before that call. Equipped items are compared as ordered
 * lists, in which a newly equipped item goes to the end. The bank balance is set by hand before
 * each affordability check, since the answers depend on it.
 */
#include "RewardsFixture.h"

#include "engine/base/Log.h"
#include "rewards/ObjectCustomisationEvents.h"

using namespace TamGameplay;
using Ids = std::vector<std::string>;

namespace {

class CustomisationModelTest : public InkTest::RewardsFixture {
protected:
    /// paint (single): red (default), blue 100, green 300; flags (multi): pennant (default), star 50;
    /// hats (single, random prices [100, 250]): cap (default), wizard and pirate (random), crown 300,
    /// helmet (video), viking (progress reward).
    void SetUp() override {
        // The base goes first: it sets up the fresh device and the asset root that the categories
        // and items below are written to.
        RewardsFixture::SetUp();
        Category("paint");
        Category("flags", true);
        Category("hats", false, {100, 250});
        Item("red", "paint", 0, "d");
        Item("blue", "paint", 100);
        Item("green", "paint", 300);
        Item("pennant", "flags", 0, "d");
        Item("star", "flags", 50);
        Item("cap", "hats", 0, "d");
        Item("wizard", "hats", 0, "r");
        Item("pirate", "hats", 0, "r");
        Item("crown", "hats", 300);
        Item("helmet", "hats", 0, "v");
        Item("viking", "hats", 0);
    }
    // Builds the two components a normal launch needs. viking stands in both the item list and the
    // progress list. extra is merged into the customisation manager's fields; left out, it is a
    // JSON null, which Model ignores.
    nlohmann::json Managers(nlohmann::json extra = {}) {
        return {Model({"paint", "flags", "hats"},
                      {"red", "blue", "green", "pennant", "star", "cap", "wizard", "pirate", "crown", "helmet", "viking"},
                      {"viking"}, extra),
                {{"type", "ProgressRewardManager"}}};
    }
    ObjectCustomisationItemData* Find(const std::string& id) { return Model().FindItem(id); }
    // Goes through ToggleEquipped, so the result depends on the category: in a multi-equip one a
    // second call takes the item off again.
    void Equip(const std::string& id) { Model().ToggleEquipped(Find(id)); }
    // Passing false leaves the item owned but not equipped; tests that want both call the manager
    // themselves with true.
    void Unlock(const std::string& id) { Model().UnlockCustomisationWithClientID(id, false); }
};

TEST_F(CustomisationModelTest, AFreshDeviceOwnsEquipsAndHasSeenTheDefaults) {
    MakeManagers(Managers());
    // The three "d" items, in the order in which they stand in the item list.
    const Ids defaults = {"red", "pennant", "cap"};
    EXPECT_EQ(Model().Inventory().GetUnlockedItems(), defaults);
    EXPECT_EQ(Equipped(), defaults);
    EXPECT_EQ(Model().Inventory().GetSeenItems(), defaults);
    // Granting the defaults is not a purchase, so no shop event may be sent for it.
    EXPECT_EQ(m_events.Named(ObjectCustomisationManager::SHOP_EVENT).size(), 0u);
}

TEST_F(CustomisationModelTest, EquipRulesPerCategory) {
    MakeManagers(Managers());
    for (const char* id : {"blue", "green", "star", "crown"}) Unlock(id);
    int raised = 0;
    ObjectCustomisationEvents::ItemEquipped +=
        ObjectCustomisationEvents::ItemDelegate::Lambda([&](ObjectCustomisationItemData*) { ++raised; }, Listener());

    // red leaves the front and blue joins the end: red, pennant, cap becomes pennant, cap, blue.
    Equip("blue");
    EXPECT_EQ(Equipped(), (Ids{"pennant", "cap", "blue"})) << "single-equip: the category's other item goes";
    Equip("blue");
    EXPECT_EQ(Equipped(), (Ids{"pennant", "cap", "blue"})) << "equipping again keeps it equipped";
    Equip("star");
    EXPECT_EQ(Equipped(), (Ids{"pennant", "cap", "blue", "star"})) << "multi-equip adds";
    Equip("pennant");
    EXPECT_EQ(Equipped(), (Ids{"cap", "blue", "star"})) << "multi-equip toggles off";
    // One event per Equip call: the repeated blue, which changes nothing, and the pennant that is
    // taken off are counted too.
    EXPECT_EQ(raised, 4);
}

TEST_F(CustomisationModelTest, SingleEquipNeverLeavesTwoItemsOfACategory) {
    // viking is a progress reward left out of the item list, so it is known only through the raw
    // list; equipping another hat still removes it.
    MakeManagers({Model({"paint", "flags", "hats"},
                        {"red", "blue", "green", "pennant", "star", "cap", "wizard", "pirate", "crown", "helmet"},
                        {"viking"}),
                  {{"type", "ProgressRewardManager"}}});
    // True also equips, so viking takes the place of cap although the item list does not hold it.
    Model().UnlockCustomisationWithClientID("viking", true);
    ASSERT_EQ(Equipped(), (Ids{"red", "pennant", "viking"}));
    Unlock("crown");
    Equip("crown");
    EXPECT_EQ(Equipped(), (Ids{"red", "pennant", "crown"}));
}

TEST_F(CustomisationModelTest, EquipAsSingleCategoryLeavesExactlyOneItem) {
    // With this field set, the whole catalogue behaves as one single-equip category, overriding
    // the multi-equip setting of flags: star displaces red and cap as well as pennant.
    MakeManagers(Managers({{"m_equipAsSingleCategory", true}}));
    Unlock("star");
    Equip("star");
    EXPECT_EQ(Equipped(), (Ids{"star"}));
}

TEST_F(CustomisationModelTest, LegacyListsMoveIntoTheInventoryOnce) {
    // The old lists are stored per category, here under "paint", and must be in place before the
    // managers start, which is when they are moved.
    Tamsel::SetList<std::string>(ObjectCustomisationManager::LEGACY_UNLOCKED_KEY, {"blue", "green"}, "paint");
    Tamsel::SetList<std::string>(ObjectCustomisationManager::LEGACY_EQUIPPED_KEY, {"green"}, "paint");
    MakeManagers(Managers());
    EXPECT_TRUE(Model().HasUnlocked("blue"));
    EXPECT_TRUE(Model().HasUnlocked("green"));
    EXPECT_TRUE(Model().IsEquipped("green"));
    // GetList returns the given default when nothing is stored, so reading back "gone" shows that
    // the old key was removed and cannot be moved a second time.
    for (const char* key : {ObjectCustomisationManager::LEGACY_UNLOCKED_KEY, ObjectCustomisationManager::LEGACY_EQUIPPED_KEY})
        EXPECT_EQ(Tamsel::GetList<std::string>(key, {"gone"}, "paint"), Ids{"gone"}) << key;
}

TEST_F(CustomisationModelTest, OwnershipAndTheRandomIndexSurviveARestart) {
    MakeManagers(Managers());
    Model().UnlockCustomisationWithClientID("blue", true);
    // Raises the stored index for hats above 0, so the price after the restart is 250; an index
    // lost on the way would give 100.
    Tamsel::IncrementAndSetInt(ObjectCustomisationManager::RANDOM_UNLOCK_INDEX_KEY, 0, "hats");
    // Relaunch builds a new world and new managers, so item or category pointers taken before it
    // must not be used after it.
    Relaunch(Managers());
    EXPECT_TRUE(Model().HasUnlocked("blue"));
    EXPECT_EQ(Equipped(), (Ids{"pennant", "cap", "blue"}));
    EXPECT_EQ(*Model().GetRandomUnlockPrice(Model().FindCategory("hats")), 250);
}

TEST_F(CustomisationModelTest, RandomUnlockPriceClampsAndNeedsALockedRandomItem) {
    MakeManagers(Managers());
    auto* hats = Model().FindCategory("hats");
    struct Case { int storedIndex; int64_t money; int price; bool affordable; };
    // The index is clamped to the price list: 5 becomes 1 and costs 250, -3 becomes 0 and costs
    // 100. A balance equal to the price is enough, one coin less is not.
    const Case cases[] = {{0, 100, 100, true}, {0, 99, 100, false}, {1, 249, 250, false}, {5, 250, 250, true},
                          {-3, 100, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedIndex);
        Tamsel::SetInt(ObjectCustomisationManager::RANDOM_UNLOCK_INDEX_KEY, c.storedIndex, "hats");
        m_bank->OverrideMoney(c.money);
        EXPECT_EQ(*Model().GetRandomUnlockPrice(hats), c.price);
        EXPECT_EQ(Model().CanAffordRandomUnlock(hats), c.affordable);
        // hats is the one category with random prices, so the question about any category must
        // give the same answer.
        EXPECT_EQ(Model().CanAffordAnyRandomUnlock(), c.affordable);
    }
    // A balance far above both prices rules out money as the reason for the refusals that follow.
    m_bank->OverrideMoney(1'000'000);
    EXPECT_FALSE(Model().CanAffordRandomUnlock(Model().FindCategory("paint"))) << "no prices: never affordable";
    EXPECT_FALSE(Model().GetRandomUnlockPrice(Model().FindCategory("paint")).has_value());
    Unlock("wizard");
    Unlock("pirate");
    EXPECT_FALSE(Model().CanAffordRandomUnlock(hats)) << "every random item owned";
}

TEST_F(CustomisationModelTest, AffordabilityQueries) {
    MakeManagers(Managers());
    m_bank->OverrideMoney(300);
    // helmet has price 0, yet the balance does not decide: the second argument alone says whether
    // a video item counts.
    EXPECT_TRUE(Model().CanAfford("helmet", true));
    EXPECT_FALSE(Model().CanAfford("helmet", false)) << "a video item answers includeRV whatever the balance";
    EXPECT_FALSE(Model().CanAfford("nobody")) << "unknown ids cost 500";
    m_bank->OverrideMoney(500);
    EXPECT_TRUE(Model().CanAfford("nobody"));
    EXPECT_EQ(Model().GetPrice("nobody"), ObjectCustomisationManager::BACK_UP_COST);

    m_bank->OverrideMoney(300);
    // With 300 the candidates are blue at 100, green at 300, star at 50 and crown at 300.
    EXPECT_EQ(Model().FindMostExpensiveAffordableItem(), Find("green")) << "ties keep the first (green before crown)";
    m_bank->OverrideMoney(99);
    // With 99, blue is one short, which leaves star at 50; for the same reason nothing in paint
    // can be bought.
    EXPECT_EQ(Model().FindMostExpensiveAffordableItem(), Find("star"));
    EXPECT_FALSE(Model().CanAffordItemInCategory(Model().FindCategory("paint")));
    m_bank->OverrideMoney(0);
    // Owning both random hats takes their zero price out of the question. Of the hats still
    // locked, crown costs 300, and helmet and viking are not sold for coins.
    Unlock("wizard");
    Unlock("pirate");
    EXPECT_FALSE(Model().CanAffordItemInCategory(Model().FindCategory("hats")));
    EXPECT_TRUE(Model().CanAffordItemInCategory(Model().FindCategory("hats"), true)) << "the locked video item";
    EXPECT_EQ(Model().FindMostExpensiveAffordableItem(), nullptr) << "video and progress items are never chosen";
}

TEST_F(CustomisationModelTest, SortListIsAStrictWeakOrder) {
    // Items whose category has no position (missing, repeated, unknown) sort first; the comparison
    // is a strict weak order, so the sanitizer build sees no out-of-range reads.
    Category("loose");
    // loose is missing from the category order passed below, so odd has no position.
    Item("odd", "loose", 0);
    Ids order;
    // Ten copies each of odd, star, cap and blue, interleaved, so that many comparisons are
    // between equal items.
    for (int i = 0; i < 40; ++i) order.push_back(i % 4 == 0 ? "odd" : (i % 4 == 1 ? "star" : (i % 4 == 2 ? "cap" : "blue")));
    // Capturing starts before the managers do, so the count covers both their start and the
    // explicit SortList.
    Ink::LogCapture log;
    MakeManagers({Model({"hats", "paint", "hats", "flags"}, order)});
    Model().SortList();
    EXPECT_EQ(log.Count(Ink::LogLevel::Error, "Dupped category hats"), 1);
    Ids sorted;
    for (auto* item : Model().ItemsOrder()) sorted.push_back(item->clientID);
    // The repeated hats entry is reported but does not push cap behind blue: after odd come hats,
    // paint and flags.
    Ids expected;
    for (const char* id : {"odd", "cap", "blue", "star"}) expected.insert(expected.end(), 10, id);
    EXPECT_EQ(sorted, expected);
}

TEST_F(CustomisationModelTest, InvalidIdsAreLoggedAndChangeNothing) {
    MakeManagers(Managers());
    int purchased = 0;
    ObjectCustomisationEvents::ItemPurchased +=
        ObjectCustomisationEvents::ItemDelegate::Lambda([&](ObjectCustomisationItemData*) { ++purchased; }, Listener());
    Ink::LogCapture log;
    Model().UnlockCustomisationWithClientID("", true);
    Model().SkipCustomisationWithClientID("ghost");
    EXPECT_EQ(log.Count(Ink::LogLevel::Error, "  is not a valid unlock id"), 1);
    EXPECT_EQ(log.Count(Ink::LogLevel::Error, "ghost  is not a valid client id to skip"), 1);
    // Still the three defaults, so neither bad id was stored.
    EXPECT_EQ(Model().Inventory().NumberOfItemsUnlocked(), 3);
    EXPECT_EQ(purchased, 0);

    m_bank->OverrideMoney(777);
    // The same listener now counts a valid purchase, which shows that the zero above was not due
    // to a listener that never fires.
    Model().PurchaseCustomisation(Find("crown"), true);
    EXPECT_EQ(purchased, 1);
    const auto shop = m_events.Named(ObjectCustomisationManager::SHOP_EVENT);
    ASSERT_EQ(shop.size(), 1u);
    EXPECT_EQ(shop[0]["params"]["string_0"], "hats");
    EXPECT_EQ(shop[0]["params"]["string_1"], "crown");
    EXPECT_EQ(shop[0]["params"]["int_0"], 300);
    // The event carries the balance without the price taken off: 777, not 777 - 300 = 477.
    EXPECT_EQ(shop[0]["params"]["int_1"], 777);
}

TEST_F(CustomisationModelTest, RandomPicksAndProgressRewardSource) {
    Category("solo", true);
    Item("only", "solo", 0);
    MakeManagers({Model({"solo", "hats"}, {"only", "cap", "crown"}, {"viking"})});
    // The picks are random, so the rule is checked over repeated draws.
    for (int i = 0; i < 20; ++i) {
        auto picks = Model().GetRandomItems();
        ASSERT_EQ(picks.size(), 2u);
        EXPECT_TRUE(picks[0].second.empty()) << "a multi-equip category with one item picks none";
        EXPECT_EQ(picks[1].second.size(), 1u);
    }
    EXPECT_EQ(Model().GetNextProgressRewardUnlock(), Model().FindItem("viking")) << "known through m_useLocalData";
    EXPECT_FALSE(Model().HasUnlockedAllProgressRewardItems());
    // viking is the first entry of the progress list, hence index 0; crown is not a progress
    // reward and reports level 0.
    EXPECT_EQ(Model().GetUnlockLevel(Model().FindItem("viking")), ProgressRewardManager::GetUnlockByIndex(0));
    EXPECT_EQ(Model().GetUnlockLevel(Model().FindItem("crown")), 0);
    // viking is the sole progress reward, so skipping it leaves no next one.
    Model().SkipItemWithClientId("viking");
    EXPECT_EQ(Model().GetNextProgressRewardUnlock(), nullptr);
}

}  // namespace
