/*
 * Pins down how 64-bit integers and bools are kept in PlayerPrefs, which is exercised here through
 * its text and int settings. Values are written through one of the two classes and often read back
 * through the other, so the tests fix the stored form as well as the round trip. The fixture loads
 * PlayerPrefs from a temporary folder and resets it afterwards, because that state is static and
 * would otherwise leak between tests.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/TempFolder.h"
#include "services/PlayerPrefsExtension.h"

#include <gtest/gtest.h>

using Ink::PlayerPrefs;
using TamGameplay::PlayerPrefsExtension;

namespace {

class PlayerPrefsExtensionTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Load(m_folder.Path() / PlayerPrefs::FILE_NAME); }
    void TearDown() override { PlayerPrefs::Reset(); }
    InkTest::TempFolder m_folder;
};

TEST_F(PlayerPrefsExtensionTest, GetLongParsesTheStoredText) {
    const struct {
        const char* text;
        int64_t expected;
    } cases[] = {
        {"123", 123},
        {"12a", 0},
        {"", -5},
        {" 42 ", 42},
        {"+7", 7},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", 0},
        {"1.5", 0},
        {"+-1", 0},
    };
    // The default of -5 tells two outcomes apart: empty text gives the default, while text that is
    // present but does not parse gives 0. For example, 9223372036854775808 is one above INT64_MAX
    // and reads as 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerPrefs::SetString("k", c.text);
        EXPECT_EQ(PlayerPrefsExtension::GetLong("k", -5), c.expected);
    }
    EXPECT_EQ(PlayerPrefsExtension::GetLong("missing", -5), -5);
    PlayerPrefs::SetInt("int", 3);
    // The key exists but holds an int, not text, so the result is the default and not 3.
    EXPECT_EQ(PlayerPrefsExtension::GetLong("int", -5), -5);
}

TEST_F(PlayerPrefsExtensionTest, SetLongAndBoolUseTextAndIntSettings) {
    PlayerPrefsExtension::SetLong("money", 1000000000000000);
    EXPECT_EQ(PlayerPrefs::GetString("money"), "1000000000000000");
    EXPECT_EQ(PlayerPrefsExtension::GetLong("money", 0), 1000000000000000);
    PlayerPrefsExtension::SetBool("flag", true);
    EXPECT_EQ(PlayerPrefs::GetInt("flag"), 1);
    PlayerPrefsExtension::SetBool("flag", false);
    // The default of 7 proves that false is stored as an explicit 0; a removed key would read as
    // 7.
    EXPECT_EQ(PlayerPrefs::GetInt("flag", 7), 0);
}

TEST_F(PlayerPrefsExtensionTest, GetBoolIsTrueOnlyForOne) {
    const struct {
        int stored;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt("b", c.stored);
        // Passing true as the default means a false result must come from the stored number, as
        // with 2 and -1.
        EXPECT_EQ(PlayerPrefsExtension::GetBool("b", true), c.expected);
    }
    EXPECT_TRUE(PlayerPrefsExtension::GetBool("missing", true));
    EXPECT_FALSE(PlayerPrefsExtension::GetBool("missing", false));
}

}  // namespace
