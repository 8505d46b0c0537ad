/*
 * Holds a clip reference for each battle sound and a shared voice limit, filled in through
 * Reflect. BattleSfx::Play loads the asset by PATH and picks the reference for the requested
 * sound.
 */
#pragma once
#include "engine/resources/Resources.h"
#include "services/AudioClipReference.h"

/// The battle's effect sounds, a configuration asset ("Configs/Audio/BattleSoundList"), and how
/// many voices of one clip may sound at once.
class BattleSoundList : public Ink::Asset {
public:
    static constexpr const char* PATH = "Configs/Audio/BattleSoundList";

    TamAudio::AudioClipReference Shot;
    TamAudio::AudioClipReference Hit;
    TamAudio::AudioClipReference SwordSwing;
    TamAudio::AudioClipReference PlatformBreak;
    TamAudio::AudioClipReference CrewFall;
    TamAudio::AudioClipReference Victory;
    TamAudio::AudioClipReference Defeat;
    // Counted per sound: with 3, a fourth overlapping start is skipped.
    int m_voicesPerClip = 3;

    template <class B>
    static void Reflect(B& b) {
        // A new sound needs a line here as well as a case in BattleSfx's Reference.
        b.Field("Shot", &BattleSoundList::Shot)
            .Field("Hit", &BattleSoundList::Hit)
            .Field("SwordSwing", &BattleSoundList::SwordSwing)
            .Field("PlatformBreak", &BattleSoundList::PlatformBreak)
            .Field("CrewFall", &BattleSoundList::CrewFall)
            .Field("Victory", &BattleSoundList::Victory)
            .Field("Defeat", &BattleSoundList::Defeat)
            .Field("m_voicesPerClip", &BattleSoundList::m_voicesPerClip);
    }
};
