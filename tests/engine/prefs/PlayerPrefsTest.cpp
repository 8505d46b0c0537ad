#include "engine/base/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

using Ink::LogCapture;
using Ink::LogLevel;
using Ink::PlayerPrefs;
using InkTest::ReadFile;
using InkTest::TempFolder;
using InkTest::WriteFile;
namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Load(File()); }
    void TearDown() override { PlayerPrefs::Reset(); }
    fs::path File() const { return m_folder.Path() / PlayerPrefs::FILE_NAME; }
    void Relaunch() {
        PlayerPrefs::Reset();
        PlayerPrefs::Load(File());
    }
    std::vector<fs::path> FolderEntries() const {
        std::vector<fs::path> names;
        for (const auto& e : fs::directory_iterator(m_folder.Path())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    TempFolder m_folder;
};

TEST_F(PlayerPrefsTest, ValuesOfEveryKindSurviveARelaunch) {
    const float inf = std::numeric_limits<float>::infinity();
    PlayerPrefs::SetInt("int", -2147483647 - 1);
    PlayerPrefs::SetFloat("float", 0.1f);
    PlayerPrefs::SetFloat("inf", -inf);
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::SetString("text", "quote \" backslash \\ tab \t nul-free \x01 \xc3\xa9 \xf0\x9f\x98\x80");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetInt("replaced", 1);
    PlayerPrefs::SetString("replaced", "now text");
    ASSERT_TRUE(PlayerPrefs::Save());
    Relaunch();

    EXPECT_EQ(PlayerPrefs::GetInt("int"), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("float"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -inf);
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

    fs::remove(File());
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(File())) << "an unchanged store must not write";
}

TEST_F(PlayerPrefsTest, SaveReplacesTheFileByRenameAndLeavesNoTempFile) {
    PlayerPrefs::SetString("k", "old");
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string oldText = ReadFile(File());
    // A reader holding the old file keeps seeing a complete old version: the new one is a new inode.
    int held = ::open(File().c_str(), O_RDONLY);
    ASSERT_GE(held, 0);

    PlayerPrefs::SetString("k", "new");
    ASSERT_TRUE(PlayerPrefs::Save());

    std::string heldText(oldText.size() + 16, '\0');
    heldText.resize(static_cast<size_t>(::pread(held, heldText.data(), heldText.size(), 0)));
    ::close(held);
    EXPECT_EQ(heldText, oldText);
    EXPECT_NE(ReadFile(File()).find("new"), std::string::npos);
    EXPECT_EQ(FolderEntries(), std::vector<fs::path>{PlayerPrefs::FILE_NAME});
}

TEST_F(PlayerPrefsTest, HalfWrittenTempFileFromACrashIsIgnored) {
    PlayerPrefs::SetInt("level", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    WriteFile(Ink::AtomicFile::TempPath(File()), "{\"int\":{\"level\":4");

    Relaunch();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    PlayerPrefs::SetInt("level", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    Relaunch();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
    EXPECT_EQ(FolderEntries(), std::vector<fs::path>{PlayerPrefs::FILE_NAME});
}

TEST_F(PlayerPrefsTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"not JSON", "{\"int\":{\"a\":1"},
        {"empty file", ""},
        {"binary", std::string("\x1f\x8b\x00\xff", 4)},
        {"not an object", "[1,2,3]"},
        {"section not an object", "{\"int\":[1]}"},
        {"int of the wrong type", "{\"int\":{\"a\":\"one\"}}"},
        {"int out of range", "{\"int\":{\"a\":4294967296}}"},
        {"float of the wrong type", "{\"float\":{\"a\":true}}"},
        {"string of the wrong type", "{\"string\":{\"a\":1}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_folder.Path());
        fs::create_directories(m_folder.Path());
        WriteFile(File(), c.content);
        LogCapture log;

        EXPECT_FALSE(PlayerPrefs::Load(File()));

        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        auto entries = FolderEntries();
        ASSERT_EQ(entries.size(), 1u);
        const fs::path aside = m_folder.Path() / entries[0];
        EXPECT_EQ(entries[0].string().rfind("prefs.json.corrupt-", 0), 0u) << entries[0];
        EXPECT_NE(log.Lines()[0].text.find(File().string()), std::string::npos);
        EXPECT_NE(log.Lines()[0].text.find(aside.string()), std::string::npos);
        EXPECT_EQ(ReadFile(aside), c.content);

        PlayerPrefs::SetInt("b", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        Relaunch();
        EXPECT_EQ(PlayerPrefs::GetInt("b"), 1);
    }
}

TEST_F(PlayerPrefsTest, UnreadableFileIsMovedAside) {
    fs::create_directories(File() / "sub");
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Load(File()));
    EXPECT_EQ(log.Count(LogLevel::Warning, "unreadable"), 1);
    EXPECT_FALSE(fs::exists(File()));
    PlayerPrefs::SetInt("b", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, SecondCorruptFileInTheSameSecondGetsItsOwnAsideName) {
    LogCapture log;
    WriteFile(File(), "x");
    PlayerPrefs::Load(File());
    WriteFile(File(), "y");
    PlayerPrefs::Load(File());
    EXPECT_EQ(FolderEntries().size(), 2u);
}

// A file size limit makes the kernel fail the write as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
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

    PlayerPrefs::SetString("k", std::string(64 * 1024, 'x'));
    {
        FileSizeLimit limit(4096);
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(log.Count(LogLevel::Error, "previous file is kept"), 1);
    }
    EXPECT_EQ(ReadFile(File()), previous);
    EXPECT_EQ(FolderEntries(), std::vector<fs::path>{PlayerPrefs::FILE_NAME});

    // The change is still pending and reaches the disk once there is room.
    EXPECT_TRUE(PlayerPrefs::Save());
    Relaunch();
    EXPECT_EQ(PlayerPrefs::GetString("k").size(), 64u * 1024u);
}

TEST(PlayerPrefsDefaultFile, LivesInTheDataFolderWhichIsCreatedOnSave) {
    TempFolder root;
    Ink::DataFolder::SetPath(root.Path() / "nested" / "data");
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::FilePath(), root.Path() / "nested" / "data" / PlayerPrefs::FILE_NAME);
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::is_regular_file(root.Path() / "nested" / "data" / PlayerPrefs::FILE_NAME));
    Ink::DataFolder::SetPath({});
    PlayerPrefs::Reset();
}

}  // namespace
