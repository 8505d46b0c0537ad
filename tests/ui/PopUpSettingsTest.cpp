/*
 * Drives the settings popup the way a player would and checks the result on the fixture's host,
 * which holds the settings and records sounds and information requests. Each test opens the popup
 * through a settings button, clicks controls by name and reads each toggle's look from its
 * animator state. Host values that the first look depends on must be set before the popup opens.
 */
#include "engine/ui/UiAutomation.h"
#include "ui/PopUpSettings.h"
#include "ui/SettingsButton.h"
#include "UiGameFixture.h"

using namespace Ink;
using TamCore::UI::PopUpBase;
using TamCore::UI::PopupSound;
using TamUserInterface::PopUpSettings;

namespace {

class PopUpSettingsTest : public InkTest::UiGameFixture {
protected:
    // Returns null when no popup is found after the wait, so callers assert on the result before
    // going on.
    PopUpSettings* Open() {
        GameObject* go = GameObject::Create("Settings");
        go->AddComponent<TamUserInterface::SettingsButton>()->OnPress();
        Frames(20);  // past the first frame and the intro
        GameObject* popup = UiAutomation::Find("PopUpSettings");
        return popup ? popup->GetComponent<PopUpSettings>() : nullptr;
    }
    // A toggle that cannot be found yields "(hidden)", which lets a case table expect absence like
    // any other state. A toggle that is found must carry a UiAnimator, as it is used unchecked.
    static std::string StateOf(const char* toggle) {
        GameObject* go = UiAutomation::Find(toggle);
        return go ? go->GetComponent<UiAnimator>()->CurrentState() : "(hidden)";
    }
};

TEST_F(PopUpSettingsTest, FirstFrameShowsTheSettingsAsTheyAre) {
    struct Case { bool sfx, haptics, supported; const char* sound; const char* haptic; };
    // In the last row haptics are enabled but unsupported, so the toggle is expected to be absent
    // rather than "Off".
    const Case cases[] = {
        {true, true, true, "On", "On"},
        {false, true, true, "Off", "On"},
        {true, false, true, "On", "Off"},
        {true, true, false, "On", "(hidden)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sound) + "/" + c.haptic);
        m_host->SetSfxEnabled(c.sfx);
        m_host->SetHapticsEnabled(c.haptics);
        m_host->supported = c.supported;
        // Cleared before opening, so the list checked below holds just the one positive sound of
        // this opening.
        m_host->sounds.clear();
        PopUpSettings* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(StateOf("SoundToggle"), c.sound);
        EXPECT_EQ(StateOf("HapticToggle"), c.haptic);
        EXPECT_EQ(UiAutomation::Find("FeedbackButton"), nullptr);
        EXPECT_EQ(UiAutomation::Find("PrivacyPolicyButton"), nullptr);
        EXPECT_EQ(m_host->sounds, (std::vector<PopupSound>{PopupSound::ButtonPositive}));
        popup->Close();
        Frames(20);
        // Stops the test here because the next case looks the popup up by the same name and could
        // pick up one left open.
        ASSERT_EQ(PopUpBase::NumPopupsActive(), 0);
    }
}

TEST_F(PopUpSettingsTest, SwitchesFlipTheirOwnSettingOnly) {
    ASSERT_NE(Open(), nullptr);
    m_host->sounds.clear();
    ASSERT_TRUE(UiAutomation::Click("SoundToggle"));
    EXPECT_FALSE(m_host->SfxEnabled());
    EXPECT_TRUE(m_host->HapticsEnabled());
    // Read straight after the click with no frame in between, so the state is still the slide and
    // not the resting "Off".
    EXPECT_EQ(StateOf("SoundToggle"), "SlideOff");
    ASSERT_TRUE(UiAutomation::Click("HapticToggle"));
    EXPECT_FALSE(m_host->HapticsEnabled());
    EXPECT_EQ(StateOf("HapticToggle"), "SlideOff");
    ASSERT_TRUE(UiAutomation::Click("SoundToggle"));
    EXPECT_TRUE(m_host->SfxEnabled());
    EXPECT_EQ(StateOf("SoundToggle"), "SlideOn");
    // One sound per click, in order: sound off and haptics off are negative, sound back on is
    // positive.
    EXPECT_EQ(m_host->sounds, (std::vector<PopupSound>{PopupSound::ButtonNegative, PopupSound::ButtonNegative,
                                                       PopupSound::ButtonPositive}));
    Frames(20);
    Transform* sound = UiAutomation::Find("SoundToggle")->transform();
    EXPECT_TRUE(sound->Find("OnText")->gameObject()->activeSelf()) << "the slide ends on the On look";
    EXPECT_FALSE(sound->Find("OffText")->gameObject()->activeSelf());
}

TEST_F(PopUpSettingsTest, EmailWithoutConnectionShowsTheInformationPopUp) {
    PopUpSettings* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The connected pass has to come first: infoShown is not reset between passes, so 0 and then 1
    // is a running total.
    for (bool network : {true, false}) {
        m_host->network = network;
        m_host->sounds.clear();
        popup->OnEmailPressed();
        EXPECT_EQ(m_host->infoShown, network ? 0 : 1);
        EXPECT_EQ(m_host->sounds.back(), network ? PopupSound::ButtonPositive : PopupSound::ButtonNegative);
    }
    ASSERT_TRUE(UiAutomation::Click("CloseButton"));
    Frames(20);
    // One close brings the count to zero, so the information request left no popup counted as
    // active.
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpSettingsTest, MusicHasItsOwnSwitchBesideTheSoundOne) {
    // Only music is changed before opening; the sound toggle is expected to show "On" from the
    // fixture's starting value.
    m_host->SetMusicEnabled(false);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(StateOf("MusicToggle"), "Off");
    EXPECT_EQ(StateOf("SoundToggle"), "On");
    ASSERT_TRUE(UiAutomation::Click("MusicToggle"));
    EXPECT_TRUE(m_host->MusicEnabled());
    EXPECT_EQ(StateOf("MusicToggle"), "SlideOn");
    ASSERT_TRUE(UiAutomation::Click("SoundToggle"));
    EXPECT_FALSE(m_host->SfxEnabled()) << "the sound switch still means the effects";
    EXPECT_TRUE(m_host->MusicEnabled()) << "and leaves the music alone";
    // Effects are off by now, so this click also shows that switching music does not turn them
    // back on.
    ASSERT_TRUE(UiAutomation::Click("MusicToggle"));
    EXPECT_FALSE(m_host->MusicEnabled());
    EXPECT_FALSE(m_host->SfxEnabled());
    EXPECT_EQ(StateOf("MusicToggle"), "SlideOff");
}

}  // namespace
