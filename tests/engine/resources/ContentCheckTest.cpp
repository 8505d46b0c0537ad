// The content check and the game on content folders: exit codes and what is listed.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/ShellRun.h"
#include "engine/prefs/TempFolder.h"

namespace {

// Runs the built application through the shell and returns its exit code and output. The path is
// quoted so that spaces in it survive; the arguments are passed as written, so callers quote their
// own.
InkTest::ShellRun App(const std::string& args) { return InkTest::Shell(std::string("'") + INK_APP_PATH + "' " + args); }

class ContentCheckTest : public ::testing::Test {
protected:
    // Takes a content path without its extension, as error messages name it, and creates the
    // folders in between.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path file = m_folder.Path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        InkTest::WriteFile(file, text);
    }
    // Starts with a space so that it can be appended straight to other arguments.
    std::string Assets() const { return " --assets '" + m_folder.Path().string() + "'"; }
    InkTest::TempFolder m_folder;
};

TEST_F(ContentCheckTest, ShippedContentIsClean) {
    InkTest::ShellRun run = App("check");
    EXPECT_EQ(run.code, 0);
    // The first newline is also the last character, so the output is exactly one line.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one summary line: " << run.out;
    EXPECT_NE(run.out.find(": no errors"), std::string::npos) << run.out;
}

TEST_F(ContentCheckTest, ListsEveryErrorOfEveryKindOfFileAndFails) {
    Write("Scenes/Main", R"({"objects":[{"active":"yes"}]})");
    Write("Scenes/Broken", "{\"objects\": [\n  {,}\n]}");
    Write("Prefabs/Loop", R"({"name": "Loop", "children": [{"prefab": "Prefabs/Loop"}]})");
    // One below the smallest 32-bit integer, -2147483648.
    Write("Configs/Tuning", R"({"type": "ConfigParams", "playerHit": -2147483649})");
    InkTest::ShellRun run = App("check" + Assets());
    // The four files each hold one fault of a different kind, and the total of 4 shows that one
    // bad file does not stop the check of the others.
    EXPECT_EQ(run.code, 1);
    for (const char* listed : {"Scenes/Main: object 'GameObject' > \"active\": expected true or false, got string",
                               "Broken.json: parse error at line 2, column 4", "template cycle Prefabs/Loop -> Prefabs/Loop",
                               "Configs/Tuning: field 'playerHit': expected a whole number", "4 errors"})
        EXPECT_NE(run.out.find(listed), std::string::npos) << listed << " in:\n" << run.out;
}

TEST_F(ContentCheckTest, TheGameRefusesAMainSceneWithoutObjects) {
    struct Case { const char* main; int code; };
    // An empty object list is a valid scene and the game exits with 0. A missing list, a document
    // that is not an object and a syntax error each exit with 1.
    for (const Case& c : {Case{R"({"objects": []})", 0}, Case{R"({"name": "Main"})", 1}, Case{"[1, 2]", 1}, Case{"{", 1}}) {
        SCOPED_TRACE(c.main);
        Write("Scenes/Main", c.main);
        EXPECT_EQ(App("--headless --frames 1 --data-dir '" + (m_folder.Path() / "data").string() + "'" + Assets()).code, c.code);
    }
}

}  // namespace
