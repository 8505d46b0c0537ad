/*
 * Checks the sound and haptic that come by themselves when a UI control is pressed, and the
 * component that plays one-shots when called by method name. The press test builds a button, taps
 * it or empty space, steps one frame, and then looks at the effects channel and the haptics
 * recorder. Each case must leave the channel silent for the next.
 */
#include "AudioFixture.h"

#include "audio/AudioAutoButton.h"
#include "audio/HapticsManager.h"
#include "audio/PlayOneShotAudio.h"
#include "services/Canopy.h"

namespace {

using InkTest::AudioFixture;
using TamAudio::AudioManager;
using TamCore::Canopy;
using TamHaptics::Haptics::HapticsManager;

class AutoButtonTest : public AudioFixture {
protected:
    // Much shorter than DT, so a brief button sound has not yet ended when it is checked one frame
    // after the press.
    static constexpr float FRAME = 1.f / 60.f;
    bool EffectsSounding() { return Mixer().IsPlaying(Source(AudioManager::CHANNEL_SFX).Id()); }
};

// A press of a UI control gives the automatic button sound and a selection haptic, unless the
// control opts out by tag or the switch is off.
TEST_F(AutoButtonTest, PressingAControlSoundsAndBuzzes) {
    struct Case { const char* what; std::string tag; bool onButton; bool sfx; bool sound; bool haptic; };
    // The two tags work separately: each one turns off its own effect and leaves the other.
    // Switching effects off silences the sound but keeps the haptic.
    const Case cases[] = {
        {"plain button", "Untagged", true, true, true, true},
        {"no sound tag", AudioAutoButton::DONT_TRIGGER_AUTO_SOUND_TAG, true, true, false, true},
        {"no haptic tag", HapticsManager::DONT_TRIGGER_HAPTIC_TAG, true, true, true, false},
        {"empty space", "Untagged", false, true, false, false},
        {"effects off", "Untagged", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canopy::Audio().SetSFXEnabled(c.sfx);
        Ink::GameObject* button = MakeButton(c.tag);
        Frame(FRAME);
        // The recorder keeps its triggers from case to case, so only the difference counts.
        const size_t hapticsBefore = m_haptics->Triggers().size();
        if (c.onButton)
            ASSERT_TRUE(Ink::UiAutomation::Tap("Button"));
        else
            Ink::ScriptedInput::Tap({2.f, 2.f});
        Frame(FRAME);
        EXPECT_EQ(EffectsSounding(), c.sound);
        EXPECT_EQ(m_haptics->Triggers().size() - hapticsBefore, c.haptic ? 1u : 0u);
        // back() needs at least one trigger, so the type is read only where one is expected.
        if (c.haptic) {
            EXPECT_EQ(m_haptics->Triggers().back(), static_cast<int32_t>(HapticsManager::HapticType::SELECTION));
        }
        Ink::Destroy(button->transform()->parent()->gameObject());
        // 30 frames are 0.5 s, enough for the sound to end; otherwise it would be taken for the
        // next case's sound.
        Frames(30, FRAME);
        ASSERT_FALSE(EffectsSounding());
    }
}

TEST_F(AutoButtonTest, BoundOneShotsPlayOnTheEffectsChannel) {
    Ink::GameObject* go = Ink::GameObject::Create("Sounds");
    auto* sounds = go->AddComponent<PlayOneShotAudio>();
    sounds->m_audio = Ref("Tone1s", 0.5f);
    sounds->m_audioArray = {Ref("Tone1s", 0.5f), Ref("Tone2s", 0.5f)};
    ASSERT_TRUE(Ink::MethodRegistry::Invoke(sounds, "Play"));
    ASSERT_TRUE(Ink::MethodRegistry::Invoke(sounds, "PlayRandom"));
    EXPECT_TRUE(EffectsSounding());
    // Each one-shot gives 0.5 times 0.5, so 0.25, and the two together give 0.5. Both array
    // entries have the same volume and level, so the random choice does not change the sum.
    EXPECT_NEAR(Ink::AudioTest::SettledPeak(Mixer()), 0.5f, 1e-5f);
    sounds->m_audioArray.clear();
    // With an empty array there is nothing to choose from, and the call must simply return.
    sounds->PlayRandom();
}

}  // namespace
