// Stored state that disagrees with itself or holds what the game never writes: mended where it is
// read, keeping everything that is sound, with one warning each.
#include "EconomyFixture.h"

#include <cstdint>
#include <limits>
#include <map>

#include "economy/ItemInventory.h"
#include "economy/LocalBank.h"
#include "engine/base/Log.h"
#include "rewards/ProgressRewardManager.h"
#include "services/Tamsel.h"

using namespace TamGameplay;
using Ink::LogCapture;
using Ink::LogLevel;

namespace {

using Ids = std::vector<std::string>;

class LoadRepairTest : public InkTest::EconomyFixture {};

// Unreadable elements are dropped one by one instead of discarding the list, and equipped items
// are then checked against what is left as unlocked.
TEST_F(LoadRepairTest, ABadElementCostsOnlyItselfAndWhatIsNotOwnedIsNotWorn) {
    const char* id = "hats";
    // 7 and null are not strings, so two of the four elements go. Both are covered by a single
    // warning.
    Tamsel::SetString(ItemInventory::UNLOCKED_ITEMS_KEY, R"({"savedList":["cap",7,"viking",null]})", id);
    // Crown is missing from the unlocked list, so it must be taken off while viking stays on.
    Tamsel::SetList<std::string>(ItemInventory::EQUIPPED_ITEMS_KEY, {"viking", "crown"}, id);
    LogCapture log;
    ItemInventory inventory;
    inventory.ConfigureSystem(Ids{"cap"}, id);

    EXPECT_EQ(inventory.GetUnlockedItems(), (Ids{"cap", "viking"})) << "the bought item stays";
    EXPECT_EQ(inventory.GetEquippedItems(), Ids{"viking"});
    EXPECT_EQ(log.Count(LogLevel::Warning, "left out 2 element(s)"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "unequipped 'crown'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Reading the store directly shows that the mended lists were written back, not just held in
    // the inventory.
    EXPECT_EQ(Tamsel::GetList<std::string>(ItemInventory::UNLOCKED_ITEMS_KEY, {}, id), (Ids{"cap", "viking"}));
    EXPECT_EQ(Tamsel::GetList<std::string>(ItemInventory::EQUIPPED_ITEMS_KEY, {}, id), Ids{"viking"});
}

TEST_F(LoadRepairTest, ADictionaryKeepsEveryPairOfTheAskedTypes) {
    // Keys and values pair up by position. The second pair has a numeric key and the third a text
    // value, so {"a", 1} is all that remains.
    Tamsel::SetString(ItemInventory::UNLOCKED_ITEMS_KEY, R"({"key":["a",5,"c"],"value":[1,2,"three"]})", "dict");
    LogCapture log;
    const std::map<std::string, int> read = Tamsel::GetDictionary<std::string, int>(ItemInventory::UNLOCKED_ITEMS_KEY, {}, "dict");
    EXPECT_EQ(read, (std::map<std::string, int>{{"a", 1}}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "left out 2 element(s)"), 1);
}

TEST_F(LoadRepairTest, ABalanceIsAWholeNumberOfCoinsNeverBelowZero) {
    struct Case { const char* name; void (*store)(); int64_t money; int warnings; };
    // A fraction is cut, not rounded: 250.7 becomes 250 with a warning, while 250.0 loses nothing
    // and stays silent. Negative or unreadable values become 0. The last case, 1 << 40, is too
    // large for 32 bits and must come through unchanged.
    const Case cases[] = {
        {"fraction", [] { Tamsel::SetFloat(LocalBank::MONEY_KEY, 250.7f); }, 250, 1},
        {"whole float", [] { Tamsel::SetFloat(LocalBank::MONEY_KEY, 250.f); }, 250, 0},
        {"negative", [] { Tamsel::SetInt(LocalBank::MONEY_KEY, -5); }, 0, 1},
        {"lowest long", [] { Tamsel::SetLong(LocalBank::MONEY_KEY, std::numeric_limits<int64_t>::min()); }, 0, 1},
        {"text", [] { Tamsel::SetString(LocalBank::MONEY_KEY, "lots"); }, 0, 1},
        {"sound", [] { Tamsel::SetLong(LocalBank::MONEY_KEY, int64_t{1} << 40); }, int64_t{1} << 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.store();
        // Capture begins after the bad value is stored, so the count covers the bank's reads
        // alone.
        LogCapture log;
        LocalBank* bank = Ink::GameObject::Create("Bank")->AddComponent<LocalBank>();
        EXPECT_EQ(bank->Money(), c.money);
        // The second read must give the same balance without adding a warning.
        EXPECT_EQ(bank->Money(), c.money);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // The fallback of -1 differs from every expected balance, so a missing or unreadable entry
        // cannot pass as mended.
        EXPECT_EQ(Tamsel::GetLong(LocalBank::MONEY_KEY, -1), c.money) << "mended in the store";
        // The tick runs a frame with no elapsed time before the next case creates its bank.
        Ink::Destroy(bank->gameObject());
        Ink::Engine::Tick(0.f);
    }
}

TEST_F(LoadRepairTest, ProgressBelowZeroStartsAgainFromZero) {
    // The values run from just below zero to the lowest finite float, so neither size nor rounding
    // may decide the result.
    for (float stored : {-1e30f, -0.5f, -std::numeric_limits<float>::max()}) {
        SCOPED_TRACE(stored);
        // A sound item is stored beside the bad one to show that the repair leaves other items'
        // progress alone.
        Tamsel::SetFloat(ProgressRewardManager::PROGRESS_KEY, 40.f, "cap");
        Tamsel::SetFloat(ProgressRewardManager::PROGRESS_KEY, stored, "viking");
        LogCapture log;
        EXPECT_EQ(ProgressRewardManager::GetRewardProgressFromClientID("viking"), 0.f);
        // The repeated read must not warn again, which keeps the count below at one.
        EXPECT_EQ(ProgressRewardManager::GetRewardProgressFromClientID("viking"), 0.f);
        EXPECT_EQ(ProgressRewardManager::GetRewardProgressFromClientID("cap"), 40.f);
        EXPECT_EQ(log.Count(LogLevel::Warning, "progress of 'viking'"), 1);
    }
}

}  // namespace
