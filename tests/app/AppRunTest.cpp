/*
 * Runs the built executable through the shell and checks what a user or script sees of it: exit
 * code, standard output, standard error and what lands in the data folder. Each test gets its own
 * temporary data folder from the fixture, while the runs inside one test share it. Expected texts
 * are matched as fragments of the output, so a change of wording in the program has to be made
 * here too.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AppShell.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using InkTest::AppRun;
using InkTest::RunApp;

class AppRunTest : public ::testing::Test {
protected:
    // The single quotes keep a path with spaces as one shell word.
    std::string With(const std::string& args) const { return args + " --data-dir '" + m_data.Path().string() + "'"; }
    // Tells whether a run has written the preferences file into the test's folder.
    bool Stored() const { return std::filesystem::exists(m_data.Path() / Ink::PlayerPrefs::FILE_NAME); }
    InkTest::TempFolder m_data;
};

TEST_F(AppRunTest, StandardOutputCarriesOnlyWhatWasAskedFor) {
    const AppRun autoplay = RunApp(With("--autoplay --headless --fights 1 --report - --log-level debug"));
    ASSERT_EQ(autoplay.code, 0) << autoplay.err.substr(0, 2000);
    // With exceptions turned off, parse returns a discarded value for bad input, so stray text on
    // standard output fails the check instead of throwing.
    EXPECT_FALSE(nlohmann::json::parse(autoplay.out, nullptr, false).is_discarded()) << autoplay.out.substr(0, 300);
    EXPECT_NE(autoplay.err.find("[debug] "), std::string::npos) << "the per-event lines are still there at debug";

    const AppRun headless = RunApp(With("--headless --frames 3"));
    EXPECT_EQ(headless.code, 0);
    EXPECT_EQ(headless.out, "");
    EXPECT_EQ(headless.err.find("[info]"), std::string::npos) << "headless runs log warnings and worse by default";

    const AppRun version = RunApp("--version");
    EXPECT_EQ(version.code, 0);
    // rfind from position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(version.out.rfind("inkconvoy ", 0), 0u);

    const AppRun taps = RunApp(With("--list-taps"));
    EXPECT_EQ(taps.code, 0) << taps.err;
    EXPECT_NE(taps.out.find("SettingsButton\n"), std::string::npos) << taps.out;
}

// A headless frame needs no window, sound card, controller, network or collation: the libraries
// for them are opened on first use, so such a run loads none of them (the dynamic loader lists
// what it loads when LD_DEBUG=libs).
TEST_F(AppRunTest, AHeadlessRunLoadsNoWindowNetworkOrCollationLibrary) {
    // The child process inherits the variable, so it has to be set before the run; it is removed
    // straight after, so that later runs are not traced.
    setenv("LD_DEBUG", "libs", 1);
    const AppRun run = RunApp(With("--headless --frames 2"));
    unsetenv("LD_DEBUG");
    ASSERT_EQ(run.code, 0) << run.err.substr(0, 2000);
    // If not even the C library is listed, the absence of the others would prove nothing, so the
    // test is skipped rather than passed.
    if (run.err.find("libc.so") == std::string::npos) GTEST_SKIP() << "this loader does not list its libraries";
    for (const char* library : {"libSDL2", "libcurl", "libicu"}) {
        SCOPED_TRACE(library);
        EXPECT_EQ(run.err.find(library), std::string::npos);
    }
}

TEST_F(AppRunTest, AWindowWithoutASoundCardPrintsNoAudioLibraryErrors) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    const AppRun run = RunApp(With("--frames 3"));
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[info] "), std::string::npos) << "the window logs warnings and worse by default";
    EXPECT_EQ(run.err.find("Physics state hash"), std::string::npos) << run.err;
    // The counterpart to the check above: it shows that the text really is logged at debug, so its
    // absence by default means something.
    EXPECT_NE(RunApp(With("--frames 3 --log-level debug")).err.find("Physics state hash"), std::string::npos)
        << "the hash is there at debug";
}

TEST_F(AppRunTest, RefusalsThatNeedTheContentExitWith2AndStoreNothing) {
    struct Case { const char* args; const char* message; };
    const Case cases[] = {
        {"--headless --level 0 --stage 3", "--stage 3 is out of range: level 0 has stages 0 to 2"},
        {"--headless --level 5 --stage 3", "level 5 has stages 0 to 2"},
        {"--headless --stage 4", "level 0 has stages 0 to 2"},
        {"--headless --scene Nowhere", "the scenes are: BattleTest1"},
        {"--headless --fights 2", "--fights only applies with --autoplay"},
    };
    // The cases share one data folder, so a file stored by one refusal would also fail the cases
    // after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const AppRun run = RunApp(With(c.args));
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(Stored());
    }
    // Stands after the loop so that nothing this accepted run stores can disturb the checks that
    // the folder is untouched.
    EXPECT_EQ(RunApp(With("--headless --level 5 --stage 2 --frames 2")).code, 0) << "levels past the list loop";
}

TEST_F(AppRunTest, AnUnwritableDataFolderIsToldOnceAndTheGameGoesOn) {
    // A plain file sits where the path needs a folder, so the data folder cannot be created,
    // whatever rights the user running the tests has.
    InkTest::WriteFile(m_data.Path() / "file", "in the way");
    const AppRun run = RunApp("--headless --frames 3 --data-dir '" + (m_data.Path() / "file" / "data").string() + "'");
    EXPECT_EQ(run.code, 0) << run.err;
    // First and last position are equal unless the tag occurs twice; the next check demands the
    // message itself.
    EXPECT_EQ(run.err.find("[error]"), run.err.rfind("[error]")) << run.err;
    EXPECT_NE(run.err.find("goes on without saving"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("previous file"), std::string::npos) << run.err;
}

}  // namespace
