/*
 * Has the game write its JSON schemas and then runs an external Python validator with them over
 * content files, to see that schemas and game agree. The fixture makes a fresh set of schemas for
 * each test. One test expects the shipped content to pass without any output; the other writes a
 * set of broken files into a copy of the content and expects both the validator and the game's own
 * check to name each of them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "AppShell.h"

namespace {

namespace fs = std::filesystem;
using InkTest::AppRun;
using InkTest::RunApp;
using nlohmann::json;

// Runs the editor-style validator; its report comes back as the run's standard output.
AppRun Validate(const fs::path& schemas, const fs::path& assets, const std::string& files = "") {
    // Holds the two captured streams. They're read into the result before this folder goes away at
    // the end of the function.
    InkTest::TempFolder streams;
    const std::string out = (streams.Path() / "out").string(), err = (streams.Path() / "err").string();
    // The folders are put in single quotes for the shell, but files is inserted as it comes, so
    // the caller must quote each path and separate them by spaces. Left empty, it adds no file
    // arguments.
    const std::string command = "python3 '" + std::string(INK_VALIDATE_SCRIPT) + "' '" + schemas.string() + "' '" +
                                assets.string() + "' " + files + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    // system() returns a wait status, not an exit code. A command that didn't exit normally
    // becomes -1, which matches neither the 0 nor the 1 the tests expect.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, InkTest::ReadFile(out), InkTest::ReadFile(err)};
}

class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Probes for the Python module first. A failed assertion in SetUp keeps the test body from
        // running, so a missing package shows up as this message and not as a puzzling validator
        // error.
        ASSERT_EQ(std::system("python3 -c 'import jsonschema' 2>/dev/null"), 0)
            << "needs Debian's python3-jsonschema (scripts/bootstrap test)";
        // The schemas come from the program under test, so they describe the build being tested.
        // Nothing may be printed on success.
        const AppRun run = RunApp("schema '" + Schemas().string() + "'");
        ASSERT_EQ(run.code, 0) << run.err;
        ASSERT_EQ(run.out, "");
    }
    fs::path Schemas() const { return m_folder.Path() / "schemas"; }
    fs::path Assets() const { return m_folder.Path() / "assets"; }
    InkTest::TempFolder m_folder;
};

TEST_F(SchemaTest, EveryShippedContentFileMatchesTheSchemaOfItsFolder) {
    for (const char* file : {"scene.schema.json", "template.schema.json", "config.schema.json", "configs/ConfigParams.schema.json"})
        EXPECT_TRUE(fs::exists(Schemas() / file)) << file;
    const json params = json::parse(InkTest::ReadFile(Schemas() / "configs/ConfigParams.schema.json"));
    EXPECT_EQ(params["$schema"], "https://json-schema.org/draft/2020-12/schema");
    // A field by its name, with its type's range and its enumeration's values.
    EXPECT_EQ(params["properties"]["noOfHit"]["maximum"], 2147483647.0);
    EXPECT_EQ(params["properties"]["PlayerVehicle"]["anyOf"][0]["enum"], json({"Type1", "Type2"}));
    // The default is compared as a double with the float 0.1f, which widens to about 0.1000000015.
    // The schema has to carry that exact value; a plain 0.1 would not be equal.
    EXPECT_EQ(params["properties"]["inkSpeed"]["default"].get<double>(), 0.1f);

    const AppRun valid = Validate(Schemas(), INK_ASSET_DIR);
    EXPECT_EQ(valid.code, 0) << valid.out.substr(0, 3000) << valid.err;
    EXPECT_EQ(valid.out, "");
}

// Broken files, each refused by the game's own check: the schema refuses every one too.
TEST_F(SchemaTest, WhatTheLoadersRefuseTheSchemaRefuses) {
    fs::copy(INK_ASSET_DIR, Assets(), fs::copy_options::recursive);
    json params = json::parse(InkTest::ReadFile(Assets() / "Configs/ConfigParams.json"));
    const json demo = json::parse(InkTest::ReadFile(Assets() / "Scenes/Demo.json"));
    // Starts from the shipped document each time and changes one key, so a refusal can be put down
    // to that key. A name that doesn't exist, such as "inkSpede", is added beside the correct
    // ones.
    auto paramsWith = [&](const char* key, const json& value) {
        json copy = params;
        copy[key] = value;
        return copy;
    };
    // Adds the object to an otherwise unchanged copy of the demo scene, so the fault sits in that
    // last object.
    auto demoWith = [&](const json& object) {
        json copy = demo;
        copy["objects"].push_back(object);
        return copy;
    };
    const json greenMesh = {{"type", "MeshRenderer"}, {"m_mesh", "Cube"}, {"m_color", "green"}};
    // The first part is the path below the content folder without ".json". It names the file to
    // write and is also what both reports are searched for, so each must be unique. The folder
    // matters too, since the schema is chosen by it.
    const std::pair<const char*, json> broken[] = {
        {"Configs/BrokenNumber", paramsWith("noOfHit", "two")},
        {"Configs/BrokenEnum", paramsWith("PlayerVehicle", "Type3")},
        {"Configs/BrokenRange", paramsWith("noOfHit", 1e12)},
        {"Configs/BrokenField", paramsWith("inkSpede", 0.2)},
        {"Configs/BrokenType", paramsWith("type", "NoSuchConfig")},
        {"Configs/BrokenList", json{{"type", "MultiSceneListData"}, {"levels", "BattleTest1"}}},
        {"Scenes/BrokenComponent", demoWith({{"name", "X"}, {"components", {{{"type", "NoSuchComponent"}}}}})},
        {"Scenes/BrokenColour", demoWith({{"name", "X"}, {"components", json::array({greenMesh})}})},
        {"Scenes/BrokenPosition", demoWith({{"name", "X"}, {"position", {1, 2}}})},
        {"Scenes/BrokenReference",
         demoWith({{"name", "X"}, {"components", {{{"type", "UIFollowWorldSpaceObject"}, {"m_followTarget", "Ground"}}}}})},
        {"Scenes/BrokenKey", demoWith({{"name", "X"}, {"colour", "red"}})},
        {"Scenes/BrokenOverrideList", demoWith({{"prefab", "Prefabs/Stages/Battle"}, {"overrides", json::array({"GroundPaint"})}})},
        {"Scenes/BrokenOverrideValue",
         demoWith({{"prefab", "Prefabs/Stages/Battle"}, {"overrides", {{"GroundPaint", {{"m_color", "green"}}}}}})},
        {"Prefabs/BrokenChildren", json{{"name", "X"}, {"children", {{"name", "Y"}, {"components", "none"}}}}},
    };
    std::string files;
    for (const auto& [path, doc] : broken) {
        InkTest::WriteFile(Assets() / (std::string(path) + ".json"), doc.dump(1));
        // Each path gets its own quotes and a leading space, as Validate() passes the text to the
        // shell unchanged.
        files += " '" + (Assets() / (std::string(path) + ".json")).string() + "'";
    }
    // The game checks the whole copied content, while the validator is given just the broken
    // files.
    const AppRun check = RunApp("check --assets '" + Assets().string() + "'");
    const AppRun validated = Validate(Schemas(), Assets(), files);
    EXPECT_EQ(validated.code, 1);
    for (const auto& [path, doc] : broken) {
        SCOPED_TRACE(path);
        // Both streams are joined because the test doesn't care which one carries the complaint.
        EXPECT_NE((check.out + check.err).find(path), std::string::npos) << "the game's check refuses it too";
        // A failing exit code covers the batch as a whole, so each file must also be named in the
        // output, directly followed by ": /", for its own refusal to count.
        EXPECT_NE(validated.out.find(std::string(path) + ".json: /"), std::string::npos) << validated.out;
    }
}

}  // namespace
