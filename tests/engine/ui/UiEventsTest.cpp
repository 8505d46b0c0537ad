/*
 * Checks how scripted pointers and keys travel through the UI and what the controls then draw.
 * Input is queued for the next frame, and running that frame finds the object under the pointer
 * and passes the event on to it or to a parent that handles it. Other tests read the draws
 * recorded for a frame to check tints, alpha and fill. The last one compares automation that
 * clicks by name with a tap sent through real input.
 */
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAutomation.h"
#include "UiFixture.h"

using namespace Ink;

namespace {

class UiEventsTest : public InkTest::UiFixture {
protected:
    // Queues the contact and runs the frame that delivers it, so the press has been handled when
    // this returns. Two calls therefore put two fingers down in different frames.
    void Press(Vector2 at, int finger = 0) {
        ScriptedInput::PointerDown(at, ScriptedInput::NEXT_FRAME, finger);
        Frame();
    }
    void Release(Vector2 at, int finger = 0) {
        ScriptedInput::PointerUp(at, ScriptedInput::NEXT_FRAME, finger);
        Frame();
    }
    // Down and up fall in separate frames, as the press must be seen before the release.
    void TapAt(Vector2 at) {
        Press(at);
        Release(at);
    }
    std::string HitName(Vector2 at) {
        GameObject* hit = UiSystem::Get().Raycast(at);
        // A miss gives an empty string, which lets the table below list empty space like any other
        // case.
        return hit ? hit->GetName() : "";
    }
};

TEST_F(UiEventsTest, TopMostTargetIsHitFirst) {
    Box("Under", 0, 0, 400, 400);
    Box("Over", 100, 100, 200, 200);
    // Ghost is created after Over and lies within it, so it would win at (160, 160) if it were a
    // raycast target.
    GameObject* ghost = Box("Ghost", 150, 150, 50, 50);
    ghost->GetComponent<Image>()->SetRaycastTarget(false);
    // Studio gets sort order 10 to put its PopUp above the boxes on the fixture's canvas, though
    // both cover (350, 350).
    Canvas* studio = UiBuild::CreateCanvas("Studio", 10);
    Box("PopUp", 300, 300, 100, 100, studio->transform());
    GameObject* hidden = Box("Hidden", 0, 0, 50, 50);
    hidden->SetActive(false);
    GameObject* passGroup = Box("PassThrough", 0, 350, 50, 50);
    passGroup->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);

    struct Case { Vector2 at; const char* expected; };
    const Case cases[] = {
        {{50, 50}, "Under"},          // the hidden box does not take it
        {{120, 120}, "Over"},         // the later sibling draws on top
        {{160, 160}, "Over"},         // a non-target lets the pointer through
        {{350, 350}, "PopUp"},        // a higher sort order wins although created later
        {{25, 375}, "Under"},         // a group that does not block raycasts
        {{700, 700}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(HitName(c.at), c.expected);
    }
    // 20 beats Studio's 10, so the same point now finds the box that reaches to 400.
    m_canvas->SetSortingOrder(20);
    EXPECT_EQ(HitName({350, 350}), "Under") << "sort order decides between canvases";
}

TEST_F(UiEventsTest, PointerUpGoesToTheObjectThatTookTheDown) {
    GameObject* a = Box("A", 0, 0, 200, 200);
    Box("B", 300, 0, 200, 200);
    // The label lies inside A and has no trigger of its own, so a press on it has to be passed up
    // to A.
    Box("Label", 50, 50, 50, 50, a->transform());
    std::vector<std::string> events;
    auto* trigger = a->AddComponent<EventTrigger>();
    trigger->AddListener(EventTriggerType::PointerDown, EventTrigger::PointerCallback::Lambda([&](const PointerEventData& e) {
        events.push_back("down:" + std::to_string(e.pointerId));
    }));
    trigger->AddListener(EventTriggerType::PointerUp, EventTrigger::PointerCallback::Lambda([&](const PointerEventData& e) {
        // e.hit is the object under the pointer at release, which can differ from the one
        // receiving the event.
        events.push_back("up:" + std::to_string(e.pointerId) + (e.hit && e.hit->GetName() == "B" ? "@B" : ""));
    }));
    Press({60, 60}, 1);  // on the child: the down climbs to the nearest handler
    Release({400, 100}, 1);
    // The script's second finger is the only contact, so it holds finger id 0.
    EXPECT_EQ(events, (std::vector<std::string>{"down:0", "up:0@B"})) << "released elsewhere, still reported to A";
}

TEST_F(UiEventsTest, ClickOnlyWhenReleasedOverTheSameClickable) {
    struct Case { const char* name; Vector2 release; int expectA, expectB; };
    // B spans x from 300 to 500, so a release at (350, 50) is over a button, but not the one that
    // was pressed. The label covers 150 to 190 inside A, and a release there still counts as A.
    const Case cases[] = {
        {"same button", {50, 50}, 1, 0},
        {"same button, on its label", {160, 160}, 1, 0},
        {"empty space", {700, 700}, 0, 0},
        {"another button", {350, 50}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty engine, so the canvas has to be created again before the
        // buttons.
        Engine::Reset();
        m_canvas = UiBuild::CreateCanvas("Canvas");
        int a = 0, b = 0;
        Button* button = ButtonBox("A", 0, 0, 200, 200, &a);
        Box("Label", 150, 150, 40, 40, button->transform());
        ButtonBox("B", 300, 0, 200, 200, &b);
        Frame();
        Press({50, 50});
        EXPECT_TRUE(button->IsPressed());
        Release(c.release);
        EXPECT_EQ(a, c.expectA);
        EXPECT_EQ(b, c.expectB);
        EXPECT_FALSE(button->IsPressed());
    }
}

TEST_F(UiEventsTest, NonInteractableControlsAreGreyedAndDoNotClick) {
    int own = 0, grouped = 0, free = 0;
    Button* disabled = ButtonBox("Disabled", 0, 0, 100, 100, &own);
    disabled->SetInteractable(false);
    GameObject* panel = Box("Panel", 200, 0, 300, 300);
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    // Its corner is at (210, 10) on screen, because its position counts from the panel. The tap at
    // (250, 50) therefore lands on it.
    ButtonBox("InGroup", 10, 10, 100, 100, &grouped, panel->transform());
    ButtonBox("Free", 600, 0, 100, 100, &free);
    // Runs a frame first so the new boxes are laid out before they are tapped.
    Frame();
    TapAt({50, 50});
    TapAt({250, 50});
    TapAt({650, 50});
    EXPECT_EQ(own, 0);
    EXPECT_EQ(grouped, 0);
    EXPECT_EQ(free, 1);
    RenderFrame f = Drawn();
    // Draws follow creation order here: Disabled, Panel, InGroup, Free. That makes index 0 the
    // greyed button and index 3 the untouched one.
    ASSERT_GE(f.ui.size(), 4u);
    EXPECT_EQ(f.ui[0].color, disabled->colors().disabledColor) << "a white image greys to the disabled tint";
    EXPECT_EQ(f.ui[3].color, Color::White());
    // Only the group's flag had blocked this button, so turning it on is enough for the next tap
    // to click.
    group->SetInteractable(true);
    TapAt({250, 50});
    EXPECT_EQ(grouped, 1);
}

TEST_F(UiEventsTest, CanvasGroupAlphaMultipliesDownTheBranch) {
    GameObject* outer = Box("Outer", 0, 0, 500, 500);
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* inner = Box("Inner", 0, 0, 100, 100, outer->transform());
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    inner->GetComponent<Image>()->SetColor({1, 0, 0, 0.8f});
    GameObject* own = Box("Own", 200, 0, 100, 100, outer->transform());
    auto* ignoring = own->AddComponent<CanvasGroup>();
    ignoring->SetIgnoreParentGroups(true);
    ignoring->SetAlpha(0.9f);
    RenderFrame f = Drawn();
    ASSERT_EQ(f.ui.size(), 3u);
    EXPECT_FLOAT_EQ(f.ui[0].color.a, 0.5f);
    // The two groups multiply to 0.5 * 0.5 = 0.25, and the image's own 0.8 brings the result to
    // 0.2.
    EXPECT_FLOAT_EQ(f.ui[1].color.a, 0.8f * 0.25f);
    // Own ignores the groups above it, so Outer's 0.5 does not enter into its 0.9.
    EXPECT_FLOAT_EQ(f.ui[2].color.a, 0.9f);
    outer->GetComponent<CanvasGroup>()->SetAlpha(0.f);
    EXPECT_EQ(Drawn().ui.size(), 1u) << "an invisible branch draws nothing but its independent group";
}

TEST_F(UiEventsTest, FilledImageShowsItsFillAmount) {
    struct Case { Image::FillMethod method; Image::FillOrigin origin; Rect rect, uv; };
    // The bar spans x from 100 to 300 and is 40 high. Half of it from the end starts at 200 and
    // shows the right half of the texture, so the picture is cut off rather than squeezed.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::FillOrigin::Start, {100, 0, 100, 40}, {0, 0, 0.5f, 1}},
        {Image::FillMethod::Horizontal, Image::FillOrigin::End, {200, 0, 100, 40}, {0.5f, 0, 0.5f, 1}},
        {Image::FillMethod::Vertical, Image::FillOrigin::Start, {100, 0, 200, 20}, {0, 0, 1, 0.5f}},
    };
    Image* bar = Box("Bar", 100, 0, 200, 40)->GetComponent<Image>();
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 2 + static_cast<int>(c.origin));
        bar->SetFillMethod(c.method);
        bar->SetFillOrigin(c.origin);
        RenderFrame f = Drawn();
        ASSERT_EQ(f.ui.size(), 1u);
        EXPECT_EQ(f.ui[0].rect, c.rect);
        EXPECT_EQ(f.ui[0].uv, c.uv);
    }
    bar->SetSprite("Sprites/UI/Circle");
    EXPECT_FALSE(Drawn().ui[0].texture.IsNone()) << "a sprite path loads the PNG under assets/";
    bar->SetSprite("Sprites/UI/NoSuchSprite");
    // The capture starts after the sprite is set and still counts the warning, so the lookup
    // happens on drawing. Drawing twice shows that it is not reported again.
    LogCapture capture;
    EXPECT_TRUE(Drawn().ui[0].texture.IsNone());
    EXPECT_TRUE(Drawn().ui[0].texture.IsNone());
    EXPECT_EQ(capture.Count(LogLevel::Warning, "NoSuchSprite"), 1) << "a missing sprite draws plain, reported once";
    // The amount is held to at most 1, and at 0 the image adds no draw at all.
    bar->SetFillAmount(2.f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.f);
    bar->SetFillAmount(0.f);
    EXPECT_TRUE(Drawn().ui.empty());
}

TEST_F(UiEventsTest, SelectionFollowsPressesAndEscapeIsTheBackButton) {
    // No click counter is needed here, so a null pointer is passed in its place.
    Button* b = ButtonBox("B", 0, 0, 100, 100, nullptr);
    int backs = 0;
    UiSystem::Get().BackButton() += Callback<void()>::Lambda([&] { ++backs; });
    TapAt({50, 50});
    EXPECT_EQ(UiSystem::Get().currentSelectedGameObject(), b->gameObject());
    // A tap on empty space clears the selection.
    TapAt({500, 500});
    EXPECT_EQ(UiSystem::Get().currentSelectedGameObject(), nullptr);
    ScriptedInput::KeyPress(KeyCode::Escape);
    // Several frames pass, yet the key press must count as one back and not one per frame.
    Frames(3);
    EXPECT_EQ(backs, 1);
}

TEST_F(UiEventsTest, TwoFingersPressTwoButtonsAtOnce) {
    int a = 0, b = 0;
    ButtonBox("A", 0, 0, 100, 100, &a);
    ButtonBox("B", 500, 0, 100, 100, &b);
    // Both contacts are queued before a single frame, which Press cannot do because it runs a
    // frame for each.
    ScriptedInput::PointerDown({50, 50}, ScriptedInput::NEXT_FRAME, 0);
    ScriptedInput::PointerDown({550, 50}, ScriptedInput::NEXT_FRAME, 1);
    Frame();
    ScriptedInput::PointerUp({550, 50}, ScriptedInput::NEXT_FRAME, 1);
    Frame();
    // Lifting finger 1 clicks B while finger 0 still holds A, so each finger must keep its own
    // record of what it pressed.
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
    ScriptedInput::PointerUp({50, 50}, ScriptedInput::NEXT_FRAME, 0);
    Frame();
    EXPECT_EQ(a, 1);
}

TEST_F(UiEventsTest, AutomationPressesButtonsByNameOnlyWhenReachable) {
    int clicks = 0, covered = 0;
    ButtonBox("Play", 0, 0, 200, 100, &clicks);
    ButtonBox("Hidden", 300, 0, 200, 100, &covered);
    // Created last and drawn on top, it spans x from 250 to 550. That covers all of Hidden and
    // leaves Play, which ends at 200, in reach.
    Box("Cover", 250, 0, 300, 200);
    // Click acts at once: the count is checked without running a frame.
    EXPECT_TRUE(UiAutomation::Click("Play"));
    EXPECT_EQ(clicks, 1);
    // Fails because another object lies over the button; the next call fails because no object has
    // that name.
    EXPECT_FALSE(UiAutomation::Click("Hidden"));
    EXPECT_FALSE(UiAutomation::Click("Nobody"));
    EXPECT_EQ(covered, 0);
    // Tap only queues the input, so frames must run before the click arrives.
    ASSERT_TRUE(UiAutomation::Tap("Play"));
    Frames(3);
    EXPECT_EQ(clicks, 2) << "the scripted tap takes the real input path";
}

}  // namespace
