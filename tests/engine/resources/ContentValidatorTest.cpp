/*
 * Writes small content files into a temporary root, runs ContentValidator::Check on an asset path
 * and compares the reported problem with the expected place and message. The fixture points the
 * process-wide Resources root at that folder, so templates named by the test files are looked up
 * there. Two prefabs written before each test, a plain one and a rig with ids, serve as targets
 * for placement and overrides. One test goes through refused files, the other through accepted
 * ones and a missing one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/prefs/TempFolder.h"
#include "engine/resources/ContentValidator.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;
using Ink::ContentValidator;

class ContentValidatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ink::Resources::SetRoot(m_root.Path().string());
        Write("Prefabs/Good", R"({"name": "Good", "components": [{"type": "MeshRenderer", "m_mesh": "Cube", "m_color": "#FF0000"}]})");
        // A rig that places another template and names its parts for overrides.
        Write("Prefabs/Rig", R"({"name": "Rig", "children": [{"name": "Body", "id": "Body", "components": [
            {"type": "MeshRenderer", "id": "Paint", "m_color": "#FF0000"}]}, {"prefab": "Prefabs/Good", "id": "Part"}]})");
    }
    // The root outlives the test while its folder does not, so it goes back to the built-in asset
    // folder for whatever runs next.
    void TearDown() override { Ink::Resources::SetRoot(INK_ASSET_DIR); }
    // Takes an asset path without its extension, as Check does, and overwrites a file left by an
    // earlier case.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((m_root.Path() / path).parent_path());
        InkTest::WriteFile(m_root.Path() / (path + ".json"), text);
    }
    InkTest::TempFolder m_root;
};

TEST_F(ContentValidatorTest, NamesTheFileLineColumnAndFieldOfTheFirstThingTheLoadersRefuse) {
    struct Case {
        const char* path;
        const char* text;
        int line, column;
        // The chain of enclosing objects, components and fields, outermost first; it is empty when
        // the fault belongs to the document as a whole.
        const char* where;
        const char* message;
    };
    // Lines and columns count from 1, and a refused member is placed at the opening quote of its
    // key. In the 'B' case "position" starts at character 42 of the single line. In the first case
    // column 18 is the second comma, and a scene without "objects" is reported at 1, 1.
    const Case cases[] = {
        {"Prefabs/A", "{\"name\": \"A\",\n  \"active\": true,, }", 2, 18, "", "parse error"},
        {"Prefabs/A", "{\"name\": \"A\",\n \"components\": [\n  {\"type\": \"MeshRenderer\", \"m_color\": 12}]}", 3, 28,
         "object 'A' > component 'MeshRenderer' > field 'm_color'", "expected a colour"},
        {"Prefabs/A", "{\"name\": \"A\", \"children\": [{\"name\": \"B\", \"position\": [1, 2]}]}", 1, 42,
         "object 'A' > object 'B'", "expected an array of 3 numbers"},
        {"Prefabs/A", "{\"name\": \"A\", \"components\": [{\"type\": \"Nope\"}]}", 1, 31, "object 'A' > component 'Nope'",
         "unknown component type 'Nope'"},
        {"Prefabs/A", "{\"name\": \"A\", \"components\": [{\"type\": \"MeshRenderer\", \"m_colour\": \"#FFFFFF\"}]}", 1, 55,
         "object 'A' > component 'MeshRenderer'", "unknown field 'm_colour'"},
        {"Prefabs/A", "{\"name\": \"A\", \"colour\": 1}", 1, 15, "object 'A'", "unknown object key 'colour'"},
        {"Scenes/S", "{\"objects\": [{\"prefab\": \"Prefabs/Gone\"}]}", 1, 15, "object 'Prefabs/Gone'", "not found"},
        {"Scenes/S", "{\"name\": \"S\"}", 1, 1, "", "\"objects\" array"},
        {"Scenes/S", "{\"objects\": [{\"prefab\": \"Prefabs/Rig\",\n \"overrides\": {\"Nope\": {\"m_color\": \"#FFFFFF\"}}}]}", 2, 16,
         "object 'Prefabs/Rig'", "no object or component with id 'Nope'"},
        {"Scenes/S", "{\"objects\": [{\"prefab\": \"Prefabs/Rig\", \"overrides\": {\"Paint\": {\"m_color\": 12}}}]}", 1, 64,
         "object 'Prefabs/Rig' > component 'MeshRenderer' > field 'm_color'", "expected a colour"},
        {"Scenes/S", "{\"objects\": [{\"prefab\": \"Prefabs/Rig\", \"overrides\": {\"Body\": {\"colour\": 1}}}]}", 1, 63,
         "object 'Prefabs/Rig' > object 'Body'", "unknown object key 'colour'"},
        {"Scenes/S", "{\"objects\": [{\"prefab\": \"Prefabs/Rig\", \"overrides\": [\"Paint\"]}]}", 1, 40,
         "object 'Prefabs/Rig'", "expected an object of ids"},
        {"Scenes/S", "{\"objects\": [{\"name\": \"X\", \"overrides\": {}}]}", 1, 28, "object 'X'",
         "unknown object key 'overrides'"},
        {"Configs/C", "{\"type\": \"Nope\"}", 1, 2, "", "no asset type"},
        {"Configs/C", "{\"type\": \"MeshRenderer\"}", 1, 2, "", "is not an asset type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write(c.path, c.text);
        const auto problem = ContentValidator::Check(c.path);
        // This must be an ASSERT: the lines below dereference the optional.
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->file, std::string(c.path) + ".json");
        EXPECT_EQ(problem->line, c.line) << problem->Text();
        EXPECT_EQ(problem->column, c.column) << problem->Text();
        EXPECT_EQ(problem->where, c.where) << problem->Text();
        // The message is matched in part, so its wording may grow, while file, line, column and
        // chain must match exactly.
        EXPECT_NE(problem->message.find(c.message), std::string::npos) << problem->Text();
    }
}

TEST_F(ContentValidatorTest, AGoodFileHasNoProblemAndAMissingOneIsOne) {
    Ink::LogCapture quiet;
    EXPECT_EQ(ContentValidator::Check("Prefabs/Good"), std::nullopt);
    // The scale is given as one number here and the position as three; both forms have to pass.
    Write("Scenes/S", R"({"objects": [{"prefab": "Prefabs/Good", "position": [1, 2, 3]}, {"name": "X", "scale": 2}]})");
    EXPECT_EQ(ContentValidator::Check("Scenes/S"), std::nullopt);
    // Overrides by id: a component's fields, an object's keys, a placed template's own overrides.
    Write("Scenes/S", R"({"objects": [{"prefab": "Prefabs/Rig", "overrides": {"Paint": {"m_color": "#00FF00"},
        "Body": {"position": [1, 2, 3], "children": [{"name": "Extra"}]}, "Part": {"overrides": {}}}}]})");
    // The streamed part is evaluated when the comparison fails, so the empty optional of a passing
    // check is never dereferenced.
    EXPECT_EQ(ContentValidator::Check("Scenes/S"), std::nullopt) << ContentValidator::Check("Scenes/S")->Text();
    // A file that does not exist comes back as a problem; nullopt would read as "nothing wrong".
    const auto missing = ContentValidator::Check("Prefabs/Missing");
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->message.find("missing"), std::string::npos);
}

}  // namespace
