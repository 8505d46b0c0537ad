/*
 * Pins the built-in name lists of RandomAINameManager and the way names are drawn from them. The
 * main and the restricted list share one cursor, and lists and cursor are static, so what one test
 * adds, clears or shuffles would reach the next; the fixture therefore restores the built-in state
 * on both sides of each test. The helpers sort names by script from their first character.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "competition/RandomAINameManager.h"
#include "engine/base/Random.h"

namespace InkTest {
namespace {

using TamGameplay::RandomAINameManager;

enum class Script { Latin, Chinese, Kana, Hangul, Handle };

// Decodes UTF-8 sequences of one and three bytes, which cover the scripts tested for; other
// lengths give 0. A lead byte of 0xE0 to 0xEF needs two more bytes after it. For example E4 B8 80
// gives 0x4000 + 0xE00 + 0 = 0x4E00.
uint32_t FirstCodePoint(const std::string& s) {
    auto c = static_cast<unsigned char>(s[0]);
    if (c < 0x80) return c;
    if ((c & 0xF0) == 0xE0)
        return ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[1]) & 0x3Fu) << 6) | (static_cast<unsigned char>(s[2]) & 0x3Fu);
    return 0;
}

Script ScriptOf(const std::string& name) {
    uint32_t cp = FirstCodePoint(name);
    if (cp >= 0x4E00 && cp <= 0x9FFF) return Script::Chinese;
    if (cp >= 0x3040 && cp <= 0x30FF) return Script::Kana;
    if (cp >= 0xAC00 && cp <= 0xD7AF) return Script::Hangul;
    // One capital followed by letters only counts as Latin, such as "Solo"; "solo" or "Solo7"
    // would be a Handle. The casts are needed because passing a negative char to these functions
    // is undefined.
    bool plainGivenName = std::isupper(static_cast<unsigned char>(name[0])) &&
                          std::all_of(name.begin(), name.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    return plainGivenName ? Script::Latin : Script::Handle;
}

class NameTableTest : public ::testing::Test {
protected:
    void SetUp() override { RandomAINameManager::ResetToBuiltIn(); }
    void TearDown() override { RandomAINameManager::ResetToBuiltIn(); }
};

TEST_F(NameTableTest, BuiltInTablesHaveTheFixedSizesRepeatsOverlapAndScripts) {
    const auto& main = RandomAINameManager::NameList();
    const auto& restricted = RandomAINameManager::NameListRestricted();
    // Sets drop the repeats, so the size differences pin them: 455 - 371 = 84 and 271 - 259 = 12.
    // They are also sorted, which set_intersection requires.
    std::set<std::string> mainSet(main.begin(), main.end()), restrictedSet(restricted.begin(), restricted.end());
    EXPECT_EQ(main.size(), 455u);
    EXPECT_EQ(mainSet.size(), 371u);
    EXPECT_EQ(restricted.size(), 271u);
    EXPECT_EQ(restrictedSet.size(), 259u);
    std::vector<std::string> both;
    std::set_intersection(mainSet.begin(), mainSet.end(), restrictedSet.begin(), restrictedSet.end(), std::back_inserter(both));
    EXPECT_EQ(both.size(), 152u);
    for (const auto* list : {&main, &restricted}) {
        std::set<Script> scripts;
        for (const std::string& name : *list) {
            ASSERT_FALSE(name.empty());
            scripts.insert(ScriptOf(name));
            if (ScriptOf(name) == Script::Handle) {
                // Handle is the fallback, so a name in an unexpected script would end up here;
                // allowing just ASCII letters, digits and dots makes it fail.
                EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.'; }))
                    << name;
            }
        }
        EXPECT_EQ(scripts.size(), 5u);
    }
}

TEST_F(NameTableTest, NamesComeInListOrderAndWrap) {
    const std::string first = RandomAINameManager::NameList()[0];
    const std::string second = RandomAINameManager::NameList()[1];
    EXPECT_EQ(RandomAINameManager::GetRandomName(), first);
    // With the call above this makes 455 draws, one full pass through the list.
    for (int i = 1; i < 455; ++i) RandomAINameManager::GetRandomName();
    EXPECT_EQ(RandomAINameManager::GetRandomName(), first);  // the 456th call
    EXPECT_EQ(RandomAINameManager::GetRandomName(), second);
}

TEST_F(NameTableTest, SharedCursorPastTheShorterListRestartsIt) {
    // 300 is a valid place in the main list of 455 but lies past the 271 restricted names. The
    // restricted draw starts over at 0 and leaves the shared cursor at 1.
    for (int i = 0; i < 300; ++i) RandomAINameManager::GetRandomName();
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 300);
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), RandomAINameManager::NameListRestricted()[0]);
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 1);
}

TEST_F(NameTableTest, EmptyListsGiveAnEmptyNameAndAddedNamesJoin) {
    RandomAINameManager::ClearNonRestriced();
    RandomAINameManager::ClearRestricted();
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "");
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), "");
    // The flag decides whether a name also joins the restricted list: Solo goes to the main list
    // alone, Duo and Trio to both.
    RandomAINameManager::AddName("Solo", false);
    RandomAINameManager::AddNames({"Duo", "Trio"}, true);
    EXPECT_EQ(RandomAINameManager::NameList(), (std::vector<std::string>{"Solo", "Duo", "Trio"}));
    EXPECT_EQ(RandomAINameManager::NameListRestricted(), (std::vector<std::string>{"Duo", "Trio"}));
}

TEST_F(NameTableTest, ShuffleWithASeedIsRepeatableAndZeroDoesNotReseed) {
    RandomAINameManager::ShuffleList(7);
    const std::vector<std::string> seven = RandomAINameManager::NameList();
    EXPECT_NE(seven, RandomAINameManager::BuiltInNames());
    // A shuffle rearranges the list as it stands, so the same seed gives the same result only from
    // the same starting order.
    RandomAINameManager::ResetToBuiltIn();
    Ink::Random::InitState(12345);  // a reseed replaces whatever state came before
    RandomAINameManager::ShuffleList(7);
    EXPECT_EQ(RandomAINameManager::NameList(), seven);

    auto shuffledFrom = [](uint32_t state) {
        // The reset keeps the starting order equal, so a difference between results can only come
        // from the generator's state.
        RandomAINameManager::ResetToBuiltIn();
        Ink::Random::InitState(state);
        RandomAINameManager::ShuffleList(0);
        return RandomAINameManager::NameList();
    };
    EXPECT_EQ(shuffledFrom(3), shuffledFrom(3));
    EXPECT_NE(shuffledFrom(3), shuffledFrom(4));  // seed 0 used the generator as it stood
}

}  // namespace
}  // namespace InkTest
