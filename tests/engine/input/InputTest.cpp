/*
 * Queues pointer, key and mouse events, calls BeginFrame to apply them, and checks the state which
 * that frame then reports. Queued events stay invisible until BeginFrame, and one that would hide
 * an edge of the same pointer or key in that frame waits for a later call. The pointer tests
 * follow a contact through press, motion and release, both as a Touch and as mouse button 0. Input
 * is reached through static calls, so the tests count on starting with an empty queue, no contacts
 * and frame index 0.
 */
#include "engine/input/Input.h"

#include "engine/base/Log.h"
#include "engine/input/InputFixture.h"

#include <gtest/gtest.h>

using namespace Ink;

namespace {

// The keys differ only in their second number, so contacts are told apart by the whole key. The
// fingerId of a Touch is assigned by Input and does not come from here: FINGER_A is {5, 1} yet
// gets id 0 when it lands first.
constexpr PointerKey FINGER_A{5, 1};
constexpr PointerKey FINGER_B{5, 2};
constexpr PointerKey FINGER_C{5, 3};

// What button 0 should answer in one frame. The press frame is {true, true, false} and the release
// frame {false, false, true}: held turns true with the down edge and is already false with the up
// edge.
struct Primary { bool down, held, up; };

void ExpectPrimary(Primary expected) {
    EXPECT_EQ(Input::GetMouseButtonDown(0), expected.down);
    EXPECT_EQ(Input::GetMouseButton(0), expected.held);
    EXPECT_EQ(Input::GetMouseButtonUp(0), expected.up);
}

// Searches by fingerId because a touch's index is not its id: once id 0 is freed, id 1 can sit at
// index 0. Returns null if no touch has the id.
const Touch* FindFinger(int fingerId) {
    // Static so that the returned pointer outlives the call. The next call overwrites it, so read
    // one result before asking for another finger.
    static Touch found;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        found = Input::GetTouch(i);
        if (found.fingerId == fingerId) return &found;
    }
    return nullptr;
}

}  // namespace

TEST_F(InputTest, PrimaryPointerDownHeldUpEachLastTheirFrames) {
    Input::QueuePointerDown(Input::MOUSE_POINTER, {10.f, 20.f});
    SCOPED_TRACE("queued, not yet applied");
    ExpectPrimary({false, false, false});

    Input::BeginFrame();
    {
        SCOPED_TRACE("frame of the press");
        ExpectPrimary({true, true, false});
        EXPECT_EQ(Input::MousePosition(), Vector2(10.f, 20.f));
    }
    Input::BeginFrame();
    {
        SCOPED_TRACE("held");
        ExpectPrimary({false, true, false});
    }
    Input::QueuePointerUp(Input::MOUSE_POINTER, {30.f, 40.f});
    Input::BeginFrame();
    {
        SCOPED_TRACE("frame of the release");
        ExpectPrimary({false, false, true});
        EXPECT_EQ(Input::MousePosition(), Vector2(30.f, 40.f));  // swipes read the release point
    }
    Input::BeginFrame();
    {
        SCOPED_TRACE("after");
        ExpectPrimary({false, false, false});
        // The ended contact is gone, but the pointer position keeps the release point.
        EXPECT_EQ(Input::TouchCount(), 0);
        EXPECT_EQ(Input::MousePosition(), Vector2(30.f, 40.f));
    }
}

TEST_F(InputTest, PressAndReleaseWithinOneFrameAreSeenOnConsecutiveFrames) {
    // Down, up, down again and a key tap, all arriving before one frame: nothing is lost.
    Input::QueuePointerDown(Input::MOUSE_POINTER, {1.f, 1.f});
    Input::QueueKey(KeyCode::Space, true);
    Input::QueuePointerUp(Input::MOUSE_POINTER, {2.f, 2.f});
    Input::QueueKey(KeyCode::Space, false);
    Input::QueuePointerDown(Input::MOUSE_POINTER, {3.f, 3.f});

    // Takes the first pointer down and the Space down. The pointer up, the Space up and the second
    // down stay queued, hence 3 of the 5 events remain.
    Input::BeginFrame();
    ExpectPrimary({true, true, false});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(Input::QueuedCount(), 3);

    Input::BeginFrame();
    ExpectPrimary({false, false, true});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));

    // The second press had to wait because the frame before reported the release of the same
    // pointer.
    Input::BeginFrame();
    ExpectPrimary({true, true, false});
    EXPECT_EQ(Input::MousePosition(), Vector2(3.f, 3.f));
    EXPECT_EQ(Input::QueuedCount(), 0);
}

TEST_F(InputTest, TouchPhasesAndDeltas) {
    Input::QueuePointerDown(FINGER_A, {100.f, 100.f});
    Input::QueuePointerMove(FINGER_A, {104.f, 100.f});  // a move in the press frame stays Began
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(104.f, 100.f));
    // The position has followed the move, but the delta is zero since there is no earlier frame to
    // measure from.
    EXPECT_EQ(t.deltaPosition, Vector2(0.f));

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // Measured from (104, 100), the two moves add (6, -10) and (10, -10), which makes (16, -20).
    Input::QueuePointerMove(FINGER_A, {110.f, 90.f});
    Input::QueuePointerMove(FINGER_A, {120.f, 80.f});
    Input::BeginFrame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, Vector2(16.f, -20.f));  // summed over the frame's moves

    // A release carries a position too: 125 - 120 gives the last delta of 5.
    Input::QueuePointerUp(FINGER_A, {125.f, 80.f});
    Input::BeginFrame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.deltaPosition, Vector2(5.f, 0.f));

    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, FingerIdsAreLowestFreeAndThePrimaryIsFingerZero) {
    Input::QueuePointerDown(FINGER_A, {10.f, 10.f});
    Input::QueuePointerDown(FINGER_B, {20.f, 20.f});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::MousePosition(), Vector2(10.f, 10.f));

    // A lifts while C lands: A's id is still reported this frame, so C may not reuse it yet.
    Input::QueuePointerUp(FINGER_A, {11.f, 11.f});
    Input::QueuePointerDown(FINGER_C, {30.f, 30.f});
    Input::QueuePointerMove(FINGER_B, {25.f, 20.f});
    // Events of different pointers do not hold each other back, so all three apply in this frame.
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 3);
    EXPECT_EQ(FindFinger(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(FindFinger(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(FindFinger(2)->phase, TouchPhase::Began);
    // Button 0 still follows finger 0, so it reports A's release and not C's press.
    ExpectPrimary({false, false, true});

    Input::QueuePointerUp(FINGER_C, {30.f, 30.f});
    // The first call reports C as Ended, the second drops it.
    Input::BeginFrame();
    Input::BeginFrame();
    // Only B (id 1) is left; the next finger takes the freed id 0 and becomes the primary.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Input::QueuePointerDown(FINGER_A, {40.f, 40.f});
    Input::BeginFrame();
    EXPECT_EQ(FindFinger(0)->position, Vector2(40.f, 40.f));
    ExpectPrimary({true, true, false});
    EXPECT_EQ(Input::MousePosition(), Vector2(40.f, 40.f));
}

TEST_F(InputTest, WithMultiTouchOffALaterContactIsIgnoredThroughItsRelease) {
    Input::SetMultiTouchEnabled(false);
    Input::QueuePointerDown(FINGER_A, {10.f, 10.f});
    Input::QueuePointerDown(FINGER_B, {20.f, 20.f});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10.f, 10.f));

    Input::QueuePointerUp(FINGER_A, {10.f, 10.f});
    Input::BeginFrame();
    // B is still down from the ignored press. With A gone, its move and release must not create a
    // contact or a button edge.
    Input::QueuePointerMove(FINGER_B, {21.f, 21.f});
    Input::QueuePointerUp(FINGER_B, {22.f, 22.f});
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    ExpectPrimary({false, false, false});

    // The ignoring ended with B's release, so a new press with the same key counts.
    Input::QueuePointerDown(FINGER_B, {23.f, 23.f});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    ExpectPrimary({true, true, false});
}

TEST_F(InputTest, ContactsBeyondTheLimitAreDroppedWithOneWarning) {
    // Created before the presses so that it sees the warning. Two contacts are over the limit, but
    // a single line is expected.
    LogCapture log;
    for (int i = 0; i < Input::MAX_TOUCHES + 2; ++i) Input::QueuePointerDown(PointerKey{9, i}, {1.f, 1.f});
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), Input::MAX_TOUCHES);
    EXPECT_EQ(log.Count(LogLevel::Warning, "MAX_TOUCHES"), 1);
    // The keys start at 0, so number MAX_TOUCHES is the first one dropped.
    Input::QueuePointerUp(PointerKey{9, Input::MAX_TOUCHES}, {1.f, 1.f});  // a dropped contact's release
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), Input::MAX_TOUCHES);
}

TEST_F(InputTest, KeysAndSecondaryButtons) {
    Input::QueueKey(KeyCode::A, true);
    Input::QueueMouseButton(1, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::S));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));  // the right button is not the primary pointer
    EXPECT_EQ(Input::TouchCount(), 0);

    Input::QueueKey(KeyCode::A, true);  // a second down while held is no new press
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetMouseButton(1));

    Input::QueueKey(KeyCode::A, false);
    Input::QueueMouseButton(1, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, CancelAllReleasesEverything) {
    Input::QueuePointerDown(FINGER_A, {5.f, 5.f});
    Input::QueueKey(KeyCode::LeftArrow, true);
    Input::QueueCancelAll();  // waits a frame: the presses above must be seen first
    Input::BeginFrame();
    ExpectPrimary({true, true, false});
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));

    Input::BeginFrame();
    // The cancelled contact ends with phase Canceled instead of Ended, while button 0 and the key
    // report an ordinary release.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    ExpectPrimary({false, false, true});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));

    Input::QueuePointerUp(FINGER_A, {5.f, 5.f});  // the late release of a cancelled contact
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, HoverMovesThePointerPositionOnlyWhenNoPrimaryIsHeld) {
    Input::QueueMouseMove({50.f, 60.f});
    Input::BeginFrame();
    EXPECT_EQ(Input::MousePosition(), Vector2(50.f, 60.f));
    EXPECT_EQ(Input::TouchCount(), 0);

    Input::QueuePointerDown(FINGER_A, {1.f, 2.f});
    // Finger A becomes the primary in this frame, so the hover point (70, 80) is not taken over.
    Input::QueueMouseMove({70.f, 80.f});
    Input::BeginFrame();
    EXPECT_EQ(Input::MousePosition(), Vector2(1.f, 2.f));

    // While the left button holds the mouse contact, mouse motion moves that contact.
    Input::QueuePointerUp(FINGER_A, {1.f, 2.f});
    // Gives A's release its own frame, so that its touch is gone when the mouse press applies and
    // the mouse contact stands at index 0.
    Input::BeginFrame();
    Input::QueuePointerDown(Input::MOUSE_POINTER, {10.f, 10.f});
    Input::BeginFrame();
    Input::BeginFrame();
    Input::QueueMouseMove({12.f, 15.f});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(2.f, 5.f));
    EXPECT_EQ(Input::MousePosition(), Vector2(12.f, 15.f));
}

TEST_F(InputTest, SettingsAndMisuse) {
    EXPECT_TRUE(Input::CursorVisible());
    Input::SetCursorVisible(false);
    EXPECT_FALSE(Input::CursorVisible());
    EXPECT_TRUE(Input::MultiTouchEnabled());
    EXPECT_EQ(Input::FrameIndex(), 0u);
    Input::BeginFrame();
    EXPECT_EQ(Input::FrameIndex(), 1u);
    Input::Reset();
    EXPECT_TRUE(Input::CursorVisible());
    EXPECT_EQ(Input::FrameIndex(), 0u);
#ifdef NDEBUG
    // With no contact, index 0 is out of range and gives a Touch with fingerId -1; an unknown
    // button or key reads as not held. These queries are compiled only where NDEBUG is defined.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(200)));
#endif
}
