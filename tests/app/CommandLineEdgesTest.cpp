/*
 * Checks the edges of the command line on the built executable: a missing display, names that do
 * not exist, and the scene list in the help text. Exit codes carry the distinction: 2 for a usage
 * error, 1 for a missing display, 0 for success. Changes to the environment reach the program
 * because the child process inherits them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "AppShell.h"

namespace {

using InkTest::AppRun;
using InkTest::RunApp;

// Unsets a variable for one scope and puts it back after.
class Unset {
public:
    explicit Unset(const char* name) : m_name(name) {
        // The value is copied before unsetenv, which may invalidate the pointer getenv returned.
        if (const char* v = std::getenv(name)) m_value = v;
        unsetenv(name);
    }
    ~Unset() {
        // A variable that was not set to begin with stays unset.
        if (m_value) setenv(m_name, m_value->c_str(), 1);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* m_name;
    std::optional<std::string> m_value;
};

class CommandLineEdges : public ::testing::Test {
protected:
    std::string With(const std::string& args) const { return args + " --data-dir '" + m_data.Path().string() + "'"; }
    InkTest::TempFolder m_data;
};

TEST_F(CommandLineEdges, WithoutADisplayAWindowedRunSaysHowToRunHeadlessAndUsageIsCheckedFirst) {
    // Both variables go, since either could lead the program to a display. They stay unset to the
    // end of the test, so the headless run at the bottom has none either.
    Unset display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    const AppRun window = RunApp(With("--frames 3"));
    EXPECT_EQ(window.code, 1);
    EXPECT_EQ(window.out, "");
    EXPECT_NE(window.err.find("no display"), std::string::npos) << window.err;
    EXPECT_NE(window.err.find("--headless"), std::string::npos) << window.err;
    // The first line break is also the last character, so the message is exactly one line.
    EXPECT_EQ(window.err.find('\n'), window.err.size() - 1) << "one line: " << window.err;

    // Usage errors come before the display is looked at: they are what the user sees.
    struct Case { const char* args; const char* message; };
    for (const Case& c : {Case{"--stage 99", "--stage 99 is out of range"}, Case{"--scene Nope", "there is no scene 'Nope'"}}) {
        SCOPED_TRACE(c.args);
        const AppRun run = RunApp(With(c.args));
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("no display"), std::string::npos) << run.err;
    }
    EXPECT_EQ(RunApp(With("--headless --frames 2")).code, 0) << "headless needs no display";
}

TEST_F(CommandLineEdges, ATapOrHoldOnANameThatNeverExistedExitsWith2NamingItAndTheTappableNames) {
    // The third case puts a valid tap before the wrong one, so a good name must not hide a bad
    // one.
    for (const char* args : {"--tap Nope@5", "--hold Nope@2-4", "--tap SettingsButton@50 --tap Nope@5"}) {
        SCOPED_TRACE(args);
        const AppRun run = RunApp(With(std::string("--headless --frames 60 ") + args));
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find("'Nope'"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("SettingsButton"), std::string::npos) << "the names that do exist: " << run.err;
    }
    // A real name, tapped while it is there, is fine.
    const AppRun good = RunApp(With("--headless --frames 60 --tap SettingsButton@50"));
    EXPECT_EQ(good.code, 0) << good.err;
}

TEST_F(CommandLineEdges, HelpListsEverySceneOfTheContentFolderOnItsOwnLine) {
    // A copy of the content with one more scene: the list comes from the files, not from a table.
    namespace fs = std::filesystem;
    const fs::path assets = m_data.Path() / "assets";
    // Works on a copy, so the added scene never touches the real content folder.
    fs::copy(INK_ASSET_DIR, assets, fs::copy_options::recursive);
    fs::copy_file(assets / "Scenes" / "Demo.json", assets / "Scenes" / "MyNewScene.json");
    const AppRun help = RunApp("--help --assets '" + assets.string() + "'");
    ASSERT_EQ(help.code, 0) << help.err;
    int listed = 0;
    for (const auto& file : fs::directory_iterator(assets / "Scenes")) {
        const std::string name = file.path().stem().string();
        SCOPED_TRACE(name);
        // The line break and indent before the name and the space after it stop a name from
        // matching inside a longer one, such as BattleTest1 in BattleTest10.
        const size_t at = help.out.find("\n  " + name + " ");
        ASSERT_NE(at, std::string::npos) << help.out;
        const size_t end = help.out.find('\n', at + 1);
        // The distance counts the line break, two spaces, the name and one space, so at least 9
        // more characters must follow. For "Demo" it has to be 17 or more.
        EXPECT_GT(end - at, name.size() + 12) << "a line that says what the scene shows";
        ++listed;
    }
    // Keeps the loop from passing on a nearly empty folder.
    EXPECT_GE(listed, 10);
    EXPECT_NE(help.out.find("BattleTest2  "), std::string::npos);
    EXPECT_NE(help.out.find("level 1, stage 0"), std::string::npos) << "a stage says where it starts";
}

}  // namespace
