/*
 * Limits overlapping effects by remembering when each started voice will end. Play looks up the
 * clip, prunes the sound's end times, and starts a voice if fewer than the limit remain.
 */
#include "battle/BattleSfx.h"

#include <algorithm>
#include <array>
#include <vector>

#include "audio/AudioClipBank.h"
#include "battle/BattleSoundList.h"
#include "engine/core/Time.h"
#include "services/Tamsel.h"

namespace {

// Must match the number of BattleSound values, because the enum value indexes the array of end
// times.
constexpr size_t SOUNDS = 7;
constexpr int CHANNEL_SFX = 2;

// Real-time end of every voice started, per sound.
std::array<std::vector<float>, SOUNDS>& Ends() {
    static std::array<std::vector<float>, SOUNDS> ends;
    return ends;
}

const TamAudio::AudioClipReference* Reference(const BattleSoundList& list, BattleSound sound) {
    switch (sound) {
        case BattleSound::Shot: return &list.Shot;
        case BattleSound::Hit: return &list.Hit;
        case BattleSound::SwordSwing: return &list.SwordSwing;
        case BattleSound::PlatformBreak: return &list.PlatformBreak;
        case BattleSound::CrewFall: return &list.CrewFall;
        case BattleSound::Victory: return &list.Victory;
        case BattleSound::Defeat: return &list.Defeat;
    }
    return nullptr;
}

// Drops the voices that have ended (or that a clock reset put in the far future).
std::vector<float>& LiveVoices(BattleSound sound, float longest) {
    std::vector<float>& ends = Ends()[static_cast<size_t>(sound)];
    const float now = Ink::Time::realtimeSinceStartup();
    // If the clock restarts from 500 to 0, a stored end of 501 with a 1 s clip lies 501 s ahead,
    // so the voice is dropped instead of blocking the sound.
    std::erase_if(ends, [&](float end) { return end <= now || end - now > longest; });
    return ends;
}

}  // namespace

void BattleSfx::Play(BattleSound sound) {
    const BattleSoundList* list = Ink::Resources::Load<BattleSoundList>(BattleSoundList::PATH);
    const TamAudio::AudioClipReference* ref = list ? Reference(*list, sound) : nullptr;
    if (!ref || !ref->HasClip()) return;
    Ink::AudioClipPtr clip = TamAudio::AudioClipBank::Find(ref->audioClip);
    if (!clip) return;
    const float length = static_cast<float>(clip->LengthSeconds());
    std::vector<float>& voices = LiveVoices(sound, length);
    // A configured limit of 0 or less still allows one voice.
    if (static_cast<int>(voices.size()) >= std::max(1, list->m_voicesPerClip)) return;
    voices.push_back(Ink::Time::realtimeSinceStartup() + length);
    TamGameplay::Tamsel::PlayOneShotSFX(ref, 1.f, CHANNEL_SFX, 1.f);
}

int BattleSfx::Voices(BattleSound sound) {
    // The clip length is unknown here, so the huge limit leaves just ended voices to drop.
    return static_cast<int>(LiveVoices(sound, 1e9f).size());
}

void BattleSfx::Reset() {
    for (auto& ends : Ends()) ends.clear();
}
