/*
 * Loads the demo scenes from the real assets and lets them run, to check that they start without
 * log complaints and that their main objects move. Load() brings in a scene by name and gives it a
 * frame, and Find() fetches an object for the checks. The limits on distance are loose: they tell
 * movement from standstill and do not fix a path.
 */
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/world/Camera.h"
#include "motion/FlockLead.h"
#include "motion/MotionFixture.h"
#include "motion/Pattern.h"
#include "motion/SplinePlacer.h"

using namespace Ink;

namespace {

// The demo scenes a game maker opens with --scene: they must load cleanly and move.
class DemoScenesTest : public InkTest::MotionFixture {
protected:
    // Loading is asynchronous, so a frame follows before callers look for objects. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    void Load(const std::string& name) {
        Resources::InstallSceneLoader();
        ASSERT_TRUE(SceneManager::IsInBuild(name));
        SceneManager::LoadSceneAsync(name, LoadSceneMode::Single);
        Frame(1.f / 60.f);
    }
    // Looks at root objects only, so a nested object is not found. The first match wins, and
    // nullptr means there is none.
    static GameObject* Find(const std::string& name) {
        for (Scene* scene : SceneManager::EngineAllScenes())
            for (GameObject* root : scene->GetRootGameObjects())
                if (root->GetName() == name) return root;
        return nullptr;
    }
};

TEST_F(DemoScenesTest, EachDemoLoadsWithoutComplaintsAndHasACamera) {
    for (const char* name : {"SplineDemo", "PatternDemo", "FlockDemo", "FrameDemo"}) {
        SCOPED_TRACE(name);
        Engine::Reset();
        // Starts capturing after the reset and before the load, so it covers the loading as well
        // as the two seconds of play that follow.
        LogCapture capture;
        Load(name);
        Frames(120, 1.f / 60.f);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0) << (capture.Lines().empty() ? "" : capture.Lines()[0].text);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 0) << (capture.Lines().empty() ? "" : capture.Lines()[0].text);
        ASSERT_NE(Camera::main(), nullptr);
        EXPECT_EQ(Camera::main()->gameObject()->tag(), "MainCamera");
    }
}

TEST_F(DemoScenesTest, TheSplineDemoPlacesItsLanternsAndMovesItsRider) {
    Load("SplineDemo");
    GameObject* lanterns = Find("Lanterns");
    ASSERT_NE(lanterns, nullptr);
    EXPECT_EQ(lanterns->transform()->childCount(), 22);
    GameObject* rider = Find("Rider");
    ASSERT_NE(rider, nullptr);
    Vector3 before = rider->transform()->position();
    Frames(30, 1.f / 60.f);
    // Half a second of play must carry the rider more than half a unit.
    EXPECT_GT(Vec::Distance(before, rider->transform()->position()), 0.5f);
}

TEST_F(DemoScenesTest, TheFlockDemoKeepsItsAgentsNearTheLeader) {
    Load("FlockDemo");
    GameObject* leader = Find("Leader");
    ASSERT_NE(leader, nullptr);
    auto* lead = leader->GetComponent<TamGameplay::FlockLead>();
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->SizeOfFlock(), 24);
    // Ten seconds give the 24 agents time to settle before the centre of the flock is compared
    // with the leader.
    Frames(600, 1.f / 60.f);
    Vector3 centre = lead->GetCentrePosition();
    EXPECT_LT(Vec::Distance(centre, leader->transform()->position()), 4.f);
}

TEST_F(DemoScenesTest, TheFrameDemoMovesItsCameraWithTheGroup) {
    Load("FrameDemo");
    Vector3 first = Camera::main()->transform()->position();
    Frames(90, 1.f / 60.f);
    EXPECT_GT(Vec::Distance(first, Camera::main()->transform()->position()), 0.1f);
}

}  // namespace
