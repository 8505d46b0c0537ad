/*
 * Takes the shell blocks out of the stage guide, joins them into one script and runs it in a
 * temporary folder laid out like the repository. The test then looks at what the commands printed
 * and at the files they left behind, so the guide's text is itself the input: changing a command
 * there changes what runs here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "AppShell.h"

namespace {

namespace fs = std::filesystem;

// The shell commands of the guide: every ```sh block, in order. The one that plays in a window
// with --watch runs until the window is closed; here it stops after a few seconds of frames.
std::string TutorialScript(const std::string& markdown, bool display) {
    std::istringstream in(markdown);
    // With these settings the first command that fails, even inside a pipe, ends the script with a
    // nonzero status, so the exit code speaks for all the steps.
    std::string line, script = "set -euo pipefail\n";
    bool inBlock = false;
    int blocks = 0;
    while (std::getline(in, line)) {
        // The fence must be exactly this line. Blocks in other languages, or with trailing spaces
        // after "sh", aren't collected.
        if (!inBlock && line == "```sh") {
            inBlock = true;
            ++blocks;
            continue;
        }
        if (inBlock && line == "```") {
            inBlock = false;
            continue;
        }
        if (!inBlock) continue;
        // For example, "build/inkconvoy --watch" becomes "build/inkconvoy --watch --frames 90",
        // with " --headless" added when there's no display. The text goes at the end of the line,
        // so the command has to stand on one line with nothing after it.
        if (line.rfind("build/inkconvoy ", 0) == 0 && line.find(" --watch") != std::string::npos)
            line += std::string(" --frames 90") + (display ? "" : " --headless");
        script += line + "\n";
    }
    // The header line alone would make a script that succeeds by doing nothing, so a guide without
    // blocks gives an empty string instead.
    return blocks > 0 ? script : std::string();
}

TEST(Tutorial, TheCommandsOfTheStageGuideWorkAsWrittenOnACopyOfTheContent) {
    const std::string script = TutorialScript(InkTest::ReadFile(INK_TUTORIAL_PATH), std::getenv("DISPLAY") != nullptr);
    ASSERT_FALSE(script.empty()) << "no ```sh blocks in " << INK_TUTORIAL_PATH;

    // The repository as the guide expects it: the content, the program under build/, the tests.
    InkTest::TempFolder work;
    fs::copy(INK_ASSET_DIR, work.Path() / "assets", fs::copy_options::recursive);
    fs::create_directories(work.Path() / "build");
    // The program and the tests are linked, but the content is a real copy because the guide's
    // commands add to it.
    fs::create_symlink(INK_APP_PATH, work.Path() / "build" / "inkconvoy");
    fs::create_directory_symlink(INK_TESTS_DIR, work.Path() / "tests");
    InkTest::WriteFile(work.Path() / "tutorial.sh", script);
    const std::string out = (work.Path() / "out").string(), err = (work.Path() / "err").string();
    // The script starts in the folder its relative paths expect, and XDG_DATA_HOME keeps the data
    // of these runs in the same temporary folder.
    const std::string command = "cd '" + work.Path().string() + "' && XDG_DATA_HOME='" + (work.Path() / "data").string() +
                                "' bash tutorial.sh >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    const std::string printed = InkTest::ReadFile(out), logged = InkTest::ReadFile(err);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << script << "\n--- out:\n"
                                                                << printed.substr(0, 3000) << "\n--- err:\n"
                                                                << logged.substr(0, 3000);

    EXPECT_NE(printed.find("content check:"), std::string::npos);
    EXPECT_NE(printed.find(": no errors"), std::string::npos) << printed.substr(0, 3000);
    EXPECT_TRUE(fs::exists(work.Path() / "assets/Scenes/MyStage.json"));
    EXPECT_NE(InkTest::ReadFile(work.Path() / "assets/Configs/Levels.json").find("\"MyStage\""), std::string::npos);
    // The autoplay's report ends the output.
    const size_t report = printed.rfind("\n{\n");
    // The last line holding nothing but "{" is taken as the start of the report; nested objects
    // are indented or follow a key, so they don't match.
    ASSERT_NE(report, std::string::npos) << printed.substr(0, 3000);
    // Parsing starts behind the line break and runs to the end of the output, so anything printed
    // after the report makes it invalid. With exceptions off, that gives a discarded value the
    // next line can report.
    const nlohmann::json parsed = nlohmann::json::parse(printed.substr(report + 1), nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << printed.substr(report, 500);
    EXPECT_EQ(parsed["fights"], 3);
    // Each fight ends in exactly one of the three ways, so the sum must equal the number of
    // fights.
    EXPECT_EQ(parsed["player_wins"].get<int>() + parsed["enemy_wins"].get<int>() + parsed["timeouts"].get<int>(), 3);
}

}  // namespace
