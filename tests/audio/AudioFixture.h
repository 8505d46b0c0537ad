/*
 * Gives the audio tests a running set of services, with sound on no real device and haptics going
 * to a recorder. SetUp builds the services, registers the test tones and starts the audio;
 * TearDown undoes this in reverse order. Tests move time with Frame, act through the accessors,
 * and read results from the mixer, a source or m_haptics.
 */
#pragma once
#include <memory>
#include <string>

#include "audio/AudioClipBank.h"
#include "audio/AudioManager.h"
#include "audio/HapticsRecorder.h"
#include "audio/StudioAudio.h"
#include "engine/base/Log.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/InputSystem.h"
#include "services/ServicesFixture.h"
#include "services/StudioBuckets.h"

namespace InkTest {

/// The studio services with audio and haptics started on the null device; clips of known length
/// ("Tone1s", "Tone2s", constant level) and a recording haptics back end.
class AudioFixture : public ServicesFixture {
protected:
    // A quarter second is exact in binary, so the 1 s and 2 s tones last exactly 4 and 8 frames.
    static constexpr float DT = 0.25f;

    void SetUp() override {
        ServicesFixture::SetUp();
        Ink::InputSystem::Get();
        Ink::UiSystem::Get();
        TamAudio::AudioClipBank::Add("Tone1s", Ink::AudioTest::Dc(0.5f, 1.0));
        TamAudio::AudioClipBank::Add("Tone2s", Ink::AudioTest::Dc(0.5f, 2.0));
        StartAudio();
    }
    void TearDown() override {
        TamCore::StudioAudio::Stop();
        ServicesFixture::TearDown();
    }
    void Frame(float dt = DT) { Ink::Engine::Tick(dt); }
    void StartAudio() {
        auto recorder = std::make_unique<HapticsRecorder>();
        // Taken before the move below, which leaves recorder empty.
        m_haptics = recorder.get();
        TamCore::StudioAudio::Start(
            {.openDevice = false, .preloadClips = false, .menuMusic = false, .haptics = std::move(recorder)});
    }
    // m_haptics points to a new recorder afterwards, so triggers recorded earlier are no longer
    // reachable through it.
    void RestartAudio() {
        TamCore::StudioAudio::Stop();
        StartAudio();
    }

    TamAudio::AudioManager& Audio() { return *TamCore::StudioAudio::Audio(); }
    Ink::AudioMixer& Mixer() { return *TamCore::StudioAudio::Mixer(); }
    // The pointer is not checked, so use this only while audio is started and for a channel that
    // has a source.
    TamAudio::AudioSource& Source(int channel) { return *Audio().GetAudioSourceForChannel(channel); }
    static TamAudio::AudioClipReference Ref(const std::string& clip, float volume = 1.f) { return {clip, volume}; }

    /// A pressable button (a drawn, raycast-hit image) in the middle of a fresh canvas.
    Ink::GameObject* MakeButton(const std::string& tag = "Untagged") {
        Ink::Canvas* canvas = Ink::UiBuild::CreateCanvas("Canvas");
        Ink::GameObject* go = Ink::UiBuild::Element("Button", canvas->transform(), {0.5f, 0.5f}, {300.f, 120.f});
        go->AddComponent<Ink::Image>();
        go->AddComponent<Ink::Button>();
        go->SetTag(tag);
        return go;
    }

    // Set only by StartAudio; a test that calls StudioAudio::Start itself does not update it.
    HapticsRecorder* m_haptics = nullptr;  // owned by the haptics manager
};

}  // namespace InkTest
