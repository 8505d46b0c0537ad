/*
 * Schedules pointer and key events for given frames and compares what Input then reports frame by
 * frame. A frame number is the FrameIndex that BeginFrame reaches, so frame 1 is the first call
 * after the start. Scripted and device events wait in the same queue, and BeginFrame applies those
 * that are due.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/InputFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Ink;

namespace {

// One row per frame: what the primary pointer reported.
struct FrameReport {
    bool down, held, up;
    Vector2 position;
    bool operator==(const FrameReport&) const = default;
};

// Entry i is read after the (i + 1)th BeginFrame of this call; in a test that has run no frame
// before, entry 0 is frame 1.
std::vector<FrameReport> RunFrames(int count) {
    std::vector<FrameReport> frames;
    for (int i = 0; i < count; ++i) {
        Input::BeginFrame();
        frames.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                          Input::MousePosition()});
    }
    return frames;
}

}  // namespace

TEST_F(InputTest, ScriptedEventsApplyOnTheirFrame) {
    ScriptedInput::PointerDown({10.f, 10.f}, 3);
    ScriptedInput::PointerMove({20.f, 10.f}, 4);
    ScriptedInput::PointerUp({30.f, 10.f}, 6);
    std::vector<FrameReport> expected = {
        {false, false, false, {0.f, 0.f}},    // frame 1
        {false, false, false, {0.f, 0.f}},    // frame 2
        {true, true, false, {10.f, 10.f}},    // frame 3: down
        {false, true, false, {20.f, 10.f}},   // frame 4: moved
        {false, true, false, {20.f, 10.f}},   // frame 5
        {false, false, true, {30.f, 10.f}},   // frame 6: up
        {false, false, false, {30.f, 10.f}},  // frame 7
    };
    EXPECT_EQ(RunFrames(7), expected);
}

TEST_F(InputTest, ScriptedNextFrameAndPastFramesApplyAtTheNextBeginFrame) {
    RunFrames(5);
    ScriptedInput::Tap({7.f, 8.f});  // next frame: down on 6, up on 7
    ScriptedInput::KeyPress(KeyCode::K, 2);  // already past: applies at once
    Input::BeginFrame();
    EXPECT_EQ(Input::FrameIndex(), 6u);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::K));
    // Down and up of K are both overdue, yet the up waits until here so that the press is seen for
    // a frame.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::K));
    EXPECT_EQ(Input::QueuedCount(), 0);
}

TEST_F(InputTest, ScriptedDragMovesOneStepPerFrame) {
    // Three steps take five frames: the press on frame 1, moves of (30, 10) on frames 2 to 4, and
    // the release at the end point on frame 5.
    ScriptedInput::Drag({0.f, 0.f}, {90.f, 30.f}, 3, 1);
    std::vector<FrameReport> expected = {
        {true, true, false, {0.f, 0.f}},
        {false, true, false, {30.f, 10.f}},
        {false, true, false, {60.f, 20.f}},
        {false, true, false, {90.f, 30.f}},
        {false, false, true, {90.f, 30.f}},
    };
    EXPECT_EQ(RunFrames(5), expected);
}

TEST_F(InputTest, ScriptedFingersAndDeviceEventsShareOneQueue) {
    ScriptedInput::PointerDown({1.f, 1.f}, ScriptedInput::NEXT_FRAME, 0);
    Input::QueuePointerDown(Input::MOUSE_POINTER, {2.f, 2.f});
    // The last argument names the script's finger, not the reported id: script finger 1 lands
    // third and gets fingerId 2.
    ScriptedInput::PointerDown({3.f, 3.f}, ScriptedInput::NEXT_FRAME, 1);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Input::GetTouch(i).fingerId, i);
        EXPECT_EQ(Input::GetTouch(i).position, Vector2(1.f + i, 1.f + i));
    }
    // A script scheduled later does not hold back device events queued after it.
    ScriptedInput::PointerUp({1.f, 1.f}, 10, 0);
    Input::QueuePointerUp(Input::MOUSE_POINTER, {2.f, 2.f});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    // Only the release set for frame 10 is left; this is frame 2.
    EXPECT_EQ(Input::QueuedCount(), 1);
}
