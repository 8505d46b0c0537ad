/*
 * Runs a small capture scene, built from inline JSON, through its life: frozen, started by a
 * press, ramped by later presses, completed and restarted. Presses go through a static touch event
 * and take effect immediately, while ramps advance with each engine tick. The tests then read
 * animator speed, global time scale, both clip players, the hint and the overlay. A last test,
 * outside the fixture, compares the clocks of the two clip players without a scene.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/SequencePlayer.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/VideoPlayer.h"
#include "input/TouchArea.h"
#include "ui/capture/CPIAnimationPlayer.h"
#include "ui/capture/CPICompletedEvent.h"
#include "ui/capture/CPILevelCompleteScreen.h"

using namespace Ink;
using TamGameplay::TouchArea;

namespace {

// A capture scene: a controller, a 2 s sequence that raises the completion event at its end, a
// long video, the hint and the overlay. Frames are 0.125 s (exact in binary), so a 0.5 s ramp
// takes exactly four frames.
constexpr float FRAME = 0.125f;
// The "$ref" values name the "id" of another object or component, so the player controls three
// objects and the finished sequence calls TriggerCompleteEvent. The null in m_gameObjects makes
// the player cope with an empty slot. The Animator sits on a child of "props", so it must be
// reached through the hierarchy. With m_playStopTime at 0.5, one 0.125 s frame moves a ramp by
// 0.25.
constexpr const char* SCENE = R"({"objects": [
    {"name": "Props", "id": "props", "children": [{"name": "Mill", "components": [{"type": "Animator", "m_layers": [
        {"name": "Base", "states": [{"name": "Spin", "length": 4, "loop": true,
            "tracks": [{"path": "", "property": "Rotation", "keys": [{"time": 0, "value": 0}, {"time": 4, "value": 360}]}]}]}]}]}]},
    {"name": "Timeline", "id": "timeline", "components": [
        {"type": "SequencePlayer", "m_clip": {"name": "Drive", "length": 2,
            "tracks": [{"path": "", "property": "Position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 2, "value": [2, 0]}]}]},
         "m_onFinished": [{"target": {"$ref": "complete"}, "method": "TriggerCompleteEvent"}]},
        {"type": "CPICompletedEvent", "id": "complete"}]},
    {"name": "Video", "id": "video", "components": [{"type": "VideoPlayer", "m_clip": {"name": "Reel", "length": 100}}]},
    {"name": "Capture", "components": [{"type": "CPIAnimationPlayer",
        "m_gameObjects": [{"$ref": "props"}, {"$ref": "timeline"}, {"$ref": "video"}, null], "m_playStopTime": 0.5}]},
    {"name": "Hint", "components": [{"type": "UiAnimator", "m_unscaledTime": true, "m_states": [
        {"name": "CPI_FTUE_In", "length": 1, "loop": true}, {"name": "CPI_FTUE_Out", "length": 0.25}]}, {"type": "CPIFTUE"}]},
    {"name": "Canvas", "components": [{"type": "CPICanvas", "m_levelCompleteScreen": {"$ref": "overlay"}}], "children": [
        {"name": "LevelComplete", "id": "overlay", "components": [{"type": "CPILevelCompleteScreen"}]}]}
]})";

class CaptureModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // The builder ignores which scene is meant and parses the same JSON on every load, so a
        // restart gets a scene in its initial state.
        SceneManager::SetBuilder(
            [](const std::string& name, Scene& into) {
                return ObjectBuilder::BuildScene(nlohmann::json::parse(SCENE), into, "Scenes/" + name);
            },
            [] { return std::vector<std::string>{"Capture"}; });
        SceneManager::LoadSceneAsync("Capture", LoadSceneMode::Single);
        // The load is asynchronous, so a tick is needed before the scene's objects can be found.
        Frame();
    }
    void TearDown() override {
        Engine::Reset();
        // Empty callables replace the builder, so later tests do not inherit this scene.
        SceneManager::SetBuilder({}, {});
    }
    void Frame() { Engine::Tick(FRAME); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    template <class T>
    T* Get(const char* name) {
        // The true argument also finds inactive objects, which the hidden overlay needs. The
        // search runs afresh on each call because a restart replaces the objects, and a stored
        // pointer would refer to the old scene. A missing object or component gives null.
        GameObject* go = UiAutomation::Find(name, true);
        return go ? go->GetComponent<T>() : nullptr;
    }
    CPIAnimationPlayer* player() { return Get<CPIAnimationPlayer>("Capture"); }
    float speed() { return Get<Animator>("Mill")->speed(); }
    SequencePlayer* timeline() { return Get<SequencePlayer>("Timeline"); }
    VideoPlayer* video() { return Get<VideoPlayer>("Video"); }
    std::string hint() { return Get<UiAnimator>("Hint")->CurrentState(); }
    static void Press(TouchArea::PressType p) { TouchArea::SendInputEvent(p); }
};

TEST_F(CaptureModeTest, FrozenUntilTheFirstPressWhichStartsTheSequence) {
    EXPECT_FLOAT_EQ(speed(), 0.f);
    // The frozen state comes from animator speed 0 and stopped players; global time is already
    // running at 1.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(timeline()->IsPlaying());
    EXPECT_FALSE(video()->IsPlaying());
    EXPECT_EQ(hint(), "CPI_FTUE_In");
    EXPECT_FALSE(UiAutomation::Find("LevelComplete", true)->activeSelf());

    Press(TouchArea::PressType::DOWN);
    EXPECT_TRUE(player()->playing());
    EXPECT_TRUE(timeline()->IsPlaying());
    EXPECT_TRUE(video()->IsPlaying());
    EXPECT_EQ(hint(), "CPI_FTUE_Out");
    for (float expected : {0.25f, 0.5f, 0.75f, 1.f}) {
        Frame();
        EXPECT_FLOAT_EQ(speed(), expected);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.f) << "the first press starts the sequence, it does not ramp time";
    }
}

TEST_F(CaptureModeTest, LaterPressesRampSpeedAndTimeScaleOnRealTime) {
    Press(TouchArea::PressType::DOWN);
    // Four frames complete the first speed ramp, so the release below starts from speed 1.
    Frames(4);
    Press(TouchArea::PressType::UP);
    EXPECT_EQ(hint(), "CPI_FTUE_In");
    EXPECT_FALSE(video()->IsPlaying());
    Frames(4);
    // These are assertions because the hold check that follows means nothing unless time has
    // really stopped.
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.f);
    ASSERT_FLOAT_EQ(speed(), 0.f);

    // At time scale 0 the sequence holds; the ramps still count real seconds.
    const float held = timeline()->time();
    // With time scale 0 the held time must not move at all, hence the comparison with the stored
    // value.
    Frames(3);
    EXPECT_FLOAT_EQ(timeline()->time(), held);
    Press(TouchArea::PressType::DOWN);
    EXPECT_TRUE(timeline()->IsPlaying());
    for (float expected : {0.25f, 0.5f, 0.75f, 1.f}) {
        Frame();
        EXPECT_FLOAT_EQ(speed(), expected);
        EXPECT_FLOAT_EQ(Time::timeScale(), expected);
    }
    // At most twelve frames here run with a time scale above 0, which is 1.5 s at full speed. The
    // 2 s sequence therefore cannot complete and disable the player in the middle of the test.
    EXPECT_GT(timeline()->time(), held);
}

// Two ramps overlap in each tap. The press ramp covers frames 1 to 4 and ends at 1; the release
// ramp starts one frame later, covers frames 2 to 5 and ends at 0. The later end must decide the
// result.
TEST_F(CaptureModeTest, QuickTapEndsAtSpeedZeroOnceBothRampsFinish) {
    for (int tap = 0; tap < 2; ++tap) {  // the first tap starts the sequence, the second ramps time
        Press(TouchArea::PressType::DOWN);
        Frame();
        Press(TouchArea::PressType::UP);
        Frames(3);  // the press's ramp ends here with 1; the release's is still running
        Frame();
        EXPECT_FLOAT_EQ(speed(), 0.f) << "tap " << tap;
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.f) << "tap " << tap;
        // One more full ramp length shows that no leftover ramp raises the speed again.
        Frames(4);
        EXPECT_FLOAT_EQ(speed(), 0.f) << "tap " << tap;
    }
}

TEST_F(CaptureModeTest, AfterCompletionPressesChangeNothingAndContinueRestarts) {
    Press(TouchArea::PressType::DOWN);
    // Sixteen frames of 0.125 s make the 2 s, and the seventeenth leaves one to spare.
    Frames(17);  // 2 s of sequence at time scale 1
    ASSERT_FALSE(player()->enabled());
    EXPECT_FALSE(UiAutomation::Find("Hint", true)->activeSelf());
    EXPECT_TRUE(UiAutomation::Find("LevelComplete", true)->activeSelf());

    Press(TouchArea::PressType::UP);
    // Four frames are as long as a whole ramp, so a release that still had an effect would have
    // brought both values to 0 by now.
    Frames(4);
    EXPECT_FLOAT_EQ(speed(), 1.f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(video()->IsPlaying());

    // The counts are taken while the old scene is still loaded. After the restart they must match;
    // a component that failed to unsubscribe would leave them higher.
    const int pressListeners = TouchArea::Input.Count(), completeListeners = CPICompletedEvent::CPILevelComplete.Count();
    Get<CPILevelCompleteScreen>("LevelComplete")->PressedContinue();
    Frames(2);
    ASSERT_NE(player(), nullptr);
    EXPECT_TRUE(player()->enabled());
    EXPECT_FALSE(player()->playing());
    EXPECT_FLOAT_EQ(speed(), 0.f);
    EXPECT_TRUE(UiAutomation::Find("Hint", true)->activeSelf());
    EXPECT_FALSE(UiAutomation::Find("LevelComplete", true)->activeSelf());
    // The old scene's components left both events as the new ones joined.
    EXPECT_EQ(TouchArea::Input.Count(), pressListeners);
    EXPECT_EQ(CPICompletedEvent::CPILevelComplete.Count(), completeListeners);
}

// Needs no scene, so it resets the engine itself at both ends, which also keeps the changed time
// scale from reaching other tests.
TEST(ClipPlayerClockTest, SequencesFollowTheTimeScaleVideosRealTime) {
    Engine::Reset();
    GameObject* go = GameObject::Create("Players");
    auto* sequence = go->AddComponent<SequencePlayer>();
    auto* video = go->AddComponent<VideoPlayer>();
    // The casts give both pointers the one type that the braced list requires.
    for (ClipPlayer* p : {static_cast<ClipPlayer*>(sequence), static_cast<ClipPlayer*>(video)}) {
        // A length of 10 s keeps both clips from ending during the 1 s of ticks.
        p->clip().m_length = 10.f;
        p->Play();
    }
    Time::SetTimeScale(0.f);
    for (int i = 0; i < 4; ++i) Engine::Tick(FRAME);
    EXPECT_FLOAT_EQ(sequence->time(), 0.f);
    EXPECT_FLOAT_EQ(video->time(), 0.5f);
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 4; ++i) Engine::Tick(FRAME);
    // The second 0.5 s of ticks counts half for the sequence, 0 + 0.25, and fully for the video,
    // 0.5 + 0.5.
    EXPECT_FLOAT_EQ(sequence->time(), 0.25f);
    EXPECT_FLOAT_EQ(video->time(), 1.f);
    Engine::Reset();
}

}  // namespace
