// Content files can hold anything: every fault is one error naming the file and the field, the
// rest of the file still loads, and nothing a file holds ends the process.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Scene.h"
#include "engine/prefs/TempFolder.h"
#include "engine/resources/Resources.h"

using namespace Ink;

namespace {

// A component with a number and an object reference, so scene files in the tests can put wrong
// values into both kinds of field. The names given to Reflect are the keys in the JSON and the
// names in the errors.
class Probe : public Component {
public:
    int m_count = 7;
    Ref<GameObject> m_target;
    template <class B>
    static void Reflect(B& b) { b.Field("m_count", &Probe::m_count).Field("m_target", &Probe::m_target); }
};
// Registration lets a scene file create the component through "type": "Probe".
INK_REGISTER_TYPE(Probe);

// One field of each numeric kind, with defaults a load must keep when the value does not fit.
class Tuning : public Asset {
public:
    int8_t m_small = 1;
    int m_int = 2;
    uint32_t m_unsigned = 3;
    int64_t m_wide = 4;
    float m_float = 5.f;
    double m_double = 6.0;
    Color m_color = Color::White();
    template <class B>
    static void Reflect(B& b) {
        b.Field("m_small", &Tuning::m_small)
            .Field("m_int", &Tuning::m_int)
            .Field("m_unsigned", &Tuning::m_unsigned)
            .Field("m_wide", &Tuning::m_wide)
            .Field("m_float", &Tuning::m_float)
            .Field("m_double", &Tuning::m_double)
            .Field("m_color", &Tuning::m_color);
    }
};
INK_REGISTER_TYPE(Tuning);

// Gives each test an empty content folder as the resource root and a fresh engine. Tests write
// files into the folder and then load them by path without the extension.
class ContentLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // The root is a process-wide setting, so it is pointed at the temporary folder here and
        // put back in TearDown for the tests that follow.
        Resources::SetRoot(m_folder.Path().string());
        Resources::InstallPrefabResolver();
    }
    void TearDown() override {
        Resources::SetRoot(INK_ASSET_DIR);
        Engine::Reset();
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path file = m_folder.Path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        InkTest::WriteFile(file, text);
    }
    // Loads a scene file as the game does; false when it is not a scene.
    bool LoadScene(const std::string& path) {
        const nlohmann::json* doc = Resources::LoadJson(path);
        // A document that could not be read ends the expression early, so no scene is created for
        // it.
        return doc && ObjectBuilder::BuildScene(*doc, *SceneManager::CreateScene("Test"), path);
    }
    // Builds a scene with the given number of objects, each the only child of the one before.
    // Deep(2) gives {"objects": [{"children": [{"children": []}]}]}.
    static std::string Deep(int levels) {
        std::string text = "{\"objects\": [";
        for (int i = 0; i < levels; ++i) text += "{\"children\": [";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text + "]}";
    }
    InkTest::TempFolder m_folder;
};

TEST_F(ContentLoadTest, WrongTypesAreOneErrorNamingFileAndFieldAndTheRestLoads) {
    // The root count defaults to 1, since most cases hold one object that still loads despite its
    // fault. The last case lists two objects and also expects 1, so an object whose prefab is not
    // a text costs one root while its neighbour survives.
    struct Case { const char* text; const char* error; int roots = 1; };
    const Case cases[] = {
        {R"({"objects":[{"active":"yes"}]})", R"(Scenes/Case: object 'GameObject' > "active": expected true or false, got string)"},
        {R"({"objects":[{"name":5}]})", R"(Scenes/Case: "name": expected a text, got 5)"},
        {R"({"objects":[{"name":"A","components":[{"type":5}]}]})", R"(object 'A' > component > "type": expected a text, got 5)"},
        {R"({"objects":[{"name":"A","components":[{"type":"Probe","m_count":"x"}]}]})",
         "component 'Probe' > field 'm_count': expected a whole number, got string"},
        {R"({"objects":[{"name":"A","components":[{"type":"Probe","m_target":{"$obj":"x"}}]}]})",
         "field 'm_target': expected a live reference"},
        {R"({"objects":[{"name":"A","components":{"type":"Probe"}}]})", R"("components": expected an array, got object)"},
        {R"({"objects":[{"name":"A","children":"B"}]})", R"("children": expected an array, got string)"},
        {R"({"objects":[{"name":"A","position":"up","tag":[1],"layer":1e10}]})", R"("position": expected an array of 3 numbers, got string)"},
        {R"({"objects":[{"name":"A","scale":1e39}]})", R"("scale": expected a number from)"},
        {R"({"objects":[{"name":"A","prefab":7}, {}]})", R"("prefab": expected a text, got 7)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Engine::Reset();
        // The cases reuse one path, so the cache is emptied to have the rewritten file read again.
        Resources::ClearCache();
        Write("Scenes/Case", c.text);
        LogCapture log;
        EXPECT_TRUE(LoadScene("Scenes/Case"));
        EXPECT_TRUE(log.Contains(c.error)) << (log.Lines().empty() ? "" : log.Lines().front().text);
        // At least one and not exactly one, because a case may hold several faults: the one with
        // "position" also has a wrong tag and layer.
        EXPECT_GE(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(SceneManager::GetSceneByName("Test")->rootCount(), c.roots) << "the rest of the file still loads";
    }
}

// Covers templates that contain themselves, directly or through another, and nesting that is
// merely too deep. In each case loading has to end by itself and log a single error, not one for
// each level it went through.
TEST_F(ContentLoadTest, TemplateCyclesAndDeepNestingStopWithOneClearError) {
    Write("Prefabs/Self", R"({"name": "Self", "children": [{"prefab": "Prefabs/Self"}]})");
    Write("Prefabs/A", R"({"name": "A", "children": [{"prefab": "Prefabs/B"}]})");
    Write("Prefabs/B", R"({"name": "B", "children": [{"prefab": "Prefabs/A"}]})");
    struct Case { const char* name; std::string scene; const char* error; };
    // The two depth limits are reached separately. An object adds two levels to the document,
    // itself and its child array, so Deep(100) is 2 + 200 = 202 levels: within the document limit
    // of 256 but past the builder's 64 objects. Deep(100000) already fails at the document limit,
    // before objects are built.
    const Case cases[] = {
        {"a template placing itself", R"({"objects": [{"prefab": "Prefabs/Self"}]})", "template cycle Prefabs/Self -> Prefabs/Self"},
        {"A places B places A", R"({"objects": [{"prefab": "Prefabs/A"}]})", "template cycle Prefabs/A -> Prefabs/B -> Prefabs/A"},
        {"objects deeper than the builder goes", Deep(100), "objects nested deeper than 64 levels"},
        {"a document deeper than any loader reads", Deep(100000), "nests deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Resources::ClearCache();
        Write("Scenes/Case", c.scene);
        LogCapture log;
        // The result is ignored on purpose: the cases differ in whether a scene comes out, and
        // just the error is compared.
        LoadScene("Scenes/Case");
        EXPECT_TRUE(log.Contains(c.error)) << (log.Lines().empty() ? "" : log.Lines().front().text);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    // Instantiating the template directly finds the same cycle.
    LogCapture log;
    GameObject* copy = Instantiate(Resources::LoadPrefab("Prefabs/Self"));
    ASSERT_NE(copy, nullptr);
    // The copy itself is made, but the child that would repeat the template is left out.
    EXPECT_EQ(copy->transform()->childCount(), 0);
    EXPECT_TRUE(log.Contains("Prefabs/Self: object 'Self': template cycle Prefabs/Self -> Prefabs/Self"));
}

TEST_F(ContentLoadTest, NumbersThatDoNotFitTheFieldAreErrorsAndKeepTheDefault) {
    // A null error means the values must load without complaint; check then looks at the resulting
    // fields.
    struct Case { const char* fields; const char* error; std::function<bool(const Tuning&)> check; };
    // Limits are tested on both sides: -2147483648 fits an int and -2147483649 does not, and
    // 9223372036854775808 is one above the largest 64-bit value. Fractions are not errors: they
    // are cut towards zero, so -0.5 becomes 0 even in an unsigned field. true reads as 1. A colour
    // with one bad channel keeps its whole default.
    const Case cases[] = {
        {R"("m_int": -2147483648, "m_wide": -9223372036854775808, "m_unsigned": 4294967295)", nullptr,
         [](const Tuning& t) { return t.m_int == std::numeric_limits<int>::min() && t.m_wide == INT64_MIN && t.m_unsigned == 4294967295u; }},
        {R"("m_int": -2147483649)", "field 'm_int': expected a whole number from -2147483648 to 2147483647, got -2147483649",
         [](const Tuning& t) { return t.m_int == 2; }},
        {R"("m_int": 1e20)", "field 'm_int': expected a whole number from -2147483648 to 2147483647, got 1e+20",
         [](const Tuning& t) { return t.m_int == 2; }},
        {R"("m_int": 2.9, "m_unsigned": -0.5)", nullptr, [](const Tuning& t) { return t.m_int == 2 && t.m_unsigned == 0u; }},
        {R"("m_small": 128)", "field 'm_small': expected a whole number from -128 to 127, got 128", [](const Tuning& t) { return t.m_small == 1; }},
        {R"("m_unsigned": -1)", "field 'm_unsigned': expected a whole number from 0 to 4294967295, got -1",
         [](const Tuning& t) { return t.m_unsigned == 3u; }},
        {R"("m_wide": 9223372036854775808)", "field 'm_wide'", [](const Tuning& t) { return t.m_wide == 4; }},
        {R"("m_float": 1e39)", "field 'm_float': expected a number from -3.40282e+38 to 3.40282e+38, got 1e+39",
         [](const Tuning& t) { return t.m_float == 5.f; }},
        {R"("m_float": -3.4e38, "m_double": 1e308)", nullptr, [](const Tuning& t) { return t.m_float == -3.4e38f && t.m_double == 1e308; }},
        {R"("m_color": [1e39, 0, 0])", "field 'm_color': expected a number from", [](const Tuning& t) { return t.m_color == Color::White(); }},
        {R"("m_int": true)", nullptr, [](const Tuning& t) { return t.m_int == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Resources::ClearCache();
        // The fields are spliced into an asset of the registered type, so a case lists just the
        // values it is about.
        Write("Configs/Tuning", std::string(R"({"type": "Tuning", )") + c.fields + "}");
        LogCapture log;
        auto* tuning = Resources::Load<Tuning>("Configs/Tuning");
        // A bad field does not fail the load: the asset is still returned, with that field at its
        // default.
        ASSERT_NE(tuning, nullptr);
        EXPECT_TRUE(c.check(*tuning));
        if (c.error) {
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
            // The expected text starts with the path, so the error has to name the file as well as
            // the field.
            EXPECT_TRUE(log.Contains(std::string("Configs/Tuning: ") + c.error)) << (log.Lines().empty() ? "" : log.Lines().front().text);
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        }
    }
}

TEST_F(ContentLoadTest, SyntaxErrorsGiveLineAndColumn) {
    struct Case { const char* text; const char* position; };
    const Case cases[] = {
        {"{\"objects\": [\n  {\"name\": \"A\",,}\n]}", "parse error at line 2, column 16"},
        {"{\"objects\": []}\n\n  x", "parse error at line 3, column 3"},
        {"{\"objects\": [\"unterminated]}", "parse error at line 1, column 29"},
        {"", "parse error at line 1, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Resources::ClearCache();
        Write("Scenes/Case", c.text);
        LogCapture log;
        // A file with a syntax error yields null, not a partly read document.
        EXPECT_EQ(Resources::LoadJson("Scenes/Case"), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.position)) << (log.Lines().empty() ? "" : log.Lines().front().text);
        EXPECT_TRUE(log.Contains("Case.json: ")) << "the file is named";
    }
}

}  // namespace

// List goes into subfolders, leaves out files that are not JSON, and returns paths relative to the
// root without the extension. These are the same names that the load functions take.
TEST_F(ContentLoadTest, ListingNamesFilesUnderTheRootHoweverTheRootIsWritten) {
    Write("Scenes/B", "{}");
    Write("Scenes/Sub/A", "{}");
    InkTest::WriteFile(m_folder.Path() / "Scenes" / "notes.txt", "not content");
    const std::vector<std::string> expected{"Scenes/B", "Scenes/Sub/A"};
    const std::string root = m_folder.Path().string();
    // Three spellings of one folder: plain, with a trailing slash, and through a subfolder and
    // back. A listing that cut the root off by its text length would give different names for
    // them.
    for (const std::string& written : {root, root + "/", root + "/Scenes/.."}) {
        SCOPED_TRACE(written);
        Resources::SetRoot(written);
        EXPECT_EQ(Resources::List("Scenes"), expected);
    }
}
