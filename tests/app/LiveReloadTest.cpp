/*
 * Runs the game on a temporary copy of its content, edits files in that copy while frames pass,
 * and checks what the live reload does about it. Each frame first lets the reloader look at the
 * files and then ticks the engine, so an edit needs some frames before its effect can be checked.
 * A good edit must replace the loaded stage and raise the reload count; a bad one must leave the
 * stage alone and set a problem with its file, line and column. Object ids tell a stage that was
 * loaded again from one that was kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/LiveReload.h"
#include "audio/StudioAudio.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/TempFolder.h"
#include "engine/resources/ContentValidator.h"
#include "engine/resources/Resources.h"
#include "engine/world/Renderers.h"
#include "flow/StudioUiBridge.h"
#include "services/CanopyGameCore.h"
#include "services/ConfigParams.h"
#include "services/Tamsel.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A content path without its extension: the stage refers to the template by it, and Write() and
// SetUp() add ".json" to reach the file.
const char MARKER[] = "Prefabs/WatchMarker";

// The colour is the one thing that varies, so two versions of the file differ in a value that can
// be read back from the loaded renderer. The text isn't checked here, so the colour must need no
// JSON escaping.
std::string Marker(const std::string& colour) {
    return R"({"name": "WatchMarker", "components": [{"type": "MeshRenderer", "m_mesh": "Cube", "m_color": ")" + colour +
           R"("}]})";
}

// The first stage of the level list, the one a new game opens.
std::string FirstStage() {
    // Reads the shipped list, not the copy: this runs while the fixture's members are being
    // initialised, before SetUp has copied anything.
    const json levels = json::parse(InkTest::ReadFile(fs::path(INK_ASSET_DIR) / "Configs/Levels.json"));
    return levels["levels"][0]["scenes"][0].get<std::string>();
}

// The shipped game on a copy of its content, whose first stage places one small template.
class LiveReloadTest : public ::testing::Test {
protected:
    // The order matters. The copy is complete and already holds the marker before the content root
    // points at it, and the root, data folder and scene loader are set before the Main scene is
    // requested.
    void SetUp() override {
        fs::copy(INK_ASSET_DIR, Assets(), fs::copy_options::recursive);
        InkTest::WriteFile(Assets() / (std::string(MARKER) + ".json"), Marker("#FF0000"));
        json stage = json::parse(InkTest::ReadFile(StageFile()));
        // Placing the marker in the stage is what makes its template a file this run uses, so that
        // editing it later concerns the stage on screen.
        stage["objects"].push_back({{"prefab", MARKER}});
        InkTest::WriteFile(StageFile(), stage.dump(1));

        Ink::Engine::Reset();
        Ink::Resources::SetRoot(Assets().string());
        Ink::DataFolder::SetPath(m_folder.Path() / "data");
        Ink::PlayerPrefs::Reset();
        Ink::Resources::InstallSceneLoader();
        TamGameplay::Tamsel::Initialise();
        // No device, preloaded clips, music or haptics, so the test needs no sound hardware.
        TamCore::StudioAudio::Start({.openDevice = false, .preloadClips = false, .menuMusic = false, .haptics = nullptr});
        TamGameplay::StudioUiBridge::Install();
        Ink::SceneManager::LoadSceneAsync("Main", Ink::LoadSceneMode::Single);
        // Created after the copy was edited, so the setup's own writes come before the reloader
        // exists.
        m_reload = std::make_unique<InkApp::LiveReload>(Assets().string());
        // Sixty frames of 0.02 s are 1.2 s of game time, in which the asynchronous load of Main
        // must have led on to the first stage; the assertion below stops the test if it hasn't.
        Frames(60);
        ASSERT_NE(Ink::SceneManager::GetSceneByName(m_stage), nullptr);
    }
    // The reloader goes first, while the engine it works on is still up. The content root and data
    // path are global, so they must be moved off the temporary folder, which disappears with the
    // fixture, before another test uses them.
    void TearDown() override {
        m_reload.reset();
        TamCore::StudioAudio::Stop();
        Ink::Engine::Reset();
        Ink::Resources::SetRoot(INK_ASSET_DIR);
        Ink::DataFolder::SetPath({});
        Ink::PlayerPrefs::Reset();
    }

    fs::path Assets() const { return m_folder.Path() / "assets"; }
    fs::path StageFile() const { return Assets() / ("Scenes/" + m_stage + ".json"); }
    // m_reload must exist, since it's used before each tick. Game time advances by a fixed 0.02 s,
    // whatever the real time spent.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_reload->Update();
            Ink::Engine::Tick(0.02f);
        }
    }
    // The path is relative to the copied content and comes without ".json", the same form the
    // stage uses for templates.
    void Write(const std::string& path, const std::string& text) {
        InkTest::WriteFile(Assets() / (path + ".json"), text);
    }
    // The paint of the named object in the stage that is loaded now (searched through the tree).
    Ink::MeshRenderer* StagePaint(const std::string& name) {
        Ink::Scene* stage = Ink::SceneManager::GetSceneByName(m_stage);
        if (!stage) return nullptr;
        // Walks the tree with an explicit stack. Inactive objects aren't filtered out here, and
        // the first object with the name ends the search even if it has no renderer, in which case
        // the result is null. The pointer belongs to the loaded stage, so it must be fetched again
        // after frames in which a reload may happen.
        std::vector<Ink::Transform*> todo;
        for (Ink::GameObject* go : stage->GetRootGameObjects()) todo.push_back(go->transform());
        while (!todo.empty()) {
            Ink::Transform* t = todo.back();
            todo.pop_back();
            if (t->gameObject()->GetName() == name) return t->gameObject()->GetComponent<Ink::MeshRenderer>();
            for (int i = 0; i < t->childCount(); ++i) todo.push_back(t->GetChild(i));
        }
        return nullptr;
    }
    Ink::MeshRenderer* StageMarker() { return StagePaint("WatchMarker"); }

    // Initialised before the folder and the reloader because it's declared first; its initialiser
    // uses neither of them.
    const std::string m_stage = FirstStage();

    InkTest::TempFolder m_folder;
    std::unique_ptr<InkApp::LiveReload> m_reload;
    Ink::LogCapture m_log;
};

TEST_F(LiveReloadTest, AChangedTemplateReloadsTheStageABrokenOneKeepsItAndShowsWhyAMendedOneReloads) {
    ASSERT_NE(StageMarker(), nullptr);
    EXPECT_EQ(StageMarker()->m_color, Ink::Color(1, 0, 0, 1));
    // The id is kept rather than the pointer, as the object behind the pointer doesn't outlive the
    // reload.
    const Ink::ObjectId first = StageMarker()->GetId();

    Write(MARKER, Marker("#00FF00"));
    Frames(10);
    ASSERT_NE(StageMarker(), nullptr);
    EXPECT_EQ(StageMarker()->m_color, Ink::Color(0, 1, 0, 1)) << "the new value, in a stage loaded again";
    EXPECT_NE(StageMarker()->GetId(), first);
    EXPECT_EQ(m_reload->Reloads(), 1);
    EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentLevel(), 0);
    EXPECT_EQ(TamCore::Canopy::GameCore().GetCurrentStage(), 0);
    EXPECT_FALSE(m_reload->Problem());
    EXPECT_EQ(m_reload->ShownText(), "");

    // A value the field's reader refuses: the stage on screen stays, the problem is shown.
    const Ink::ObjectId good = StageMarker()->GetId();
    Write(MARKER, "{\n \"name\": \"WatchMarker\",\n \"components\": [{\"type\": \"MeshRenderer\",\n   \"m_color\": \"green\"}]}");
    Frames(10);
    ASSERT_TRUE(m_reload->Problem());
    EXPECT_EQ(m_reload->Problem()->file, "Prefabs/WatchMarker.json");
    EXPECT_EQ(m_reload->Problem()->line, 4);
    EXPECT_EQ(m_reload->Problem()->column, 4);
    EXPECT_NE(m_reload->Problem()->where.find("component 'MeshRenderer' > field 'm_color'"), std::string::npos);
    EXPECT_NE(m_reload->ShownText().find("Prefabs/WatchMarker.json:4:4"), std::string::npos) << m_reload->ShownText();
    ASSERT_NE(StageMarker(), nullptr);
    EXPECT_EQ(StageMarker()->GetId(), good) << "the last good stage keeps running";
    // A refused edit doesn't count as a reload, so the number stays at 1 from the green marker.
    EXPECT_EQ(m_reload->Reloads(), 1);

    // Broken another way while still broken: the notice follows the file.
    Write(MARKER, "{\"name\": \"WatchMarker\",, }");
    // The new text is a single line, so the expected line moves from 4 to 1, which shows that the
    // notice was renewed and isn't the earlier one.
    Frames(5);
    ASSERT_TRUE(m_reload->Problem());
    EXPECT_EQ(m_reload->Problem()->line, 1);
    EXPECT_NE(m_reload->Problem()->message.find("parse error"), std::string::npos);
    EXPECT_EQ(StageMarker()->GetId(), good);

    Write(MARKER, Marker("#0000FF"));
    Frames(10);
    EXPECT_FALSE(m_reload->Problem());
    EXPECT_EQ(m_reload->ShownText(), "");
    ASSERT_NE(StageMarker(), nullptr);
    EXPECT_EQ(StageMarker()->m_color, Ink::Color(0, 0, 1, 1));
    EXPECT_EQ(m_reload->Reloads(), 2);
}

TEST_F(LiveReloadTest, AConfigChangeIsSeenAfterTheReloadAndFilesOutsideTheRunChangeNothing) {
    ASSERT_NE(ConfigParams::Instance(), nullptr);
    // If the shipped value were already 5, the check after the reload would pass without any
    // reload, so the test stops here in that case.
    ASSERT_NE(ConfigParams::Instance()->noOfHit, 5);
    json config = json::parse(InkTest::ReadFile(Assets() / "Configs/ConfigParams.json"));
    config["noOfHit"] = 5;
    Write("Configs/ConfigParams", config.dump(1));
    Frames(10);
    EXPECT_EQ(m_reload->Reloads(), 1);
    // The instance is fetched anew each time instead of being held in a variable, because the
    // reload may replace it.
    ASSERT_NE(ConfigParams::Instance(), nullptr);
    EXPECT_EQ(ConfigParams::Instance()->noOfHit, 5) << "the shared instance is read again";
    EXPECT_EQ(m_reload->Problem(), std::nullopt);

    // Long after, another change: what the first reload dropped is freed now, the game runs on.
    Frames(700);
    // The 700 frames before this are 14 s of game time, enough distance from the first reload for
    // the second to meet what it left behind.
    config["noOfHit"] = 6;
    Write("Configs/ConfigParams", config.dump(1));
    Frames(10);
    EXPECT_EQ(m_reload->Reloads(), 2);
    EXPECT_EQ(ConfigParams::Instance()->noOfHit, 6);
    ASSERT_NE(Ink::SceneManager::GetSceneByName(m_stage), nullptr);

    // A scene this run never opened, and a file that is no content: no reload.
    Write("Scenes/Demo", InkTest::ReadFile(Assets() / "Scenes/Demo.json"));
    InkTest::WriteFile(Assets() / "notes.txt", "hello");
    Frames(10);
    // Still the two config edits: neither of the writes above may add to the count.
    EXPECT_EQ(m_reload->Reloads(), 2);
}

// The stage is made of shared rigs: a change to one of them reloads the stage too, and an override
// the rig no longer has an id for is refused like any other fault.
TEST_F(LiveReloadTest, AChangedRigOfTheStageReloadsItAndABrokenOverrideIsShown) {
    // "TrackEdge" comes from the shared rig, not from the stage file, so its colour shows whether
    // an edit of the rig reaches the stage.
    ASSERT_NE(StagePaint("TrackEdge"), nullptr);
    const std::string rigFile = "Prefabs/Stages/Battle";
    const std::string rig = InkTest::ReadFile(Assets() / (rigFile + ".json"));
    json changed = json::parse(rig);
    for (json& child : changed["children"])
        if (child["name"] == "TrackEdge") child["components"][0]["m_color"] = "#00FF00";
    Write(rigFile, changed.dump(1));
    Frames(10);
    EXPECT_EQ(m_reload->Reloads(), 1);
    ASSERT_NE(StagePaint("TrackEdge"), nullptr);
    EXPECT_EQ(StagePaint("TrackEdge")->m_color, Ink::Color(0, 1, 0, 1));

    // Read from the copy, so it includes the marker that SetUp added. The edits below build on
    // this one document and write it out whole each time.
    json stage = json::parse(InkTest::ReadFile(StageFile()));
    // Points into the document, so entries may be changed through it, but adding to or removing
    // from the "objects" list would make it invalid.
    json* placed = nullptr;
    for (json& object : stage["objects"])
        if (object.value("prefab", "") == rigFile) placed = &object;
    ASSERT_NE(placed, nullptr);
    (*placed)["overrides"]["NoSuchPaint"] = {{"m_color", "#000000"}};
    const Ink::ObjectId good = StagePaint("TrackEdge")->GetId();
    Write("Scenes/" + m_stage, stage.dump(1));
    Frames(10);
    ASSERT_TRUE(m_reload->Problem());
    EXPECT_EQ(m_reload->Problem()->file, "Scenes/" + m_stage + ".json");
    EXPECT_NE(m_reload->Problem()->message.find("NoSuchPaint"), std::string::npos) << m_reload->Problem()->Text();
    EXPECT_GT(m_reload->Problem()->line, 1);
    EXPECT_EQ(StagePaint("TrackEdge")->GetId(), good) << "the last good stage keeps running";

    // A value the overridden component refuses.
    (*placed)["overrides"].erase("NoSuchPaint");
    (*placed)["overrides"]["GroundPaint"]["m_color"] = "green";
    Write("Scenes/" + m_stage, stage.dump(1));
    Frames(10);
    // A problem was already set by the previous edit, so this alone proves little; the text
    // checked next is what shows the second fault took its place.
    ASSERT_TRUE(m_reload->Problem());
    EXPECT_NE(m_reload->Problem()->where.find("component 'MeshRenderer' > field 'm_color'"), std::string::npos)
        << m_reload->Problem()->Text();

    (*placed)["overrides"]["GroundPaint"]["m_color"] = "#0000FF";
    Write("Scenes/" + m_stage, stage.dump(1));
    Frames(10);
    EXPECT_FALSE(m_reload->Problem());
    // One reload for the rig and one for the mended override; the two refused versions in between
    // add nothing.
    EXPECT_EQ(m_reload->Reloads(), 2);
    // The override is keyed by the id "GroundPaint", while the search goes by the object's name,
    // "Ground".
    ASSERT_NE(StagePaint("Ground"), nullptr);
    EXPECT_EQ(StagePaint("Ground")->m_color, Ink::Color(0, 0, 1, 1));
}

// The checker refuses only what the loaders refuse: every shipped file passes it.
TEST_F(LiveReloadTest, EveryShippedContentFilePassesTheCheck) {
    int checked = 0;
    for (const char* folder : {"Scenes", "Prefabs", "Configs"})
        for (const std::string& path : Ink::Resources::List(folder)) {
            // Check() takes the path as List() returns it, so the files are read from the copied
            // content. The problem's text is used only when the expectation fails, when there is
            // one to print.
            const auto problem = Ink::ContentValidator::Check(path);
            EXPECT_FALSE(problem) << problem->Text();
            ++checked;
        }
    // Without a lower bound, an empty listing would let the loop pass having checked nothing.
    EXPECT_GT(checked, 50);
}

}  // namespace
