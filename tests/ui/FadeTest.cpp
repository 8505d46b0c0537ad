/*
 * Checks two ways of covering the screen: a FadeWidget that runs one fade at a time and reports
 * back through a callback, and a pop-up that covers, uncovers and then closes itself. The tests
 * advance frames of known length and read the alpha, the colour, the active state and the
 * callbacks at each stage. Frame counts matter here, because a fade takes its first step inside
 * the starting call and needs one more frame after its last step to finish.
 */
#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAutomation.h"
#include "motion/TamEase.h"
#include "ui/FadeWidget.h"
#include "ui/PopUpFullScreenFade.h"
#include "UiGameFixture.h"

using namespace Ink;
using TamCore::UI::PopUpBase;
using TamCore::UI::PopupSound;
using TamGameplay::FadeWidget;
using TamGameplay::PopUpFullScreenFade;
using TamGameplay::TamEase;

namespace {

class FadeTest : public InkTest::UiGameFixture {
protected:
    // onStart goes into the JSON as it is, so it must be an action name such as FADE_IN. The frame
    // lets that start action take effect before the widget is returned.
    FadeWidget* Widget(const char* onStart) {
        const Prefab* t = Template("Fade", std::string(R"({"name": "Fade", "components": [
            {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]},
            {"type": "Image", "id": "bg", "m_color": "#00000000"}, {"type": "CanvasGroup"},
            {"type": "FadeWidget", "m_fadeTimeMs": 500, "m_fadeType": 8, "m_opaqueColor": "#000000FF",
             "m_transparentColor": "#00000000", "m_backgroundImage": {"$ref": "bg"}, "m_fadeActionOnStart": ")") +
                                     onStart + R"("}]})");
        GameObject* go = Instantiate(t, m_root->transform());
        Frame();
        return go->GetComponent<FadeWidget>();
    }
    int m_calls = 0;
    FadeWidget::Action Count() { return FadeWidget::Action::Lambda([this] { ++m_calls; }); }
};

// Frames of 0.125 s: exact in binary, so the step that passes 0.5 s is known.
TEST_F(FadeTest, FadeOutFollowsTheCurveThenHidesAndCallsBack) {
    FadeWidget* fade = Widget("FADE_IN");
    Frames(8, 0.125f);
    CanvasGroup* group = fade->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 1.f) << "faded in on start";
    fade->Fade(FadeWidget::FadeAction::FADE_OUT, Count());  // NONE and -1: 500 ms, OUT_QUAD
    // The first step runs inside the call and already takes this frame's delta.
    std::vector<float> alphas{group->alpha()};
    for (int i = 0; i < 4; ++i) {
        Frame(0.125f);
        alphas.push_back(group->alpha());
    }
    // The times reached by the call and the four frames are 0.125, 0.25, 0.375, 0.5 and 0.625 s.
    // Divided by 0.5 s the last one gives 1.25, which is held at 1.
    const float progress[] = {0.25f, 0.5f, 0.75f, 1.f, 1.f};
    for (size_t i = 0; i < alphas.size(); ++i)
        EXPECT_FLOAT_EQ(alphas[i], 1.f - TamEase::EaseOutQuad(progress[i])) << i;
    // Full progress alone does not end the fade. The widget stays active, and the callback and the
    // hiding come with the next frame.
    EXPECT_EQ(m_calls, 0);
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    Frame(0.125f);
    EXPECT_EQ(m_calls, 1);
    EXPECT_FALSE(fade->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    EXPECT_EQ(fade->GetComponent<Image>()->color(), Color(0, 0, 0, 0));
}

TEST_F(FadeTest, ANewFadeCancelsTheEarlierOnesCallback) {
    FadeWidget* fade = Widget("FADE_IN");
    Frames(8, 0.125f);
    int first = 0;
    fade->Fade(FadeWidget::FadeAction::FADE_OUT, FadeWidget::Action::Lambda([&] { ++first; }));
    Frames(2, 0.125f);
    // At 250 ms the call itself reaches progress 0.5, the first frame reaches 1 and the second
    // goes past the end, so the callback is due in the third.
    fade->Fade(FadeWidget::FadeAction::FADE_IN, Count(), TamEase::Type::LINEAR, 250);
    Frames(2, 0.125f);
    EXPECT_EQ(m_calls, 0);
    Frame(0.125f);
    EXPECT_EQ(m_calls, 1) << "250 ms linear override";
    // Ten frames are 1.25 s, well beyond the 0.5 s of the replaced fade, so a callback still
    // pending would have run by now.
    Frames(10, 0.125f);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(fade->GetComponent<CanvasGroup>()->alpha(), 1.f);
}

TEST_F(FadeTest, NothingOnStartLeavesTheWidgetHidden) {
    FadeWidget* fade = Widget("NOTHING");
    EXPECT_FALSE(fade->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(fade->GetComponent<CanvasGroup>()->alpha(), 0.f);
    // NOTHING starts no fade, and the callback passed with it does not run in the call.
    fade->Fade(FadeWidget::FadeAction::NOTHING, Count());
    EXPECT_EQ(m_calls, 0);
}

TEST_F(FadeTest, AFadeUnderAnInactiveParentCompletesAtOnce) {
    FadeWidget* fade = Widget("NOTHING");
    // An inactive parent means no per-frame updates for the widget, so both fades below must reach
    // their end state and call back inside Fade itself. No frame is run between the call and the
    // checks.
    m_root->gameObject()->SetActive(false);
    fade->Fade(FadeWidget::FadeAction::FADE_IN, Count());
    EXPECT_EQ(m_calls, 1) << "a caller waiting on the cover must not hang";
    EXPECT_FLOAT_EQ(fade->GetComponent<CanvasGroup>()->alpha(), 1.f);
    EXPECT_EQ(fade->GetComponent<Image>()->color(), Color(0, 0, 0, 1));
    fade->Fade(FadeWidget::FadeAction::FADE_OUT, Count());
    EXPECT_EQ(m_calls, 2);
    EXPECT_FALSE(fade->gameObject()->activeSelf()) << "uncovered means hidden";
    EXPECT_FLOAT_EQ(fade->GetComponent<CanvasGroup>()->alpha(), 0.f);
    m_root->gameObject()->SetActive(true);
}

class FullScreenFadeTest : public InkTest::UiGameFixture {
protected:
    PopUpFullScreenFade* Show() {
        return PopUpBase::ShowPopup<PopUpFullScreenFade>(PopUpFullScreenFade::PREFAB_NAME);
    }
    // Captures the pointer, not a copy of the text, so what must outlive the callback. String
    // literals do.
    FadeWidget::Action Note(const char* what) {
        return FadeWidget::Action::Lambda([this, what] { m_journal += what; });
    }
    std::string m_journal;
};

TEST_F(FullScreenFadeTest, DoFadeCoversCallsBackUncoversAndClosesOnce) {
    PopUpFullScreenFade* fade = Show();
    ASSERT_NE(fade, nullptr);
    Ref<GameObject> ref(fade->gameObject());
    // -1 is no valid alpha, so the later check also fails if the callback did not run.
    float coveredAlpha = -1.f;
    fade->DoFade(FadeWidget::Action::Lambda([&] {
        m_journal += "covered ";
        coveredAlpha = fade->GetComponent<CanvasGroup>()->alpha();
    }), Note("finished "));
    // A request made during a running fade is ignored: neither of its callbacks reaches the
    // journal.
    fade->DoFade(Note("again "), Note("again "));
    EXPECT_TRUE(fade->IsDoingFade());
    Frames(30);  // 0.5 s: FadeIn (0.35 s) is over
    EXPECT_EQ(m_journal, "covered ");
    EXPECT_FLOAT_EQ(coveredAlpha, 1.f) << "the callback comes when the screen is covered";
    Frames(30);
    EXPECT_EQ(m_journal, "covered finished ");
    // The Ref reads as empty once the pop-up is destroyed; the plain pointer fade must not be used
    // from here on.
    EXPECT_FALSE(ref);
    EXPECT_EQ(m_host->sounds, (std::vector<PopupSound>{PopupSound::ButtonNegative}));
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(FullScreenFadeTest, UpFadeStaysCoveredDownFadeWithoutCloseSkipsTheSound) {
    PopUpFullScreenFade* fade = Show();
    fade->DoUpFade(Note("up "));
    Frames(30);
    EXPECT_EQ(m_journal, "up ");
    EXPECT_FLOAT_EQ(fade->GetComponent<CanvasGroup>()->alpha(), 1.f);
    EXPECT_FALSE(fade->IsDoingFade());
    Ref<GameObject> ref(fade->gameObject());
    // Passing false leaves out the close sound. The pop-up is still destroyed and taken off the
    // active count.
    fade->DoDownFade(Note("down "), false);
    Frames(30);
    EXPECT_EQ(m_journal, "up down ");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(m_host->sounds.empty());
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

}  // namespace
