/*
 * Checks loading, placing and unloading of scenarios, which are groups of scenes kept under a key.
 * The fixture gives SceneManager a builder that makes scenes from JSON held in memory, so no scene
 * files are needed. Loading and unloading finish in a later frame, so the tests make a request,
 * call Frame() and then look at the roots, the loaded names and the callback counters. Placement
 * is judged by the joints between roots, where one ends and the next starts.
 */
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "levels/SceneHandler.h"
#include "levels/SceneRoot.h"

using namespace Ink;
using namespace TamGameplay;

namespace {

// Scenes A..D each hold one root 10 units long along its forward; E has no root.
class SceneHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        m_scenes.clear();
        for (const char* name : {"A", "B", "C", "D"})
            m_scenes[name] = nlohmann::json::parse(R"({"objects": [{"name": "Root", "components": [{"type": "SceneRoot",
                "m_startPosition": [0, 0, -1], "m_endPosition": [0, 0, 9], "m_endPointForward": [1, 0, 0]}]}]})");
        m_scenes["E"] = nlohmann::json::parse(R"({"objects": [{"name": "Prop"}]})");
        // The first function builds a scene by name, the second lists the names that exist. Both
        // capture the fixture, so SetUp installs a new pair each time.
        SceneManager::SetBuilder(
            [this](const std::string& name, Scene& into) { return ObjectBuilder::BuildScene(m_scenes[name], into, name); },
            [this] {
                std::vector<std::string> names;
                for (auto& [n, j] : m_scenes) names.push_back(n);
                return names;
            });
        m_handler = GameObject::Create("Handler")->AddComponent<SceneHandler>();
    }
    void TearDown() override { Engine::Reset(); }
    void Frame() { Engine::Tick(1.f / 60.f); }
    // The counter is held by reference, so it must live until the callback has run.
    SceneHandler::Callback Count(int& n) { return SceneHandler::Callback::Lambda([&n] { ++n; }); }
    Vector3 RootPos(const std::string& key, size_t i) { return m_handler->GetAllRootsForScenario(key).at(i)->transform()->position(); }

    std::map<std::string, nlohmann::json> m_scenes;
    SceneHandler* m_handler = nullptr;
};

// Compares by component with a small tolerance, since positions and directions that went through a
// rotation are rarely exact.
void ExpectVec(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The root's start point lies at z = -1, so the root moves to z = 1 to bring it to the origin. Its
// end is then at 1 + 9 = 10, and the second root needs z = 11 for its own start point to land
// there.
TEST_F(SceneHandlerTest, LoadCallsBackOneFrameLaterAfterRootsRegisteredEndToEnd) {
    int loaded = 0;
    m_handler->LoadScenario("k", std::vector<std::string>{"A", "B"}, Count(loaded));
    EXPECT_EQ(loaded, 0);
    Frame();
    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(m_handler->GetAllRootsForScenario("k").size(), 2u);
    ExpectVec(RootPos("k", 0), {0, 0, 1});   // start point on the origin
    ExpectVec(RootPos("k", 1), {0, 0, 11});  // starts where the first ended
}

// A's end direction is +x, so B must turn to face +x, and B's start point must still meet A's end
// point after the turn.
TEST_F(SceneHandlerTest, OrientationTurnsTheNextRootAlongTheEndDirection) {
    m_handler->m_useOrientation = true;
    m_handler->LoadScenario("k", std::vector<std::string>{"A", "B"});
    Frame();
    auto roots = m_handler->GetAllRootsForScenario("k");
    ExpectVec(roots[1]->transform()->forward(), roots[0]->EndPointForward());
    ExpectVec(roots[1]->transform()->position() + roots[1]->StartPoint(),
              roots[0]->transform()->position() + roots[0]->EndPoint());
}

TEST_F(SceneHandlerTest, TheNextScenariosFirstRootFacesWorldForward) {
    m_handler->m_useOrientation = true;
    m_handler->LoadScenario("first", "A");
    Frame();
    m_handler->LoadScenario("next", "B");
    Frame();
    // A ends facing +x; that direction belongs to the finished scenario, not to the next one.
    ExpectVec(m_handler->GetAllRootsForScenario("next").at(0)->transform()->forward(), {0, 0, 1});
}

// Both flags off continues from the last end: (5, 0, 10) plus the offset (5, 0, 0) gives (10, 0,
// 10). Keep starts from the origin, where the first scenario began, and reset starts from the
// origin as well, so both arrive at (5, 0, 0).
TEST_F(SceneHandlerTest, ResetKeepAndContinuePlacement) {
    struct Case { const char* name; bool reset, keep; Vector3 start; };
    // The first scenario starts at the origin, is placed at the offset (5,0,0) and ends at (5,0,10).
    const Case cases[] = {
        {"continue after the last root plus the offset", false, false, {10, 0, 10}},
        {"reset to the offset from the origin", true, false, {5, 0, 0}},
        {"keep: where the previous scenario started, plus the offset", false, true, {5, 0, 0}},
        {"keep wins over reset", true, true, {5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs the fixture's setup again so that each case gets a fresh engine and handler.
        // Otherwise the end point of the previous case would carry over into the next placement.
        SetUp();
        m_handler->m_sceneStartOffset = {5, 0, 0};
        m_handler->LoadScenario("first", "A");
        Frame();
        m_handler->LoadScenario("next", "B", {}, c.reset, c.keep);
        Frame();
        auto* root = m_handler->GetAllRootsForScenario("next").at(0);
        ExpectVec(root->transform()->position() + root->StartPoint(), c.start);
    }
}

TEST_F(SceneHandlerTest, UnloadCallsBackOneFrameLaterAndScenesWithoutRootsGoToo) {
    m_handler->LoadScenario("k", std::vector<std::string>{"A", "E"});
    Frame();
    int unloaded = 0;
    m_handler->UnloadScenario("k", Count(unloaded));
    EXPECT_EQ(unloaded, 0);
    // The names disappear at once, while the callback waits for the next frame.
    EXPECT_TRUE(m_handler->LoadedSceneNames().empty());
    Frame();
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("E"), nullptr) << "a scene without a root must not be left loaded";

    // A scenario made only of a scene without a root has no root to be found by, so UnloadAll must
    // reach it through its name. The counter carries on from the first unload, hence 2.
    m_handler->LoadScenario("bare", "E");
    Frame();
    m_handler->UnloadAll(Count(unloaded));
    Frame();
    EXPECT_EQ(unloaded, 2);
    EXPECT_EQ(SceneManager::GetSceneByName("E"), nullptr);
}

// Both loads are pending in the same frame, so a root must be matched to its own request rather
// than to the latest one. Unloading the first key then removes A and leaves B loaded.
TEST_F(SceneHandlerTest, RootsRegisterUnderTheirOwnScenarioWhenTwoAreRequestedInOneFrame) {
    m_handler->LoadScenario("first", "A");
    m_handler->LoadScenario("second", "B");
    Frame();
    EXPECT_EQ(m_handler->GetAllRootsForScenario("first").size(), 1u);
    EXPECT_EQ(m_handler->GetAllRootsForScenario("second").size(), 1u);
    m_handler->UnloadScenario("first");
    Frame();
    EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("B"), nullptr);
}

// A second load under the same key adds to the list instead of replacing it, and the scene is
// loaded again, which gives two roots. An unknown name is listed too, and its callback still
// comes, so a caller waiting for it does not hang.
TEST_F(SceneHandlerTest, LoadingAKeyTwiceListsEachNameTwiceAndUnknownNamesStillCallBack) {
    m_handler->LoadScenario("k", "A");
    m_handler->LoadScenario("k", "A");
    Frame();
    EXPECT_EQ(m_handler->LoadedSceneNames().at("k"), (std::vector<std::string>{"A", "A"}));
    EXPECT_EQ(m_handler->GetAllRootsForScenario("k").size(), 2u);
    int loaded = 0;
    LogCapture capture;
    m_handler->LoadScenario("missing", "Nope", Count(loaded));
    Frame();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(m_handler->LoadedSceneNames().at("missing").size(), 1u);
}

}  // namespace
