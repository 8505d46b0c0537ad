// The save commands on the whole data folder, and beside a running instance.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/ShellRun.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using InkTest::Shell;
using InkTest::ShellRun;

// Runs the real program through the shell, each test on a temporary data folder of its own.
class SaveFolderTest : public ::testing::Test {
protected:
    // The paths are quoted so that spaces survive the shell; args is not, so it can hold several
    // words such as "save reset --yes".
    std::string App(const std::string& args) const {
        return std::string("'") + INK_APP_PATH + "' " + args + " --data-dir '" + Data().string() + "'";
    }
    fs::path Data() const { return m_folder.Path(); }
    void Touch(const fs::path& relative) {
        fs::create_directories((Data() / relative).parent_path());
        InkTest::WriteFile(Data() / relative, "x");
    }
    InkTest::TempFolder m_folder;
};

TEST_F(SaveFolderTest, ResetListsAndRemovesEveryFileTheGameKeepsAndOnlyThose) {
    // A short run first, so that the folder holds what the program itself writes.
    ASSERT_EQ(Shell(App("--headless --frames 2")).code, 0);
    const char* game[] = {"prefs.json", "prefs.json.corrupt-20260101-000000", "analytics.jsonl",
                          "Resources/GhostData/Track_l1_g0.bytes", "TamTools/tmp/TamselUnitTestResults_EDIT_MODE.json"};
    const char* others[] = {"notes.txt", "Resources/GhostData/mine.txt", "analytics.jsonl.old"};
    // Files the run has already written keep their content; only the missing ones are faked.
    for (const char* f : game) if (!fs::exists(Data() / f)) Touch(f);
    for (const char* f : others) Touch(f);

    // Answering "n" still exits with 0: declining is no error, but it must leave each file in
    // place.
    ShellRun asked = Shell("echo n | " + App("save reset"));
    EXPECT_EQ(asked.code, 0);
    // The indent and the line end are part of the match; without the line end, "prefs.json" would
    // also be found inside the name of the corrupt copy.
    for (const char* f : game) EXPECT_NE(asked.out.find(std::string("  ") + f + "\n"), std::string::npos) << f << " in " << asked.out;
    for (const char* f : others) EXPECT_EQ(asked.out.find(f), std::string::npos) << f << " in " << asked.out;
    for (const char* f : game) EXPECT_TRUE(fs::exists(Data() / f)) << f;

    ShellRun reset = Shell(App("save reset --yes"));
    EXPECT_EQ(reset.code, 0);
    for (const char* f : game) {
        EXPECT_FALSE(fs::exists(Data() / f)) << f;
        EXPECT_NE(reset.out.find("Deleted " + (Data() / f).string()), std::string::npos) << f << " in " << reset.out;
    }
    for (const char* f : others) EXPECT_TRUE(fs::exists(Data() / f)) << f;
    EXPECT_FALSE(fs::exists(Data() / "TamTools")) << "the emptied folder the game made goes too";
}

TEST_F(SaveFolderTest, SaveCommandsRefuseTheFolderOfARunningInstance) {
    ASSERT_EQ(Shell(App("--headless --frames 2")).code, 0);
    const std::string before = InkTest::ReadFile(Data() / Ink::PlayerPrefs::FILE_NAME);
    // The test process holds the lock itself, in place of a second running program.
    Ink::FolderLock running;
    std::string error;
    ASSERT_EQ(running.Acquire(Data(), error), Ink::FolderLock::Result::Locked) << error;

    for (const char* command : {"save reset --yes", "save away 7200"}) {
        SCOPED_TRACE(command);
        // Standard error is merged into the output, so the refusal is found whichever stream it is
        // written to.
        ShellRun run = Shell("(" + App(command) + " 2>&1)");
        EXPECT_EQ(run.code, 1) << run.out;
        EXPECT_NE(run.out.find("another instance is using the data folder"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("Away stamp set"), std::string::npos) << run.out;
        EXPECT_EQ(InkTest::ReadFile(Data() / Ink::PlayerPrefs::FILE_NAME), before);
    }
    // The same command succeeds once the lock is gone and changes the file, which shows that the
    // lock alone caused the refusal.
    running.Release();
    EXPECT_EQ(Shell(App("save away 7200")).code, 0);
    EXPECT_NE(InkTest::ReadFile(Data() / Ink::PlayerPrefs::FILE_NAME), before);
}

}  // namespace
