/*
 * Holds one clip reference for each named sound and pairs it with a field name in Reflect. A new
 * sound needs both a member and a Field entry; with the member alone, reflection does not see it.
 */
#pragma once
#include "engine/resources/Resources.h"
#include "services/AudioClipReference.h"

namespace TamAudio {

/// The named sounds of the game, a configuration asset ("Configs/AudioSoundList").
class AudioSoundList : public Ink::Asset {
public:
    // Like the members below, this starts with an empty clip name and volume 1, so HasClip is
    // false until a name is set.
    AudioClipReference Example;
    AudioClipReference ButtonPositive;
    AudioClipReference ButtonNegative;
    AudioClipReference AutoButton;
    AudioClipReference MusicMain;
    AudioClipReference MusicMenu;
    AudioClipReference UpgradeButton;
    AudioClipReference Talk;
    AudioClipReference NewRecord;
    AudioClipReference PrizeBoxCoins;
    AudioClipReference PrizeBoxTopReward;
    AudioClipReference PrizeBoxKeyUnlocked;
    AudioClipReference ProgressRewardTargetHit;
    AudioClipReference CoinWidgetTallyUp;
    AudioClipReference CoinWidgetTallyDown;

    template <class B>
    static void Reflect(B& b) {
        // Names and members are paired by hand. The members share one type, so a swapped pair
        // would still compile and put one sound in another's place.
        b.Field("Example", &AudioSoundList::Example)
            .Field("ButtonPositive", &AudioSoundList::ButtonPositive)
            .Field("ButtonNegative", &AudioSoundList::ButtonNegative)
            .Field("AutoButton", &AudioSoundList::AutoButton)
            .Field("MusicMain", &AudioSoundList::MusicMain)
            .Field("MusicMenu", &AudioSoundList::MusicMenu)
            .Field("UpgradeButton", &AudioSoundList::UpgradeButton)
            .Field("Talk", &AudioSoundList::Talk)
            .Field("NewRecord", &AudioSoundList::NewRecord)
            .Field("PrizeBoxCoins", &AudioSoundList::PrizeBoxCoins)
            .Field("PrizeBoxTopReward", &AudioSoundList::PrizeBoxTopReward)
            .Field("PrizeBoxKeyUnlocked", &AudioSoundList::PrizeBoxKeyUnlocked)
            .Field("ProgressRewardTargetHit", &AudioSoundList::ProgressRewardTargetHit)
            .Field("CoinWidgetTallyUp", &AudioSoundList::CoinWidgetTallyUp)
            .Field("CoinWidgetTallyDown", &AudioSoundList::CoinWidgetTallyDown);
    }
};

}  // namespace TamAudio
