/*
 * Drives the drag, offset and joystick controls with scripted pointer input and compares the exact
 * sequence of calls and offsets their receiver gets. Down, Move and Up each queue one pointer
 * event and run one frame, so a test reads as a list of frames. Offsets are fractions of the
 * screen width: 60 pixels on the 1000 pixel screen report 0.06. The joystick tests build on the
 * same fixture and add a canvas element for the stick, which must appear, follow the base and
 * disappear with the press. Receivers are registered by hand for the drag and offset controls,
 * while the joystick looks for one on its own object in its first frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/RenderSystem.h"
#include "input/DragControl.h"
#include "input/OffsetControl.h"
#include "input/TouchArea.h"
#include "input/VirtualJoystick.h"
#include "ui/CanvasPositioningExtensions.h"

using namespace Ink;
using namespace TamGameplay;

namespace {

// These must match the size given to the render device in SetUp, since the expected offsets and
// canvas points are worked out from them.
constexpr float SCREEN_W = 1000.f;
constexpr float SCREEN_H = 2000.f;
constexpr float Y = 500.f;

// One receiver for all three controls: the interfaces share their operations.
struct Recorder : Component, IDragControllable, IOffsetControllable, IJoyControllable {
    // One letter per call, in order: S for start, C for a change, P for stop. "SCCP" is a press,
    // two reports and a release.
    std::string calls;
    std::vector<Vector2> reports;
    std::string* outlive = nullptr;  // copy of calls that survives this component
    void Note(char c) {
        calls += c;
        if (outlive) *outlive += c;
    }
    void ControlChanged(Vector2 offset) override {
        Note('C');
        reports.push_back(offset);
    }
    void ControlStop() override { Note('P'); }
    void ControlStart() override { Note('S'); }
};

class PointerControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        RenderSystem::Get().SetDevice(std::make_unique<NullRenderDevice>(1000, 2000));
        UiSystem::Get();
        m_canvas = UiBuild::CreateCanvas("Canvas");
        // Stretched over the whole canvas, so a press at any x used here lands on the touch area.
        GameObject* area = UiBuild::Stretched("TouchArea", m_canvas->transform());
        area->AddComponent<Image>()->SetColor(Color::Clear());
        area->AddComponent<TouchArea>();
    }
    void TearDown() override {
        Engine::Reset();
        RenderSystem::Get().SetDevice(nullptr);
    }
    static void Frame() { Engine::Tick(1.f / 60.f); }
    static void Down(float x) {
        ScriptedInput::PointerDown({x, Y});
        Frame();
    }
    static void Move(float x) {
        ScriptedInput::PointerMove({x, Y});
        Frame();
    }
    static void Up(float x) {
        ScriptedInput::PointerUp({x, Y});
        Frame();
    }
    // Puts the receiver on the object before the control, so it is there by the control's first
    // frame. Without a receiver the pointer passed in is left untouched. Nothing is registered
    // here; that is up to the test.
    template <class T>
    T* Make(Recorder** receiver, bool withReceiver = true) {
        GameObject* go = GameObject::Create("Control");
        if (withReceiver) *receiver = go->AddComponent<Recorder>();
        return go->AddComponent<T>();
    }

    Canvas* m_canvas = nullptr;
};

void ExpectReports(const Recorder& r, const std::vector<Vector2>& expected) {
    // An ASSERT in a helper leaves only the helper, not the calling test. It is enough to keep the
    // loop from reading past the shorter list.
    ASSERT_EQ(r.reports.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(r.reports[i].x, expected[i].x, 1e-5f);
        EXPECT_NEAR(r.reports[i].y, expected[i].y, 1e-5f);
    }
}

TEST_F(PointerControlsTest, DeadZoneHoldsUntilLeftOnceThenOffsetOrDragReports) {
    struct Case { const char* name; bool drag; float factor; std::vector<Vector2> reports; };
    // Press at 100, then 140 (inside: 0.04), 160 (out: 0.06), back to 150, then still.
    const Case cases[] = {
        {"offset", false, 1.f, {{0.06f, 0}, {0.05f, 0}, {0.05f, 0}}},
        {"offset x2", false, 2.f, {{0.12f, 0}, {0.1f, 0}, {0.1f, 0}}},
        {"drag", true, 1.f, {{0.06f, 0}, {-0.01f, 0}, {0.f, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder* r = nullptr;
        if (c.drag) {
            auto* control = Make<DragControl>(&r);
            control->SetFactor(c.factor);
            control->RegisterControllable(r);
        } else {
            auto* control = Make<OffsetControl>(&r);
            control->SetFactor(c.factor);
            control->RegisterControllable(r);
        }
        Down(100);
        Move(140);
        EXPECT_TRUE(r->reports.empty()) << "0.04 lies inside the dead zone";
        Move(160);
        Move(150);
        Frame();
        Up(150);
        ExpectReports(*r, c.reports);
        // The still frame reports as well, and the release frame adds a stop but no further
        // change.
        EXPECT_EQ(r->calls, "SCCCP");
        // Removes this row's control and runs a frame, so that it is gone before the next row
        // presses.
        Destroy(r->gameObject());
        Frame();
    }
}

TEST_F(PointerControlsTest, ControlsWithoutALiveReceiverIgnorePresses) {
    Recorder* r = nullptr;
    auto* drag = Make<DragControl>(&r);
    Down(100);
    // 200 pixels are far outside the dead zone, so the silence can only come from the missing
    // receiver.
    Move(300);
    Up(300);
    EXPECT_EQ(r->calls, "") << "never registered";

    drag->RegisterControllable(r);
    drag->DeregisterControllble();
    Down(100);
    Up(100);
    EXPECT_EQ(r->calls, "") << "deregistered";

    // A receiver destroyed while held reads as none through its handle.
    Recorder* other = nullptr;
    auto* offset = Make<OffsetControl>(&other);
    offset->RegisterControllable(other);
    Down(100);
    EXPECT_EQ(other->calls, "S");
    // Destroys only the receiver component; the control and its object live on. From here on the
    // raw pointer must not be read, so the check asks the control instead.
    Destroy(other);
    Move(300);
    Up(300);
    EXPECT_FALSE(offset->IsMoving()) << "nothing is measured for a destroyed receiver";
}

TEST_F(PointerControlsTest, OffsetControlStartsAReceiverRegisteredWhileHeld) {
    // The press comes before the control exists. The control still finds the pointer held, starts
    // its receiver late and measures from the press point: (200 - 100) / 1000 = 0.1.
    Down(100);
    Recorder* r = nullptr;
    auto* control = Make<OffsetControl>(&r);
    control->RegisterControllable(r);
    Move(200);
    EXPECT_TRUE(control->IsMouseDown());
    Up(200);
    EXPECT_EQ(r->calls, "SCP");
    ExpectReports(*r, {{0.1f, 0}});

    // The drag control is started only by a press it sees.
    Down(100);
    Recorder* late = nullptr;
    auto* drag = Make<DragControl>(&late);
    drag->RegisterControllable(late);
    Move(200);
    EXPECT_EQ(late->calls, "");
}

class JoystickTest : public PointerControlsTest {
protected:
    // Sets up the canvas and the hidden stick, then runs one frame in which the joystick picks up
    // the receiver on its own object. That is why the tests can press at once without registering
    // anything.
    VirtualJoystick* MakeJoystick(bool withReceiver = true) {
        m_stick = Make<VirtualJoystick>(&m_receiver, withReceiver);
        m_visuals = UiBuild::Element("Stick", m_canvas->transform());
        m_visuals->SetActive(false);
        m_stick->SetCanvas(m_canvas);
        m_stick->RegisterUIVisuals(m_visuals);
        Frame();
        return m_stick;
    }
    Vector2 VisualsAt() const { return UiBuild::RectOf(m_visuals)->anchoredPosition(); }
    // The expected place of the stick for a finger at this x. The conversion it relies on has its
    // own test at the end.
    Vector2 CanvasPointOf(float screenX) const {
        const Vector3 p = CanvasPositioningExtensions::ScreenToCanvasPosition(m_canvas, {screenX, Y, 0});
        return {p.x, p.y};
    }

    VirtualJoystick* m_stick = nullptr;
    Recorder* m_receiver = nullptr;
    GameObject* m_visuals = nullptr;
};

TEST_F(JoystickTest, BaseFollowsAFingerPulledBeyondTheFollowDistance) {
    MakeJoystick();
    Down(200);
    EXPECT_TRUE(m_visuals->activeSelf());
    EXPECT_EQ(VisualsAt(), CanvasPointOf(200));
    // The finger is now 500 pixels from the base at 200, beyond the 300 it may be away, so the
    // base is pulled to 700 - 300 = 400 and the report is capped at 0.3. Going back to 600 leaves
    // the base alone and reports 0.2.
    Move(700);
    EXPECT_FLOAT_EQ(m_stick->Base().x, 400.f) << "300 pixels left of the finger";
    EXPECT_EQ(VisualsAt(), CanvasPointOf(400));
    Move(600);
    EXPECT_FLOAT_EQ(m_stick->Base().x, 400.f) << "inside the follow distance the base stays";
    Up(600);
    EXPECT_FALSE(m_visuals->activeSelf());
    EXPECT_EQ(m_receiver->calls, "SCCP");
    ExpectReports(*m_receiver, {{0.3f, 0}, {0.2f, 0}});
}

TEST_F(JoystickTest, PicksOnlyTheReceiverOnItsOwnObject) {
    MakeJoystick(false);
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    Recorder* outside = elsewhere->AddComponent<Recorder>();
    VirtualJoystick* late = Make<VirtualJoystick>(&m_receiver, false);
    // Registered before the joystick's first frame, which searches its own object, finds nothing
    // and overwrites this receiver with none.
    late->RegisterControllable(outside);
    Frame();
    Down(200);
    Move(700);
    Up(700);
    EXPECT_EQ(outside->calls, "") << "the first frame replaced it with none";
    EXPECT_FALSE(m_visuals->activeSelf());

    m_stick->RegisterControllable(outside);
    Down(200);
    Up(200);
    EXPECT_EQ(outside->calls, "SP") << "registered after the first frame it stays";
}

TEST_F(JoystickTest, DeactivationWhileHeldStopsOnceAndHidesTheStick) {
    MakeJoystick();
    std::string calls;
    // The receiver sits on the joystick's own object and is destroyed with it below, so the calls
    // are also written to a string that outlives it.
    m_receiver->outlive = &calls;
    Down(200);
    // No frame runs before the check, so the stop has to come from the deactivation itself.
    m_stick->gameObject()->SetActive(false);
    EXPECT_EQ(calls, "SP");
    EXPECT_FALSE(m_visuals->activeSelf());
    Up(200);
    Destroy(m_stick->gameObject());
    Frame();
    EXPECT_EQ(calls, "SP") << "neither the release nor the destruction stops again";
}

TEST_F(JoystickTest, ResetStickPositionRecentresOnlyWithAReceiver) {
    MakeJoystick();
    m_stick->DeregisterControllble();
    Down(200);
    // With no receiver the reset must do nothing, even while the pointer is held.
    m_stick->ResetStickPosition();
    Up(200);
    EXPECT_EQ(m_receiver->calls, "");

    m_stick->RegisterControllable(m_receiver);
    Down(200);
    Move(400);
    // Moves the base under the finger at 400 and reports a zero offset straight away, without
    // waiting for a frame. The next move is measured from there: 420 - 400 gives 0.02.
    m_stick->ResetStickPosition();
    EXPECT_FLOAT_EQ(m_stick->Base().x, 400.f);
    Move(420);
    Up(420);
    EXPECT_EQ(m_receiver->calls, "SCCCP");
    ExpectReports(*m_receiver, {{0.2f, 0}, {0.f, 0}, {0.02f, 0}});
}

TEST_F(JoystickTest, FixedUpdateModeEvaluatesInThePhysicsStep) {
    MakeJoystick();
    // The second argument moves the evaluation from the frame to the physics step.
    m_stick->RegisterControllable(m_receiver, true);
    Down(200);
    // Sent directly because the Move helper would also run a frame of its own length. Steps run
    // before input within a frame, so the first tick below still sees the old position and the
    // second one reports (300 - 200) / 1000 = 0.1.
    ScriptedInput::PointerMove({300, Y});
    Engine::Tick(0.02f);
    EXPECT_TRUE(m_receiver->reports.empty()) << "this frame's steps ran before the move arrived";
    Engine::Tick(0.02f);
    ASSERT_FALSE(m_receiver->reports.empty());
    EXPECT_NEAR(m_receiver->reports[0].x, 0.1f, 1e-5f);
}

TEST_F(JoystickTest, TheTemplateShowsItsStickOnTheScreenCanvasWhileHeld) {
    const Prefab* prefab = Resources::LoadPrefab("Prefabs/Controls/VirtualJoystick");
    ASSERT_NE(prefab, nullptr);
    GameObject* go = Instantiate(prefab, m_canvas->transform());
    // Added after the prefab is instantiated but before the first frame, still in time for the
    // joystick to find it.
    m_receiver = go->AddComponent<Recorder>();
    m_visuals = go->transform()->Find("Visuals")->gameObject();
    Frame();
    EXPECT_FALSE(m_visuals->activeSelf());
    Down(200);
    EXPECT_TRUE(m_visuals->activeSelf());
    EXPECT_EQ(VisualsAt(), CanvasPointOf(200)) << "on the canvas above it, none being named";
    Move(700);
    EXPECT_EQ(VisualsAt(), CanvasPointOf(400));
    Up(700);
    EXPECT_FALSE(m_visuals->activeSelf());
    EXPECT_EQ(m_receiver->calls, "SCP");
}

TEST_F(JoystickTest, TheKnobLeansWithTheFingerToTheRingsEdgeAtTheFollowDistance) {
    GameObject* go = Instantiate(Resources::LoadPrefab("Prefabs/Controls/VirtualJoystick"), m_canvas->transform());
    m_receiver = go->AddComponent<Recorder>();
    RectTransform* knob = UiBuild::RectOf(go->transform()->Find("Visuals/Stick")->gameObject());
    Frame();
    // A 320 ring around a 140 knob leaves it 90 to lean; the follow distance is 300 pixels here.
    struct Step { float finger; float knobX; const char* what; };
    Down(200);
    EXPECT_EQ(knob->anchoredPosition(), Vector2(0, 0)) << "centred under the finger";
    // The lean is the distance from the base divided by 300, times 90. At 350 it is 150 / 300 * 90
    // = 45. At 900 the base has followed to 600, so the knob is at the full 90. At 800 the base
    // stays at 600 and 200 / 300 * 90 = 60.
    for (const Step& s : {Step{350, 45, "half the follow distance: half way out"},
                          Step{900, 90, "pulled beyond it: at the edge, the base following"},
                          Step{800, 60, "back inside: two thirds"}}) {
        Move(s.finger);
        EXPECT_NEAR(knob->anchoredPosition().x, s.knobX, 1e-3f) << s.what;
        EXPECT_NEAR(knob->anchoredPosition().y, 0.f, 1e-3f);
    }
    Up(800);
    // The last press ended with a lean of 60, so a centred knob here shows that nothing is carried
    // over.
    Down(100);
    EXPECT_EQ(knob->anchoredPosition(), Vector2(0, 0)) << "a new press starts centred";
}

TEST_F(PointerControlsTest, ScreenPointsMapToCentredCanvasCoordinates) {
    const Vector2 size = m_canvas->RectSize();
    struct Case { Vector3 screen; Vector3 canvas; };
    // Screen points count from a corner, canvas points from the centre. Expected values are
    // fractions of the canvas size, which need not equal the pixel size: a quarter of the screen
    // height lies a quarter of the canvas height below the centre.
    const Case cases[] = {
        {{SCREEN_W / 2, SCREEN_H / 2, 0}, {0, 0, 0}},
        {{0, 0, 0}, {-size.x / 2, -size.y / 2, 0}},
        {{SCREEN_W, SCREEN_H / 4, 0}, {size.x / 2, -size.y / 4, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 p = CanvasPositioningExtensions::ScreenToCanvasPosition(m_canvas, c.screen);
        EXPECT_NEAR(p.x, c.canvas.x, 1e-3f);
        EXPECT_NEAR(p.y, c.canvas.y, 1e-3f);
        EXPECT_EQ(p.z, 0.f);
    }
}

}  // namespace
