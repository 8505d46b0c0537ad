#pragma once
#include <cstdint>

/// The battle's effect sounds, by event.
enum class BattleSound : int32_t { Shot, Hit, SwordSwing, PlatformBreak, CrewFall, Victory, Defeat };

/// Plays the battle's effects as one-shots on the effects channel (so the sound switch applies),
/// at most BattleSoundList::m_voicesPerClip voices of one clip at a time: a volley of arrows must
/// not pile up into noise. Main thread only.
class BattleSfx {
public:
    BattleSfx() = delete;

    /// Plays the sound's clip unless its voices are all busy; nothing when the list names no clip.
    static void Play(BattleSound sound);
    /// Voices of the sound still sounding (tests).
    static int Voices(BattleSound sound);
    /// Forgets every voice (tests, engine resets).
    static void Reset();
};
