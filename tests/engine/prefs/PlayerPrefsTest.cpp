/*
 * Checks that the settings store survives relaunches, crashes, damaged files and failed writes
 * without losing what was on disk. Values are set in memory, Save writes them to one JSON file,
 * and Reset followed by Load plays the part of a new launch. The store is static state shared by
 * the whole process, so each test has to leave it reset. Warnings and errors are caught with a log
 * capture, and the folder is listed to show that no stray files remain.
 */
#include "engine/base/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <fcntl.h>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using Ink::LogCapture;
using Ink::LogLevel;
using Ink::PlayerPrefs;
using InkTest::ReadFile;
using InkTest::TempFolder;
using InkTest::WriteFile;
namespace fs = std::filesystem;

namespace {

// Gives each test its own temporary folder and loads the store from a file there that does not
// exist yet.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Load(File()); }
    void TearDown() override { PlayerPrefs::Reset(); }
    fs::path File() const { return m_folder.Path() / PlayerPrefs::FILE_NAME; }
    // Does not save, so whatever was not written before this call is gone, as after a real exit.
    void Relaunch() {
        PlayerPrefs::Reset();
        PlayerPrefs::Load(File());
    }
    // Leaves out the lock file, which is expected beside the settings and would upset the exact
    // comparisons. Names are sorted because a directory is listed in no fixed order.
    std::vector<fs::path> FolderEntries() const {
        std::vector<fs::path> names;
        for (const auto& e : fs::directory_iterator(m_folder.Path()))
            if (e.path().filename() != Ink::FolderLock::FILE_NAME) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    TempFolder m_folder;
};

TEST_F(PlayerPrefsTest, ValuesOfEveryKindSurviveARelaunch) {
    const float inf = std::numeric_limits<float>::infinity();
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    PlayerPrefs::SetInt("int", -2147483647 - 1);
    PlayerPrefs::SetFloat("float", 0.1f);
    // JSON has no number for infinity or NaN, so these show that the store has its own way of
    // writing them.
    PlayerPrefs::SetFloat("inf", -inf);
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::SetString("text", "quote \" backslash \\ tab \t nul-free \x01 \xc3\xa9 \xf0\x9f\x98\x80");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetInt("replaced", 1);
    // Changes the kind as well as the value; the int stored before must not come back after the
    // relaunch.
    PlayerPrefs::SetString("replaced", "now text");
    ASSERT_TRUE(PlayerPrefs::Save());
    Relaunch();

    EXPECT_EQ(PlayerPrefs::GetInt("int"), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("float"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -inf);
    // NaN is unequal to itself, so a plain comparison could not pass.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetString("text"), "quote \" backslash \\ tab \t nul-free \x01 \xc3\xa9 \xf0\x9f\x98\x80");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("replaced"), "now text");
    // A key holds one kind: reading it as another gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("replaced", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 5), 5);
}

TEST_F(PlayerPrefsTest, DeletesReachTheFileAndNothingIsWrittenWithoutChanges) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    ASSERT_TRUE(PlayerPrefs::Save());
    Relaunch();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    Relaunch();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));

    // With the file gone, any write would bring it back. Save returns true here because having
    // nothing to write is no failure.
    fs::remove(File());
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(File())) << "an unchanged store must not write";

    // Setting what a key already holds is no change either; another value or kind is.
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::SetString("s", "x");
    ASSERT_TRUE(PlayerPrefs::Save());
    fs::remove(File());
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::SetString("s", "x");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(File()));
    // The value is equal but the kind is not, so this counts as a change. The save then writes the
    // whole store, which is why "s" is back as well although its file was removed.
    PlayerPrefs::SetFloat("c", 3.f);
    ASSERT_TRUE(PlayerPrefs::Save());
    Relaunch();
    EXPECT_EQ(PlayerPrefs::GetFloat("c"), 3.f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "x");
}

TEST_F(PlayerPrefsTest, SaveReplacesTheFileByRenameAndLeavesNoTempFile) {
    PlayerPrefs::SetString("k", "old");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Holds the exact bytes of the first version, to be compared with what the open descriptor
    // still sees.
    const std::string oldText = ReadFile(File());
    // A reader holding the old file keeps seeing a complete old version: the new one is a new inode.
    int held = ::open(File().c_str(), O_RDONLY);
    ASSERT_GE(held, 0);

    PlayerPrefs::SetString("k", "new");
    ASSERT_TRUE(PlayerPrefs::Save());

    // Leaves 16 bytes to spare, so a file that had grown in place would show up as longer text.
    std::string heldText(oldText.size() + 16, '\0');
    heldText.resize(static_cast<size_t>(::pread(held, heldText.data(), heldText.size(), 0)));
    ::close(held);
    EXPECT_EQ(heldText, oldText);
    EXPECT_NE(ReadFile(File()).find("new"), std::string::npos);
    // Renaming uses up the temp file, so the settings file is the single entry left.
    EXPECT_EQ(FolderEntries(), std::vector<fs::path>{PlayerPrefs::FILE_NAME});
}

TEST_F(PlayerPrefsTest, HalfWrittenTempFileFromACrashIsIgnored) {
    PlayerPrefs::SetInt("level", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Plants a cut-off temp file with a different level. Reading 4 after the relaunch would mean
    // the temp file was used.
    WriteFile(Ink::AtomicFile::TempPath(File()), "{\"int\":{\"level\":4");

    Relaunch();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    PlayerPrefs::SetInt("level", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    Relaunch();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
    // The next save has to cope with the leftover and must not leave it behind.
    EXPECT_EQ(FolderEntries(), std::vector<fs::path>{PlayerPrefs::FILE_NAME});
}

TEST_F(PlayerPrefsTest, FileThatIsNoJsonObjectIsMovedAsideAndTheStoreStartsEmpty) {
    const struct {
        const char* name;
        // A string and not a char pointer, because the binary row contains a zero byte and needs
        // its length given.
        std::string content;
    } cases[] = {
        {"not JSON", "{\"int\":{\"a\":1"},
        {"empty file", ""},
        {"binary", std::string("\x1f\x8b\x00\xff", 4)},
        {"not an object", "[1,2,3]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears out the file that the previous row set aside, so each row finds exactly one
        // entry.
        fs::remove_all(m_folder.Path());
        fs::create_directories(m_folder.Path());
        WriteFile(File(), c.content);
        LogCapture log;

        EXPECT_FALSE(PlayerPrefs::Load(File()));

        // The first row does contain an "a", but nothing is taken from a file that does not parse.
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        auto entries = FolderEntries();
        ASSERT_EQ(entries.size(), 1u);
        const fs::path aside = m_folder.Path() / entries[0];
        EXPECT_EQ(entries[0].string().rfind("prefs.json.corrupt-", 0), 0u) << entries[0];
        // The one warning has to name both the original path and the new one, so that a user can
        // find the old file.
        EXPECT_NE(log.Lines()[0].text.find(File().string()), std::string::npos);
        EXPECT_NE(log.Lines()[0].text.find(aside.string()), std::string::npos);
        // The file is moved, not rewritten: its bytes stay as they were.
        EXPECT_EQ(ReadFile(aside), c.content);

        // The store remains usable after the bad load, and the path is free for a new file.
        PlayerPrefs::SetInt("b", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        Relaunch();
        EXPECT_EQ(PlayerPrefs::GetInt("b"), 1);
    }
}

TEST_F(PlayerPrefsTest, BadEntriesAreKeptAsideAndEveryGoodEntryLoadsAndSurvivesTheNextWrite) {
    using Json = nlohmann::json;
    const struct {
        const char* name;
        std::string content;
        // Names the section the bad entry came from, which is also where it must be found under
        // "unreadable".
        const char* section;
        // What must be kept word for word. For a section that is no object at all, this is the
        // whole section.
        Json kept;
    } cases[] = {
        {"int given as text", R"({"int":{"a":"one","good":1}})", "int", {{"a", "one"}}},
        {"int above 2^31", R"({"int":{"a":4294967296,"good":1}})", "int", {{"a", 4294967296}}},
        {"float of the wrong type", R"({"float":{"a":true},"int":{"good":1}})", "float", {{"a", true}}},
        {"string of the wrong type", R"({"string":{"a":1},"int":{"good":1}})", "string", {{"a", 1}}},
        {"section not an object", R"({"float":[1],"int":{"good":1}})", "float", Json::array({1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(File(), c.content);
        LogCapture log;

        // False reports that something was skipped; the checks below show that the good entries
        // are loaded all the same.
        EXPECT_FALSE(PlayerPrefs::Load(File()));

        EXPECT_EQ(log.Count(LogLevel::Warning, "could not read"), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_EQ(FolderEntries(), std::vector<fs::path>{PlayerPrefs::FILE_NAME}) << "nothing is moved aside";

        // A change is needed here, as an unchanged store would not be written and the bad entries
        // would never pass through a save.
        PlayerPrefs::SetInt("b", 2);
        ASSERT_TRUE(PlayerPrefs::Save());
        Relaunch();
        EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
        const Json written = Json::parse(ReadFile(File()));
        EXPECT_EQ(written["unreadable"][c.section], c.kept) << written.dump();
        // Each row writes its own file, so nothing from this one may remain.
        fs::remove(File());
    }
}

TEST_F(PlayerPrefsTest, UnknownTopLevelMembersAndThePermissionsSurviveARewrite) {
    // The store has no use for "cloud" or "note", but dropping them on a rewrite would lose data
    // that belongs to someone else.
    WriteFile(File(), R"({"version":1,"int":{"a":1},"cloud":{"token_hint":[1,"x"]},"note":"kept"})");
    ::chmod(File().c_str(), 0640);
    Relaunch();
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());

    const auto written = nlohmann::json::parse(ReadFile(File()));
    EXPECT_EQ(written["cloud"], nlohmann::json::parse(R"({"token_hint":[1,"x"]})"));
    EXPECT_EQ(written["note"], "kept");
    EXPECT_EQ(written["int"]["a"], 1);
    struct stat info {};
    ASSERT_EQ(::stat(File().c_str(), &info), 0);
    // The file was replaced by a new one, so its mode must have been carried over. The mask strips
    // the file type and leaves the permission bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(PlayerPrefsTest, FloatsBeyondTheRangeSaturateAndTheLargestFloatRoundTrips) {
    // The largest float is about 3.4e38, so all three values are beyond it while still fitting a
    // double.
    WriteFile(File(), R"({"float":{"big":1e39,"small":-1e300,"huge":1.7e308}})");
    LogCapture log;
    Relaunch();
    const float largest = std::numeric_limits<float>::max();
    EXPECT_EQ(PlayerPrefs::GetFloat("big"), largest);
    EXPECT_EQ(PlayerPrefs::GetFloat("small"), -largest);
    EXPECT_EQ(PlayerPrefs::GetFloat("huge"), largest);
    // One warning for each of the three values.
    EXPECT_EQ(log.Count(LogLevel::Warning, "beyond the float range"), 3);

    PlayerPrefs::SetFloat("max", largest);
    PlayerPrefs::SetFloat("denormal", std::numeric_limits<float>::denorm_min());
    ASSERT_TRUE(PlayerPrefs::Save());
    // Two rounds of load and save, since a value that shifts a little on each trip might pass the
    // first. Writing a different "touch" in each round makes sure the file is really rewritten.
    for (int i = 0; i < 2; ++i) {
        Relaunch();
        PlayerPrefs::SetInt("touch", i);
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    EXPECT_EQ(PlayerPrefs::GetFloat("big"), largest);
    EXPECT_EQ(PlayerPrefs::GetFloat("max"), largest);
    EXPECT_EQ(PlayerPrefs::GetFloat("denormal"), std::numeric_limits<float>::denorm_min());
}

// What cannot be opened, or is no regular file, is not ours to replace: nothing moves, nothing is written.
TEST_F(PlayerPrefsTest, FileThatCannotBeReadIsLeftAloneAndTheStoreRunsWithoutSaving) {
    const struct {
        const char* name;
        // Puts the obstacle at the settings path itself; the caller has cleared that path first.
        std::function<void(const fs::path&)> make;
        bool needsNonRoot;
    } cases[] = {
        {"folder", [](const fs::path& f) { fs::create_directories(f / "sub"); }, false},
        {"FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, false},
        {"link loop", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, false},
        {"no read permission", [](const fs::path& f) {
             WriteFile(f, R"({"int":{"a":1}})");
             ::chmod(f.c_str(), 0);
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) continue;  // root reads whatever the mode says
        PlayerPrefs::Reset();
        fs::remove_all(File());
        c.make(File());
        // Looks at the entry itself without following links, so the link loop can be examined and
        // would not pass as a regular file.
        const auto before = fs::symlink_status(File()).type();
        LogCapture log;

        EXPECT_FALSE(PlayerPrefs::Load(File()));

        EXPECT_EQ(log.Count(LogLevel::Warning, "running without saving"), 1);
        EXPECT_TRUE(PlayerPrefs::SavingDisabled());
        PlayerPrefs::SetInt("b", 1);
        // Returns true although nothing is written: once saving is disabled, a save is not treated
        // as a failure.
        EXPECT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(fs::symlink_status(File()).type(), before) << "the file was replaced";
        EXPECT_EQ(FolderEntries(), std::vector<fs::path>{PlayerPrefs::FILE_NAME}) << "something was moved or written";
        ::chmod(File().c_str(), 0644);
        fs::remove_all(File());
    }
}

TEST_F(PlayerPrefsTest, PlantedLinkAtTheTempNameIsNeverWrittenThrough) {
    const fs::path victim = m_folder.Path() / "victim";
    WriteFile(victim, "untouched");
    // Writing through this link would overwrite the victim, and the rename would then leave a link
    // in place of the settings.
    fs::create_symlink(victim, Ink::AtomicFile::TempPath(File()));
    PlayerPrefs::SetString("k", "v");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(ReadFile(victim), "untouched");
    // Checked without following links, so a link to a regular file would fail.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
    Relaunch();
    EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
}

TEST_F(PlayerPrefsTest, SecondInstanceOnTheFolderSaysSoOnceAndDoesNotSave) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string saved = ReadFile(File());
    // Lets go of the folder's lock, without which the Acquire below could not succeed.
    PlayerPrefs::Reset();

    Ink::FolderLock first;
    std::string error;
    // This lock stands for the other instance. Both holders live in one process, so the lock has
    // to exclude a second holder there too.
    ASSERT_EQ(first.Acquire(m_folder.Path(), error), Ink::FolderLock::Result::Locked);
    LogCapture log;
    PlayerPrefs::Load(File());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << "the second instance still reads the settings";
    PlayerPrefs::SetInt("a", 2);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::SavingDisabled());
    // Covers the load and the save together: the message is given once and not repeated.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("Another instance"), std::string::npos);
    EXPECT_EQ(ReadFile(File()), saved);

    // Once the first instance is gone, the folder is free again.
    first.Release();
    // Saving is decided anew at each load, so the store must take the lock this time and lift the
    // earlier ban.
    Relaunch();
    PlayerPrefs::SetInt("a", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::SavingDisabled());
    Relaunch();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
}

TEST_F(PlayerPrefsTest, SecondCorruptFileInTheSameSecondGetsItsOwnAsideName) {
    LogCapture log;
    WriteFile(File(), "x");
    PlayerPrefs::Load(File());
    WriteFile(File(), "y");
    PlayerPrefs::Load(File());
    // The second load follows right after the first. A name made from the time alone would be the
    // same for both, and the second file would replace the first.
    EXPECT_EQ(FolderEntries().size(), 2u);
}

TEST_F(PlayerPrefsTest, OnlyTheNewestFewCorruptFilesAreKept) {
    LogCapture log;
    for (int i = 0; i < 8; ++i) {
        WriteFile(File(), "bad " + std::to_string(i));
        PlayerPrefs::Load(File());
    }
    const auto entries = FolderEntries();
    // Eight damaged files arrive and five stay: "bad 0" to "bad 2" are removed, the oldest first.
    ASSERT_EQ(entries.size(), 5u);
    std::vector<std::string> contents;
    for (const auto& e : entries) contents.push_back(ReadFile(m_folder.Path() / e));
    // Sorted by content, so the check does not depend on how the names order files from the same
    // second.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"bad 3", "bad 4", "bad 5", "bad 6", "bad 7"}));
}

// A file size limit makes the kernel fail the write as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Going over the limit raises SIGXFSZ, which ends the process by default. Once it is
        // ignored, the write returns an error that the code can handle.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Lowers the soft limit alone; the hard limit stays, so the old value can be restored
        // without special rights.
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Lifts the limit before the signal handler returns, so no write can meet the limit while the
    // signal would end the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

TEST_F(PlayerPrefsTest, FailedWriteKeepsThePreviousFileAndReportsFalse) {
    PlayerPrefs::SetString("k", "small");
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string previous = ReadFile(File());

    // 64 KiB of text against a limit of 4096 bytes, so the write must fail partway.
    PlayerPrefs::SetString("k", std::string(64 * 1024, 'x'));
    {
        // The limit applies to the whole process, so the block keeps it as short as possible and
        // ends it before the files are examined.
        FileSizeLimit limit(4096);
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(log.Count(LogLevel::Error, "previous file is kept"), 1);
    }
    EXPECT_EQ(ReadFile(File()), previous);
    // The partly written temp file must have been removed as well.
    EXPECT_EQ(FolderEntries(), std::vector<fs::path>{PlayerPrefs::FILE_NAME});

    // The change is still pending and reaches the disk once there is room.
    EXPECT_TRUE(PlayerPrefs::Save());
    Relaunch();
    // The full length came back, so the failed save did not mark the change as written.
    EXPECT_EQ(PlayerPrefs::GetString("k").size(), 64u * 1024u);
}

// Works without the fixture, since its SetUp would load an explicit path and hide the default one.
TEST(PlayerPrefsDefaultFile, LivesInTheDataFolderWhichIsCreatedOnSave) {
    TempFolder root;
    Ink::DataFolder::SetPath(root.Path() / "nested" / "data");
    // Forgets any path loaded earlier, so the file path is taken from the data folder again.
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::FilePath(), root.Path() / "nested" / "data" / PlayerPrefs::FILE_NAME);
    // Set without a Load before it; the save that follows has to create both missing folders.
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::is_regular_file(root.Path() / "nested" / "data" / PlayerPrefs::FILE_NAME));
    // Removes the override before the reset, so later users of the store get the usual folder and
    // not one inside a deleted temp folder.
    Ink::DataFolder::SetPath({});
    PlayerPrefs::Reset();
}

}  // namespace
