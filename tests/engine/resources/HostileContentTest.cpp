// Content folders made to break the loaders: each must fail with a named error, never abort or hang.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/ShellRun.h"
#include "engine/prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Standard error joins the output; timeout: a loader that blocks on a FIFO fails the test, not hangs it.
InkTest::ShellRun App(const std::string& args) {
    // KILL cannot be caught or ignored, so even a stuck process ends after 60 seconds. The quotes
    // keep a path with spaces in one piece.
    return InkTest::Shell(std::string("(timeout -s KILL 60 '") + INK_APP_PATH + "' " + args + " 2>&1)");
}

// Each test damages its own copy of the real asset folder, so the shipped content stays untouched
// and the tests do not affect each other.
class HostileContentTest : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(INK_ASSET_DIR, Root(), fs::copy_options::recursive); }
    fs::path Root() const { return m_folder.Path() / "assets"; }
    void Write(const std::string& path, const std::string& text) {
        fs::path file = Root() / (path + ".json");
        fs::create_directories(file.parent_path());
        InkTest::WriteFile(file, text);
    }
    // Puts something else in the file's place.
    void Replace(const std::string& path, const std::string& kind) {
        const fs::path file = Root() / (path + ".json");
        // The name must be free first, since mkfifo and create_symlink fail on an existing one.
        // Removing a file that was never there, as for Scenes/Loop, is no error.
        fs::remove(file);
        // A FIFO without a writer blocks whoever opens it for reading, and /dev/zero never reaches
        // an end. The "loop" link holds just its own file name, which resolves in its own folder
        // and so leads back to itself.
        if (kind == "folder") fs::create_directory(file);
        else if (kind == "fifo") ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        else if (kind == "device") fs::create_symlink("/dev/zero", file);
        else if (kind == "loop") fs::create_symlink(file.filename(), file);
    }
    // Starts with a space so that it can be appended directly to a command.
    std::string Assets() const { return " --assets '" + Root().string() + "'"; }
    InkTest::TempFolder m_folder;
};

// The cases mix things that are not regular files with JSON whose numbers do not fit: 1e999 and
// -1e400 lie outside the range of a double, which ends near 1.8e308. The app has to name the file
// and the reason for both sorts.
TEST_F(HostileContentTest, ContentThatIsNoReadableDocumentIsANamedErrorInTheCheck) {
    struct Case { const char* path; const char* content; const char* listed; };
    const Case cases[] = {
        {"Scenes/Demo", "folder", "Demo.json: is a folder, not a file"},
        {"Scenes/Demo", "fifo", "Demo.json: is a FIFO, not a file"},
        {"Prefabs/Popups/OfflineEarningsPopUp", "device", "OfflineEarningsPopUp.json: is a character device, not a file"},
        {"Scenes/Loop", "loop", "Loop.json: Too many levels of symbolic links"},
        {"Scenes/Demo", R"({"objects": [{"name": "A", "transform": {"position": [1e999, 0, 0]}}]})",
         "Demo.json: number overflow parsing '1e999'"},
        {"Prefabs/Shop/Huge", R"({"name": "Huge", "components": [{"type": "Transform", "scale": [-1e400, 1, 1]}]})",
         "Huge.json: number overflow parsing '-1e400'"},
        {"Configs/ConfigParams", R"({"type": "ConfigParams", "playerHit": 1e999})",
         "ConfigParams.json: number overflow parsing '1e999'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " as " + c.content);
        // The backup sits beside the assets folder, not inside it, so the check does not read it
        // as content.
        const std::string saved = m_folder.Path() / "saved";
        fs::remove_all(saved);
        fs::copy(Root(), saved, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        const std::string content = c.content;
        // A leading brace marks a document to write; any other word is a kind for Replace.
        if (content.front() == '{') Write(c.path, content);
        else Replace(c.path, content);
        InkTest::ShellRun run = App("check" + Assets());
        // Exactly 1 is required: a crash or the kill after the timeout must not pass as a refusal.
        EXPECT_EQ(run.code, 1) << run.out;
        EXPECT_NE(run.out.find(c.listed), std::string::npos) << run.out;
        // The whole folder is swapped back, not one file, because some cases add a file that had
        // no original. The damaged tree has to go first, as a rename cannot replace a folder with
        // content.
        fs::remove_all(Root());
        fs::rename(saved, Root());
    }
}

TEST_F(HostileContentTest, ContentTheGameCannotPlayFailsTheCheck) {
    using Json = nlohmann::json;
    // A null edit means that the file itself is deleted. The lambdas capture nothing, which lets
    // them convert to plain function pointers.
    struct Case { const char* path; void (*edit)(Json&); const char* listed; };
    // JSON indices count from 0 and the messages from 1: levels[1] with scenes[0] is reported as
    // "level 2 stage 1".
    const Case cases[] = {
        {"Configs/Levels", nullptr, "level list 'Configs/Levels' (m_multiList) is not in the content folder"},
        {"Configs/Levels", [](Json& j) { j["levels"] = Json::array(); }, "Configs/Levels: \"levels\": the level list has no levels"},
        {"Configs/Levels", [](Json& j) { j["levels"][1]["scenes"][0] = "Nope"; }, "level 2 stage 1: no scene 'Nope' in Scenes/"},
        {"Configs/Levels", [](Json& j) { j["levels"][0]["scenes"][0] = "../../Prefabs/Shop/ItemButton"; },
         "level 1 stage 1: scene '../../Prefabs/Shop/ItemButton' is a path outside the content folder"},
        {"Configs/Customisation/Items/hat_cap", [](Json& j) { j.erase("category"); }, "hat_cap: \"category\": the item has no category"},
        {"Configs/Customisation/Items/hat_cap", [](Json& j) { j["category"] = "Configs/Cosmetics/look_jester"; },
         "'Configs/Cosmetics/look_jester' is not a ObjectCustomisationCategoryData"},
        {"Configs/Customisation/Items/hat_cap", [](Json& j) { j["category"] = 5; }, "field 'category'"},
        {"Configs/Customisation/Items/hat_cap", [](Json& j) { j["displayImage"] = "Sprites/Shop/nope"; },
         "hat_cap: sprite 'Sprites/Shop/nope' is not in the content folder"},
        {"Configs/Customisation/Items/hat_cap", [](Json& j) { j["price"] = -5; }, "hat_cap: \"price\": -5 is below 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " -> " + c.listed);
        const fs::path file = Root() / (std::string(c.path) + ".json");
        // The exact text is kept because dump() writes the document with its own spacing and key
        // order, so parsing back would not restore the file.
        const std::string original = InkTest::ReadFile(file);
        if (c.edit) {
            Json doc = Json::parse(original);
            c.edit(doc);
            InkTest::WriteFile(file, doc.dump(1));
        } else {
            fs::remove(file);
        }
        InkTest::ShellRun run = App("check" + Assets());
        EXPECT_EQ(run.code, 1) << run.out;
        EXPECT_NE(run.out.find(c.listed), std::string::npos) << run.out;
        // Putting the file back leaves one fault per case; otherwise an earlier one could supply
        // the exit code for a later case.
        InkTest::WriteFile(file, original);
    }
    // A passing run on the restored folder shows that the failures above came from the edits and
    // not from the content itself.
    EXPECT_EQ(App("check" + Assets()).code, 0) << "every case was put back";
}

TEST_F(HostileContentTest, TheGameRefusesAFifoMainSceneInsteadOfWaiting) {
    // Opening this FIFO for an ordinary read would wait forever, so the game must look at the kind
    // of file before it opens it.
    Replace("Scenes/Main", "fifo");
    InkTest::ShellRun run = App("--headless --frames 1 --data-dir '" + (m_folder.Path() / "data").string() + "'" + Assets());
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find("Main.json: is a FIFO, not a file"), std::string::npos) << run.out;
}

TEST_F(HostileContentTest, TemplatesThatFanOutPastTheCapAreRefusedNamingTheChain) {
    // Twelve templates each holding ten of the next: 10^11 objects if built.
    for (int i = 0; i < 12; ++i) {
        std::string children;
        // T11 gets an empty list because i < 11 fails at once, which ends the chain. The comma
        // goes before each child but the first.
        for (int k = 0; i < 11 && k < 10; ++k)
            children += std::string(k ? "," : "") + R"({"prefab": "Prefabs/Fan/T)" + std::to_string(i + 1) + "\"}";
        Write("Prefabs/Fan/T" + std::to_string(i), R"({"name": "T", "children": [)" + children + "]}");
    }
    Write("Scenes/Fan", R"({"objects": [{"prefab": "Prefabs/Fan/T0"}]})");
    // Counting one object per template, the levels add up to 1 + 10 + ... + 10^5 = 111111, so the
    // cap is passed by the sixth level, long before the chain ends.
    InkTest::ShellRun run = App("check" + Assets());
    EXPECT_EQ(run.code, 1) << run.out;
    // The expected text stops after T2, so the test fixes how the chain begins and not how far it
    // is printed.
    EXPECT_NE(run.out.find("template 'Prefabs/Fan/T0' would create more than 100000 objects (Prefabs/Fan/T0 -> "
                           "Prefabs/Fan/T1 -> Prefabs/Fan/T2"),
              std::string::npos)
        << run.out.substr(0, 2000);
    // The game is held to less than the check: it must finish and print the same refusal, but its
    // exit code need not be 1.
    InkTest::ShellRun game = App("--headless --frames 2 --scene Fan --data-dir '" + (m_folder.Path() / "data").string() + "'" + Assets());
    EXPECT_NE(game.code, -1) << "the game ends on its own";
    EXPECT_NE(game.out.find("would create more than 100000 objects"), std::string::npos) << game.out.substr(0, 2000);
}

TEST_F(HostileContentTest, AFolderWithoutScenesIsNoContent) {
    const fs::path empty = m_folder.Path() / "empty";
    // The folder exists and has a Configs folder, so what the check has to notice is the lack of
    // scenes and not a wrong path.
    fs::create_directories(empty / "Configs");
    InkTest::ShellRun run = App("check --assets '" + empty.string() + "'");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("no scenes in"), std::string::npos) << run.out;
}

}  // namespace
