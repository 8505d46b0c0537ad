/*
 * Drives a full-screen TouchArea with scripted fingers and checks the presses it reports, its held
 * state and the finger queries behind TamInput. The fixture builds a canvas on a 1080 x 1920 null
 * device and records the area's static event as a string of D and U. Down() and Up() script one
 * finger and advance one frame, so the result can be read right after the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/RenderSystem.h"
#include "input/IInputGate.h"
#include "input/InputExtension.h"
#include "input/TamInput.h"
#include "input/TouchArea.h"

using namespace Ink;
using TamGameplay::TouchArea;

namespace {

class TouchAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // The size matters to the last test, which divides pixel positions by the width of 1080.
        RenderSystem::Get().SetDevice(std::make_unique<NullRenderDevice>(1080, 1920));
        UiSystem::Get();
        Canvas* canvas = UiBuild::CreateCanvas("Canvas");
        GameObject* go = UiBuild::Stretched("TouchArea", canvas->transform());
        go->AddComponent<Image>()->SetColor(Color::Clear());
        m_area = go->AddComponent<TouchArea>();
        TouchArea::Input += m_listener;
    }
    void TearDown() override {
        // The event is static and outlives the fixture, while the listener captures this, so it
        // has to come off before the fixture is destroyed. It is kept as a member so that the same
        // object can be removed again.
        TouchArea::Input -= m_listener;
        Engine::Reset();
        RenderSystem::Get().SetDevice(nullptr);
    }
    // The finger number also sets the place: finger 0 presses at x = 100, finger 1 at x = 200,
    // finger 2 at x = 300.
    void Down(int finger) {
        ScriptedInput::PointerDown({100.f + 100.f * finger, 500}, ScriptedInput::NEXT_FRAME, finger);
        Engine::Tick(1.f / 60.f);
    }
    void Up(int finger) {
        ScriptedInput::PointerUp({100.f + 100.f * finger, 500}, ScriptedInput::NEXT_FRAME, finger);
        Engine::Tick(1.f / 60.f);
    }

    TouchArea* m_area = nullptr;
    std::string m_events;
    TouchArea::InputEvent m_listener = TouchArea::InputEvent::Lambda([this](TouchArea::PressType p) {
        m_events += p == TouchArea::PressType::DOWN ? "D" : "U";
    });
};

// With multi-touch on, both presses are reported, and the first release already ends the held
// state. With it off, finger 2 is ignored on press and on release, so the area stays held until
// finger 1 lifts.
TEST_F(TouchAreaTest, MultiTouchOnCountsEveryFingerOffOnlyTheFirst) {
    struct Step { bool down; int finger; };
    struct Case { bool multi; std::vector<Step> steps; const char* events; bool heldAfter; };
    const Case cases[] = {
        {true, {{true, 1}, {true, 2}, {false, 1}}, "DDU", false},  // finger 2 is still down
        {false, {{true, 1}, {true, 2}, {false, 2}}, "D", true},
        {false, {{true, 1}, {true, 2}, {false, 2}, {false, 1}}, "DU", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        m_area->SetSupportMultiTouch(c.multi);
        m_events.clear();
        for (const Step& s : c.steps) s.down ? Down(s.finger) : Up(s.finger);
        EXPECT_EQ(m_events, c.events);
        EXPECT_EQ(TouchArea::IsInputDown(), c.heldAfter);
        // Lifts both fingers whatever the case left down, so the next case starts with nothing
        // held.
        for (int f : {1, 2}) Up(f);
        Engine::Tick(1.f / 60.f);
        ASSERT_FALSE(TouchArea::IsInputDown());
    }
}

TEST_F(TouchAreaTest, DeactivationWhileHeldSendsOneUp) {
    Down(0);
    m_events.clear();
    m_area->gameObject()->SetActive(false);
    EXPECT_EQ(m_events, "U");
    EXPECT_FALSE(TouchArea::IsInputDown());
    // The finger lifts while the area is inactive, so the second deactivation finds nothing held
    // and must add no further U.
    Up(0);
    m_area->gameObject()->SetActive(true);
    m_area->gameObject()->SetActive(false);
    EXPECT_EQ(m_events, "U") << "not held: nothing";
}

TEST_F(TouchAreaTest, ButtonsAboveTheAreaTakeTheirOwnPresses) {
    GameObject* button = UiBuild::Element("Button", m_area->transform()->parent(), {0, 0}, {300, 300}, {200, 500});
    // With the pivot in its lower left corner the button begins at (200, 500), exactly where
    // finger 1 presses, while finger 0 at x = 100 stays outside it.
    button->GetComponent<RectTransform>()->SetPivot({0, 0});
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    Down(0);  // at (100, 500): the area
    Up(0);
    Down(1);  // at (200, 500): the button
    Up(1);
    EXPECT_EQ(m_events, "DU");
}

TEST_F(TouchAreaTest, FingerQueriesGoThroughTheInputGate) {
    Down(0);
    EXPECT_TRUE(TamInput::GetMouseButtonDown(0));
    EXPECT_TRUE(TamInput::GetMouseButton(0));
    EXPECT_FALSE(TamInput::GetMouseButtonDown(1));
    // Indices just outside the valid range, -1 and MAX_TOUCHES, must answer false.
    EXPECT_FALSE(TamInput::GetMouseButton(-1));
    EXPECT_FALSE(TamInput::GetMouseButton(Input::MAX_TOUCHES));
    struct Closed : TamGameplay::IInputGate {
        bool GetMouseButtonDown(int) const override { return false; }
        bool GetMouseButton(int) const override { return false; }
        bool GetMouseButtonUp(int) const override { return false; }
    };
    // Finger 0 is still down here, so a false answer can only come from the gate. Setting nullptr
    // afterwards brings the normal answers back, as the release below shows.
    TamGameplay::InputGate::Set(std::make_shared<Closed>());
    EXPECT_FALSE(TamInput::GetMouseButton(0));
    TamGameplay::InputGate::Set(nullptr);
    Up(0);
    EXPECT_TRUE(TamInput::GetMouseButtonUp(0));
    EXPECT_FALSE(TamInput::GetMouseButton(0));
    // x across the screen in 0..1, y in the same unit (screen widths).
    const Vector2 p = InputExtension::unescaledMousePosition();
    EXPECT_FLOAT_EQ(p.x, 100.f / 1080.f);
    // The height is divided by the width too, not by 1920: 500 / 1080 is about 0.463.
    EXPECT_FLOAT_EQ(p.y, 500.f / 1080.f);
}

}  // namespace
