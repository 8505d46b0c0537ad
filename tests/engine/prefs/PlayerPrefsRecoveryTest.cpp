// Settings files with one fault inside: everything outside the fault's span still loads.
#include "engine/base/Log.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using Ink::LogCapture;
using Ink::LogLevel;
using Ink::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// PlayerPrefs is used through static calls, so whatever one test loads would still be there for
// the next. TearDown drops it, and each test gets its own folder through m_folder.
class PlayerPrefsRecoveryTest : public ::testing::Test {
protected:
    void TearDown() override { PlayerPrefs::Reset(); }
    fs::path File() const { return m_folder.Path() / PlayerPrefs::FILE_NAME; }
    InkTest::TempFolder m_folder;
};

// Nested(2) gives "[[]]": balanced and valid JSON at any depth, so the depth alone is what a
// loader can object to.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Each case goes through two rounds. The damaged file is loaded and its intact entries are
// checked, then the result is saved, loaded again and checked both through PlayerPrefs and as
// plain JSON.
TEST_F(PlayerPrefsRecoveryTest, OneFaultyEntryCostsOnlyThatEntryAndTheWarningNamesTheFault) {
    // The bucket values are themselves JSON text held in strings, so their braces and escaped
    // quotes must not confuse the search for where a faulty entry ends.
    const std::string buckets = R"("BUCKET_A": "{\"level\":4}", "BUCKET_B": "{\"coins\":250}")";
    const struct {
        const char* name;
        std::string content;
        const char* fault;
        const char* lostKey;  // the entry holding the fault, kept as text under "unreadable"
    } cases[] = {
        {"bare NaN", "{\n\t\"int\": {\"level\": 3},\n\t\"float\": {\"speed\": 1.5,\n\t\t\"volume\": NaN},\n\t\"string\": {" + buckets + "}}",
         "invalid literal; last read: 'N', in the value on line 4", "volume"},
        {"number beyond a double", R"({"int": {"level": 3, "big": 1e999}, "float": {"speed": 1.5}, "string": {)" + buckets + "}}",
         "number overflow parsing '1e999'", "big"},
        {"invalid UTF-8 in another string",
         R"({"int": {"level": 3}, "float": {"speed": 1.5}, "string": {)" + buckets + R"(, "name": "Ann)" + "\xff" + R"("}})",
         "ill-formed UTF-8", "name"},
        {"unknown member nested 10^5 deep",
         R"({"int": {"level": 3}, "deep": )" + Nested(100000) + R"(, "float": {"speed": 1.5}, "string": {)" + buckets + "}}",
         "nests deeper than 256 levels", "deep"},
        {"fault beside an \"unreadable\" member of another kind",
         R"({"unreadable": "kept", "int": {"level": 3, "big": 1e999}, "float": {"speed": 1.5}, "string": {)" + buckets + "}}",
         "number overflow parsing '1e999'", "big"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty folder keeps the file saved by the previous case, and anything beside it, out
        // of this case's directory scan.
        fs::remove_all(m_folder.Path());
        fs::create_directories(m_folder.Path());
        InkTest::WriteFile(File(), c.content);
        {
            // The capture closes with this block, so the count of one line covers the first load
            // and not the later save and reload.
            LogCapture log;
            // False means that a fault was found, not that nothing was loaded; the reads below
            // still get their values.
            EXPECT_FALSE(PlayerPrefs::Load(File()));
            // This has to be an ASSERT, because the next lines index Lines()[0].
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_NE(log.Lines()[0].text.find(c.fault), std::string::npos) << log.Lines()[0].text;
            EXPECT_NE(log.Lines()[0].text.find(c.lostKey), std::string::npos) << log.Lines()[0].text;
        }
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("speed"), 1.5f);
        EXPECT_EQ(PlayerPrefs::GetString("BUCKET_A"), "{\"level\":4}");
        EXPECT_EQ(PlayerPrefs::GetString("BUCKET_B"), "{\"coins\":250}");
        for (const auto& e : fs::directory_iterator(m_folder.Path()))
            EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << "nothing moved aside";

        // The next write keeps the faulty entry's text and every entry read.
        PlayerPrefs::SetInt("coins", 9);
        ASSERT_TRUE(PlayerPrefs::Save());
        // Without this reset the checks below could pass on values still in memory instead of
        // those read from the file.
        PlayerPrefs::Reset();
        // The saved file is well-formed again, since the faulty entry is now quoted text, so this
        // load reports success.
        EXPECT_TRUE(PlayerPrefs::Load(File()));
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);
        EXPECT_EQ(PlayerPrefs::GetString("BUCKET_B"), "{\"coins\":250}");
        const nlohmann::json written = nlohmann::json::parse(InkTest::ReadFile(File()));
        // Searching the dumped text finds the key at whatever depth it was kept. The failure
        // output is cut to 200 characters because the deep case alone holds 200000 brackets.
        EXPECT_NE(written["unreadable"].dump().find(c.lostKey), std::string::npos) << written["unreadable"].dump().substr(0, 200);
        PlayerPrefs::Reset();
    }
}

TEST_F(PlayerPrefsRecoveryTest, EntriesKeptFromAnEarlierLoadJoinThoseThisLoadCannotRead) {
    // "int" holds no object this time, and the earlier load kept an int entry: both are kept.
    InkTest::WriteFile(File(), R"({"int": : 4, "string": {"a": "b"}, "unreadable": {"int": {"big": "1e999"}, "x": 1}})");
    EXPECT_FALSE(PlayerPrefs::Load(File()));
    EXPECT_EQ(PlayerPrefs::GetString("a"), "b");
    PlayerPrefs::SetInt("c", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const nlohmann::json unreadable = nlohmann::json::parse(InkTest::ReadFile(File()))["unreadable"];
    // The text ": 4" has no entry name of its own, so it gets the key "earlier" and can sit beside
    // "big" in one object.
    EXPECT_EQ(unreadable["int"]["earlier"], ": 4") << unreadable.dump();
    EXPECT_EQ(unreadable["int"]["big"], "1e999") << unreadable.dump();
    // A kept member that is neither a section nor text passes through unchanged, still as a
    // number.
    EXPECT_EQ(unreadable["x"], 1) << unreadable.dump();
}

TEST_F(PlayerPrefsRecoveryTest, ReadOnlyInspectionRecoversTheSameEntriesAndStillNamesTheFault) {
    InkTest::WriteFile(File(), R"({"int": {"level": 3, "big": 1e999}, "string": {"BUCKET_A": "x"}})");
    std::string problem;
    LogCapture log;
    // The fault is told twice over, in the caller's string and in the log, and the log must hold
    // it exactly once.
    EXPECT_FALSE(PlayerPrefs::LoadReadOnly(File(), problem));
    EXPECT_NE(problem.find("number overflow parsing '1e999'"), std::string::npos) << problem;
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("BUCKET_A"), "x");
    EXPECT_EQ(log.Count(LogLevel::Warning, "number overflow"), 1);
}

}  // namespace
