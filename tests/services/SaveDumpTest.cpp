/*
 * Runs the built app as a child process through the shell and checks its save dump and save reset
 * commands on a settings file in a temporary folder. The test process writes that file through
 * PlayerPrefs, saves it and resets its own copy before the app starts, so the two processes meet
 * only on disk. Results come back as exit codes, as printed text and as the bytes left in the
 * folder.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/ShellRun.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/TempFolder.h"

namespace {

using InkTest::Shell;
using InkTest::ShellRun;

class SaveDumpTest : public ::testing::Test {
protected:
    // The data folder goes after the given arguments, so a subcommand stays first. Single quotes
    // keep a space in either path from splitting it into two arguments.
    std::string App(const std::string& args) const {
        return std::string("'") + INK_APP_PATH + "' " + args + " --data-dir '" + m_folder.Path().string() + "'";
    }
    // Parsing runs with exceptions off, so output that is not JSON comes back as a discarded value
    // the caller can test for.
    nlohmann::json Dump() const {
        ShellRun dump = Shell(App("save dump"));
        EXPECT_EQ(dump.code, 0);
        return nlohmann::json::parse(dump.out, nullptr, false);
    }
    InkTest::TempFolder m_folder;
};

TEST_F(SaveDumpTest, DumpShowsWhatAHeadlessSessionStoredAndResetClearsIt) {
    // A device saved by an older version: plain bucket text with the old progress key.
    const auto prefs = m_folder.Path() / Ink::PlayerPrefs::FILE_NAME;
    Ink::PlayerPrefs::Load(prefs);
    Ink::PlayerPrefs::SetString("BUCKET_GAMEPLAYSUBMODULE",
                                R"({"simple_bank_money":250,"progress_manager_level":4,"current_xp":10000000000})");
    ASSERT_TRUE(Ink::PlayerPrefs::Save());
    Ink::PlayerPrefs::Reset();

    ASSERT_EQ(Shell(App("--headless --frames 3")).code, 0);

    nlohmann::json dump = Dump();
    ASSERT_FALSE(dump.is_discarded());
    const auto& buckets = dump["buckets"];
    const auto& gameplay = buckets["BUCKET_GAMEPLAYSUBMODULE"];
    EXPECT_EQ(gameplay["stored"], "compressed") << "the session migrated the bucket and saved it on quit";
    EXPECT_EQ(gameplay["values"]["simple_bank_money"], nlohmann::json({{"kind", "int"}, {"value", 250}}));
    // 250 fits an int, but 10000000000 is above 2147483647, so it has to carry another kind and
    // still show its exact value.
    EXPECT_EQ(gameplay["values"]["current_xp"]["value"], 10000000000);
    EXPECT_NE(gameplay["values"]["current_xp"]["kind"], "int");
    // The old key is gone from this bucket; its value 4 turns up under the new key in
    // BUCKET_GAMECORE.
    EXPECT_FALSE(gameplay["values"].contains("progress_manager_level"));
    EXPECT_EQ(buckets["BUCKET_GAMECORE"]["values"]["progress_manager_level_index"],
              nlohmann::json({{"kind", "int"}, {"value", 4}}));
    EXPECT_EQ(buckets["BUCKET_USESTATS"]["values"]["use_stats_session_count"]["value"], 1);
    EXPECT_EQ(buckets["BUCKET_DEBUG"]["stored"], "nothing");

    ASSERT_EQ(Shell(App("--headless --frames 1")).code, 0);
    // The count goes from 1 to 2 although a dump ran between the sessions, so a dump does not
    // count as a session.
    EXPECT_EQ(Dump()["buckets"]["BUCKET_USESTATS"]["values"]["use_stats_session_count"]["value"], 2);

    // A declined prompt is a normal outcome: exit 0 and the file stays.
    ShellRun kept = Shell("echo n | " + App("save reset"));
    EXPECT_EQ(kept.code, 0);
    EXPECT_NE(kept.out.find("[y/N]"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(prefs));

    EXPECT_EQ(Shell(App("save reset --yes")).code, 0);
    EXPECT_FALSE(std::filesystem::exists(prefs));
    EXPECT_EQ(Dump()["buckets"]["BUCKET_GAMEPLAYSUBMODULE"]["stored"], "nothing");

    EXPECT_EQ(Shell(App("save frob")).code, 2);
}

TEST_F(SaveDumpTest, DumpOnlyLooksAndResetWithoutAnAnswerKeepsEverything) {
    const auto prefs = m_folder.Path() / Ink::PlayerPrefs::FILE_NAME;
    // Lists what lies beside the store, so a backup or temporary copy left by a command would
    // show.
    auto entries = [&] {
        std::vector<std::string> names;
        // The folder lock an earlier save took is no copy of the store.
        for (const auto& e : std::filesystem::directory_iterator(m_folder.Path()))
            if (e.path().filename() != Ink::FolderLock::FILE_NAME) names.push_back(e.path().filename());
        return names;
    };
    // A readable store with one bucket that cannot be read: that bucket is named, the others dump.
    Ink::PlayerPrefs::Load(prefs);
    Ink::PlayerPrefs::SetString("BUCKET_GAMEPLAYSUBMODULE", "{not a bucket");
    Ink::PlayerPrefs::SetString("BUCKET_GAMECORE", R"({"progress_manager_level_index":2})");
    ASSERT_TRUE(Ink::PlayerPrefs::Save());
    Ink::PlayerPrefs::Reset();
    const std::string stored = InkTest::ReadFile(prefs);
    nlohmann::json dump = Dump();
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix.
    EXPECT_EQ(dump["buckets"]["BUCKET_GAMEPLAYSUBMODULE"]["stored"].get<std::string>().rfind("unreadable", 0), 0u);
    EXPECT_EQ(dump["buckets"]["BUCKET_GAMECORE"]["values"]["progress_manager_level_index"]["value"], 2);
    EXPECT_EQ(InkTest::ReadFile(prefs), stored);

    // A store that is not JSON at all: named, exit 1, and left byte for byte where it is.
    const std::string corrupt = "{\"int\": {\"a\": 1}, trailing garbage";
    InkTest::WriteFile(prefs, corrupt);
    ShellRun broken = Shell(App("save dump"));
    EXPECT_EQ(broken.code, 1);
    EXPECT_TRUE(nlohmann::json::parse(broken.out, nullptr, false).contains("unreadable"));
    EXPECT_EQ(InkTest::ReadFile(prefs), corrupt);
    EXPECT_EQ(entries(), std::vector<std::string>{Ink::PlayerPrefs::FILE_NAME});

    // End of input is no answer at all, so it exits 1, where an explicit n exits 0.
    ShellRun noAnswer = Shell(App("save reset") + " </dev/null");
    EXPECT_EQ(noAnswer.code, 1);
    EXPECT_EQ(InkTest::ReadFile(prefs), corrupt);
}

}  // namespace
