/*
 * Checks the life of a pop-up, from being shown on the studio canvas to being destroyed, along
 * with the count of active pop-ups and what the host is told. With an outro, closing goes through
 * several stages, so the tests run frames between the request and the final checks. The host in
 * the fixture records sounds and counts in order, which lets a test compare whole sequences.
 */
#include "engine/base/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiAutomation.h"
#include "ui/PopUpBase.h"
#include "ui/PopUpFullScreenFade.h"
#include "ui/PopUpSettings.h"
#include "UiGameFixture.h"

using namespace Ink;
using TamCore::UI::PopUpBase;
using TamCore::UI::PopupSound;
using TamUserInterface::PopUpSettings;

namespace {

/// A pop-up that refuses the system back button.
class StubbornPopUp : public PopUpBase {
public:
    bool AllowHardBackButtonPress() const override { return false; }
};

}  // namespace

// The macro stands at global scope, so the unnamed namespace is closed before it and opened again
// after it.
INK_REGISTER_TYPE(StubbornPopUp);

namespace {

class PopUpBaseTest : public InkTest::UiGameFixture {
protected:
    // closed may be null, in which case the pop-up gets an empty action. Otherwise the int must
    // live until the pop-up has closed.
    PopUpSettings* Settings(int* closed = nullptr) {
        return PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PREFAB_NAME, closed ? PopUpBase::Action::Lambda([closed] { ++*closed; }) : PopUpBase::Action{});
    }
    void Back() {
        ScriptedInput::KeyPress(KeyCode::Escape);
        Frames(2);
    }
};

TEST_F(PopUpBaseTest, ShownOnTheStudioCanvasAboveEverythingAndCounted) {
    GameObject* earlier = UiBuild::Element("Earlier", m_studio->transform());
    PopUpSettings* popup = Settings();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform()->parent(), m_studio->transform());
    // Index 1 puts the pop-up behind the earlier element in sibling order, which is what places it
    // on top.
    EXPECT_EQ(popup->transform()->GetSiblingIndex(), 1) << "after " << earlier->GetName();
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    EXPECT_TRUE(PopUpBase::IsTherePopupActive());
    EXPECT_EQ(m_host->shown, 1);
    EXPECT_EQ(m_host->counts, (std::vector<int>{1}));
}

TEST_F(PopUpBaseTest, CloseSoundThenOutroThenCallbackThenDestroy) {
    int closed = 0;
    PopUpSettings* popup = Settings(&closed);
    Frames(20);
    GameObject* go = popup->gameObject();
    Ref<GameObject> ref(go);
    // Drops the sounds made while showing, so the list below holds just those of closing.
    m_host->sounds.clear();
    popup->Close();
    popup->Close();  // a double tap during the outro
    EXPECT_EQ(m_host->sounds, (std::vector<PopupSound>{PopupSound::ButtonNegative}));
    // Five frames fall within the outro, and ten more are enough to finish it.
    Frames(5);
    EXPECT_EQ(closed, 0) << "the outro runs first";
    EXPECT_TRUE(ref);
    Frames(10);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    EXPECT_EQ(m_host->closed, 1);
    EXPECT_EQ(m_host->counts, (std::vector<int>{1, 0}));
}

TEST_F(PopUpBaseTest, FailedShowsReturnNoneAndLeaveNothing) {
    LogCapture capture;
    // Taken before the failed attempts, so a copy left behind by one of them would show up in the
    // comparison at the end.
    const size_t before = Engine::LiveObjectCount();
    EXPECT_EQ(PopUpBase::ShowPopup<TamGameplay::PopUpFullScreenFade>(PopUpSettings::PREFAB_NAME), nullptr)
        << "the template has no pop-up of that type";
    EXPECT_EQ(PopUpBase::ShowPopup<PopUpSettings>("Prefabs/Popups/NoSuchPopUp"), nullptr);
    Destroy(m_studio->gameObject());
    Frame();
    EXPECT_EQ(Settings(), nullptr) << "no studio canvas";
    Frame();
    EXPECT_EQ(Engine::LiveObjectCount(), before - 1) << "copies were removed (and the canvas is gone)";
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error, "studio canvas"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "no pop-up of type"), 1);
    // A failed show does not reach the host: not even a count of 0 is reported.
    EXPECT_TRUE(m_host->counts.empty());
}

TEST_F(PopUpBaseTest, BackButtonClosesOnlyALonePopUp) {
    int first = 0, second = 0;
    Settings(&first);
    Settings(&second);
    Back();
    Frames(20);
    EXPECT_EQ(first + second, 0) << "two pop-ups: the back button closes neither";
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2);
    // Both pop-ups have this name. The check on first shows that the search finds the one opened
    // earlier.
    UiAutomation::Find("PopUpSettings")->GetComponent<PopUpSettings>()->Close();
    Frames(20);
    EXPECT_EQ(first, 1);
    Back();
    Frames(20);
    EXPECT_EQ(second, 1) << "one pop-up: the back button closes it";
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpBaseTest, APopUpMayRefuseTheBackButton) {
    // Points resource loading at the test assets. The destructor restores the usual root even when
    // an ASSERT leaves the test early, so later tests are not affected.
    struct TestAssets {
        TestAssets() { Resources::SetRoot(INK_UI_TEST_ASSETS); }
        ~TestAssets() { Resources::SetRoot(INK_ASSET_DIR); }
    } assets;
    int closed = 0;
    auto* popup = PopUpBase::ShowPopup<StubbornPopUp>("Prefabs/Popups/Stubborn",
                                                      PopUpBase::Action::Lambda([&] { ++closed; }));
    ASSERT_NE(popup, nullptr);
    Back();
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    // The refusal covers just the back button; this direct request does close the pop-up.
    popup->OnClosedPopUpPressed();
    EXPECT_EQ(closed, 1) << "without an outro the callback runs at once";
    EXPECT_EQ(popup->closeType(), "Close");
    Frame();
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);

    // A copy the base never initialised is not counted down when it goes.
    GameObject* bare = Instantiate(Resources::LoadPrefab("Prefabs/Popups/Stubborn"), m_studio->transform());
    Destroy(bare);
    Frame();
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

}  // namespace
