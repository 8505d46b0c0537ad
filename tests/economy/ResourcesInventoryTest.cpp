/*
 * Covers two stores of player property: numeric resources kept as text in PlayerPrefs, and item
 * inventories kept as lists in the Tamsel store. Resource tests register ids, which loads and
 * broadcasts their values, then change them and compare the order of broadcasts. Inventory tests
 * configure an inventory from default items, change it, and read its lists back after a simulated
 * kill, so a change that was not written at once shows up as missing. Events are recorded next to
 * this to separate real changes from repeated or refused ones.
 */
#include "EconomyFixture.h"

#include "economy/InventoryItemData.h"
#include "economy/ItemInventory.h"
#include "economy/ResourcesManager.h"
#include "engine/base/Log.h"
#include "services/Canopy.h"
#include "services/PlayerPrefsExtension.h"
#include "services/Tamsel.h"

using namespace TamGameplay;
using Ids = std::vector<std::string>;

namespace {

class ResourcesTest : public InkTest::EconomyFixture {};

TEST_F(ResourcesTest, ValuesAreKeptInTheSettingsStoreAndBroadcast) {
    // Written before registration, since RegisterResource is what reads the saved text. "12a" is
    // rejected as a whole and gives 0, not the leading 12.
    Ink::PlayerPrefs::SetString("Resource_wood", "12");
    Ink::PlayerPrefs::SetString("Resource_junk", "12a");
    std::vector<std::pair<std::string, int64_t>> changes;
    ResourcesManager::ResourceValueChanged += ResourcesManager::StringLongDelegate::Lambda(
        [&](const std::string& id, int64_t v) { changes.emplace_back(id, v); }, Listener());

    auto* resources = ResourcesManager::Instance();
    resources->RegisterResource("wood");
    resources->RegisterResource("junk");
    resources->RegisterResource("gold");
    EXPECT_EQ(resources->GetResource("wood"), 12);
    EXPECT_EQ(resources->GetResource("junk"), 0) << "a value that is not a decimal number";

    resources->Add("gold", 30);
    EXPECT_TRUE(resources->Purchase("gold", 30));
    EXPECT_FALSE(resources->Purchase("gold", 1));
    EXPECT_FALSE(resources->CanAfford("gold", 1));
    resources->OverrideValue("wood", 5'000'000'000);
    // 5,000,000,000 plus the maximum would overflow, so the sum stays at the maximum.
    resources->Add("wood", std::numeric_limits<int64_t>::max());
    EXPECT_EQ(resources->GetResource("wood"), std::numeric_limits<int64_t>::max());

    using Change = std::pair<std::string, int64_t>;
    // Registering broadcasts the loaded value, which accounts for the first three entries. The
    // refused purchase and the CanAfford query add none.
    EXPECT_EQ(changes, (std::vector<Change>{{"wood", 12}, {"junk", 0}, {"gold", 0}, {"gold", 30}, {"gold", 0},
                                            {"wood", 5'000'000'000}, {"wood", std::numeric_limits<int64_t>::max()}}));

    Restart();
    EXPECT_EQ(PlayerPrefsExtension::GetLong("Resource_wood", 0), std::numeric_limits<int64_t>::max());
    // The fallback of -1 shows that the 0 left after spending was saved and is not just a missing
    // key.
    EXPECT_EQ(PlayerPrefsExtension::GetLong("Resource_gold", -1), 0);
}

TEST_F(ResourcesTest, UnknownIdsChangeNothing) {
    auto* resources = ResourcesManager::Instance();
    resources->RegisterResource("wood");
    Ink::LogCapture log;
    // In a debug build the statement runs in a child process that has to die with this message.
    // With NDEBUG it runs here and must return normally, so the checks on the Purchase result and
    // on the missing key cover that case.
    EXPECT_DEBUG_DEATH(resources->RegisterResource("wood"), "registered twice");
    EXPECT_DEBUG_DEATH(resources->Add("stone", 5), "RegisterResource first");
    // Even a price of 0 is refused when the id is unknown.
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(resources->Purchase("stone", 0)), "RegisterResource first");
    EXPECT_FALSE(Ink::PlayerPrefs::HasKey("Resource_stone"));
}

class InventoryTest : public InkTest::EconomyFixture {
protected:
    /// The four lists of inventory id as the device file holds them (read by a fresh launch).
    struct Stored { Ids unlocked, equipped, skipped, seen; };
    // Kill skips the save made on quitting, so the lists returned hold just what the inventory had
    // already written. It also resets the engine, which retires the recording callbacks; a test
    // that goes on recording must call RecordEvents again.
    Stored StoredAfterKill(const std::string& id) {
        Kill();
        return {Tamsel::GetList<std::string>(ItemInventory::UNLOCKED_ITEMS_KEY, {}, id),
                Tamsel::GetList<std::string>(ItemInventory::EQUIPPED_ITEMS_KEY, {}, id),
                Tamsel::GetList<std::string>(ItemInventory::SKIPPED_ITEMS_KEY, {}, id),
                Tamsel::GetList<std::string>(ItemInventory::SEEN_ITEMS_KEY, {}, id)};
    }
    void RecordEvents() {
        auto record = [this](const char* kind) {
            return ItemInventory::StringDelegate::Lambda(
                [this, kind](const std::string& item, const std::string& inventory) {
                    // Gives entries such as "unlocked:b@cos", so a single list checks kind, item,
                    // inventory and order.
                    m_raised.push_back(std::string(kind) + ":" + item + "@" + inventory);
                },
                Listener());
        };
        ItemInventory::ItemUnlocked += record("unlocked");
        ItemInventory::ItemEquipped += record("equipped");
        ItemInventory::ItemUnEquipped += record("unequipped");
        ItemInventory::ItemSkipped += record("skipped");
    }
    Ids m_raised;
};

TEST_F(InventoryTest, FirstConfigurationUnlocksEquipsAndSavesTheDefaults) {
    InventoryItemData a, b;
    a.clientID = "a";
    b.clientID = "b";
    ItemInventory inventory;
    // The null entry between the two items is skipped.
    inventory.ConfigureSystem({&a, nullptr, &b}, "ociid");
    EXPECT_EQ(inventory.GetUnlockedItems(), (Ids{"a", "b"}));
    EXPECT_EQ(inventory.GetEquippedItems(), (Ids{"a", "b"}));
    EXPECT_EQ(inventory.GetSeenItemsCount(), 2);
    const Stored stored = StoredAfterKill("ociid");
    EXPECT_EQ(stored.unlocked, (Ids{"a", "b"}));
    EXPECT_EQ(stored.equipped, (Ids{"a", "b"}));
    EXPECT_EQ(stored.seen, (Ids{"a", "b"}));
    EXPECT_EQ(Tamsel::GetList<std::string>(ItemInventory::UNLOCKED_ITEMS_KEY, {}, "other"), Ids{})
        << "the inventory id is the sub key";
}

TEST_F(InventoryTest, LaterConfigurationEquipsTheDefaultsWhenNothingIsEquipped) {
    // An unlocked list that already exists makes this a later configuration: the default b is not
    // added to the unlocked items, and the missing equipped list is filled from the defaults.
    Tamsel::SetList<std::string>(ItemInventory::UNLOCKED_ITEMS_KEY, {"a", "c"}, "ociid");
    ItemInventory inventory;
    inventory.ConfigureSystem(Ids{"a", "b"}, "ociid");
    EXPECT_EQ(inventory.GetUnlockedItems(), (Ids{"a", "c"}));
    EXPECT_EQ(inventory.GetEquippedItems(), (Ids{"a", "b"})) << "b is appended although it is locked";
}

TEST_F(InventoryTest, OlderSingleEquippedIdIsMovedOnceAndDeleted) {
    struct Case { const char* name; Ids unlocked; Ids equippedAfter; };
    const Case cases[] = {
        {"unlocked", {"a", "c"}, {"a", "c"}},
        {"locked", {"a"}, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Kill();
        // The device file outlives Kill, so each case needs an inventory id of its own to start
        // without the lists of the one before.
        const std::string id = std::string("inv_") + c.name;
        Tamsel::SetList<std::string>(ItemInventory::UNLOCKED_ITEMS_KEY, c.unlocked, id);
        Tamsel::SetList<std::string>(ItemInventory::EQUIPPED_ITEMS_KEY, {"a"}, id);
        Tamsel::SetString(ItemInventory::CURRENT_COSMETIC_KEY, "c", id);
        ItemInventory inventory;
        inventory.ConfigureSystem(Ids{"a"}, id);
        EXPECT_EQ(inventory.GetEquippedItems(), c.equippedAfter);
        // Looked up twice: first in the running store, then after a kill in what was loaded from
        // the device.
        EXPECT_FALSE(TamCore::Canopy::Core().Store().HasKey(ItemInventory::CURRENT_COSMETIC_KEY, id));
        EXPECT_EQ(StoredAfterKill(id).equipped, c.equippedAfter);
        EXPECT_FALSE(TamCore::Canopy::Core().Store().HasKey(ItemInventory::CURRENT_COSMETIC_KEY, id))
            << "the deletion reached the device";
    }
}

TEST_F(InventoryTest, EveryChangeIsSavedAndOnlyRealChangesRaiseEvents) {
    ItemInventory inventory;
    inventory.ConfigureSystem(Ids{"a"}, "cos");
    // Starts after the configuration, so unlocking and equipping the default a is not recorded.
    RecordEvents();
    inventory.UnlockItem("");
    inventory.UnlockItem("a");
    // b is still locked, so this does nothing; the same call works once b is unlocked.
    inventory.Equip("b");
    inventory.UnlockItem("b");
    inventory.Equip("b");
    inventory.Equip("b");
    inventory.UnEquip("a");
    inventory.UnEquip("a");
    inventory.SkipItemWithClientID("x");
    // Skips are counted, not kept as a set: the second x is saved and raises its event again.
    // Skipping b does nothing because it is unlocked.
    inventory.SkipItemWithClientID("x");
    inventory.SkipItemWithClientID("b");
    EXPECT_EQ(m_raised, (Ids{"unlocked:b@cos", "equipped:b@cos", "unequipped:a@cos", "skipped:x@cos", "skipped:x@cos"}));
    EXPECT_TRUE(inventory.HasSkippedItem("x"));
    EXPECT_FALSE(inventory.HasEquippedItem(""));
    EXPECT_EQ(inventory.NumberOfCosmeticsSkipped(), 2);

    Stored stored = StoredAfterKill("cos");
    EXPECT_EQ(stored.unlocked, (Ids{"a", "b"}));
    EXPECT_EQ(stored.equipped, (Ids{"b"}));
    EXPECT_EQ(stored.skipped, (Ids{"x", "x"}));
    // A skip also marks the item as seen, and repeats are kept here as well.
    EXPECT_EQ(stored.seen, (Ids{"a", "b", "x", "x"}));

    ItemInventory again;
    again.ConfigureSystem(Ids{"a"}, "cos");
    m_raised.clear();
    RecordEvents();
    again.UnEquipAll();
    again.LockItemWithClientId("b");
    again.ClearSkippedItems();
    // Has to come last: it does not save by itself, and a later call that saves would write the
    // shorter list too.
    again.RemoveFromSeenItems("x");
    EXPECT_TRUE(m_raised.empty());
    stored = StoredAfterKill("cos");
    EXPECT_EQ(stored.unlocked, (Ids{"a"}));
    EXPECT_EQ(stored.equipped, Ids{});
    EXPECT_EQ(stored.skipped, Ids{});
    EXPECT_EQ(stored.seen, (Ids{"a", "b", "x", "x"})) << "a seen-list removal waits for the next save";
}

}  // namespace
