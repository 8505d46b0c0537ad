/*
 * Turns audio and haptics requests into strings and enum values that a test can compare with an
 * expected list. The getters report sound, music and haptics as on and the setters change nothing,
 * so callers take the same path in every test.
 */
#pragma once
#include <string>
#include <vector>

#include "services/AudioSoundList.h"
#include "services/IAudioService.h"
#include "services/IHapticsService.h"

namespace InkTest {

/// Stands in for the audio and haptics managers and writes down what is asked of them: one line
/// per audio call in calls, one entry per haptic in haptics. Install it with
/// Canopy::Audio().SetService / Canopy::Haptics().SetService and remove it before it dies.
class RecordingAudio : public TamCore::IAudioService, public TamCore::IHapticsService {
public:
    using HapticType = TamCore::IHapticsService::HapticType;
    using Done = Ink::Callback<void()>;

    // Kept in call order. Single haptics go to the other vector, so their order relative to sounds
    // is not recorded.
    std::vector<std::string> calls;
    std::vector<HapticType> haptics;
    // GetAudioSoundList hands out a pointer to this member, so it is valid only as long as this
    // object lives.
    TamAudio::AudioSoundList list;

    // A clip "hit" on channel 2, forced, at pitch 1.1 is written as "play hit ch2 force pitched".
    // The Done callback is dropped without being called.
    void Play(const TamAudio::AudioClipReference* c, int channel, uint64_t, bool force, bool looping, Done,
              float pitch) override {
        calls.push_back("play " + Name(c) + " ch" + std::to_string(channel) + (force ? " force" : "") +
                        (looping ? " loop" : "") + (pitch == 1.f ? "" : " pitched"));
    }
    void PlayOneShot(const TamAudio::AudioClipReference* c, int channel, float volume, float pitch) override {
        // "quiet" marks any volume other than exactly 1, louder ones included.
        calls.push_back("one-shot " + Name(c) + " ch" + std::to_string(channel) + (volume == 1.f ? "" : " quiet") +
                        (pitch == 1.f ? "" : " pitched"));
    }
    void Stop(int channel) override { calls.push_back("stop ch" + std::to_string(channel)); }
    TamAudio::AudioChannel* GetChannel(int) override { return nullptr; }
    void SetChannelVolumeInTime(int, float, float) override {}
    const TamAudio::AudioSoundList* GetAudioSoundList() const override { return &list; }
    bool GetSFXEnabled() const override { return true; }
    void SetSFXEnabled(bool) override {}
    bool GetMusicEnabled() const override { return true; }
    void SetMusicEnabled(bool) override {}

    void Trigger(HapticType type) override { haptics.push_back(type); }
    // Neither the arguments nor the callback are kept; only the fact of the burst is.
    void TriggerBurst(int, float, HapticType, bool, Done) override { calls.push_back("burst"); }
    bool GetSupported() const override { return true; }
    bool GetEnabled() const override { return true; }
    void SetEnabled(bool) override {}

    // Keeps a null reference ("none") apart from a reference that has no clip set.
    static std::string Name(const TamAudio::AudioClipReference* c) {
        return c ? (c->HasClip() ? c->audioClip : std::string("(no clip)")) : std::string("none");
    }
};

}  // namespace InkTest
