#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Task.h"
#include "services/Canopy.h"

namespace TamGameplay {

/// The game's static door to the studio services: typed storage, sound and haptics, the
/// advertising and store entry points (which show nothing here and succeed at once) and delayed
/// calls on the shared task runner. Storage, sound and haptics forward to Canopy. Main thread only.
class Tamsel {
public:
    using Action = Ink::Callback<void()>;
    using HapticType = TamHaptics::Haptics::HapticType;
    using AudioClipReference = TamAudio::AudioClipReference;

    Tamsel() = delete;

    /// Starts the studio services (the save store loads); call once at boot, after the data folder is set.
    static void Initialise();

    static int GetInt(const std::string& bucketKey, int defaultValue = 0, const std::string& subKey = {});
    static void SetInt(const std::string& bucketKey, int value, const std::string& subKey = {});
    static int64_t GetLong(const std::string& bucketKey, int64_t defaultValue = 0, const std::string& subKey = {});
    static void SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey = {});
    static float GetFloat(const std::string& bucketKey, float defaultValue = 0.f, const std::string& subKey = {});
    static void SetFloat(const std::string& bucketKey, float value, const std::string& subKey = {});
    static bool GetBool(const std::string& bucketKey, bool defaultValue = false, const std::string& subKey = {});
    static void SetBool(const std::string& bucketKey, bool value, const std::string& subKey = {});
    static std::string GetString(const std::string& bucketKey, const std::string& defaultValue = {},
                                 const std::string& subKey = {});
    static void SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey = {});
    template <class T>
    static std::vector<T> GetList(const std::string& bucketKey, const std::vector<T>& defaultValue = {},
                                  const std::string& subKey = {}) {
        return TamCore::Canopy::Core().GetList<T>(bucketKey, defaultValue, subKey);
    }
    template <class T>
    static void SetList(const std::string& bucketKey, const std::vector<T>& list, const std::string& subKey = {}) {
        TamCore::Canopy::Core().SetList<T>(bucketKey, list, subKey);
    }
    template <class K, class V>
    static std::map<K, V> GetDictionary(const std::string& bucketKey, const std::map<K, V>& defaultValue = {},
                                        const std::string& subKey = {}) {
        return TamCore::Canopy::Core().GetDictionary<K, V>(bucketKey, defaultValue, subKey);
    }
    template <class K, class V>
    static void SetDictionary(const std::string& bucketKey, const std::map<K, V>& dictionary,
                              const std::string& subKey = {}) {
        TamCore::Canopy::Core().SetDictionary<K, V>(bucketKey, dictionary, subKey);
    }
    /// GetInt(bucketKey, defaultValue, subKey) + increment, stored and returned.
    static int IncrementAndSetInt(const std::string& bucketKey, int defaultValue = 0, const std::string& subKey = {},
                                  int increment = 1);
    /// Writes every changed bucket to the device now.
    static void Save();

    static void PlaySFX(const AudioClipReference* clipRef, uint64_t delay = 0, bool force = true, bool looping = false,
                        Action callback = {}, int channel = 2, float pitch = 1.f);
    static void PlayMusic(const AudioClipReference* clipRef, uint64_t delay = 0, bool force = true,
                          bool looping = false, Action callback = {}, int channel = 1, float pitch = 1.f);
    static void StopSFX(int channel = 2);
    /// The channel component or null. Valid for the current call.
    static TamAudio::AudioChannel* GetChannel(int channel);
    static void PlayOneShotSFX(const AudioClipReference* clip, float volume = 1.f, int channel = 2, float pitch = 1.f);
    /// One of clips, chosen uniformly with Ink::Random; an empty list plays nothing (warning).
    static void PlayRandomOneShotSFX(std::span<const AudioClipReference> clips, float volume = 1.f, int channel = 2,
                                     float pitch = 1.f);
    static void SetChannelVolume(int channel, float volume);
    static void SetChannelVolumeInTime(int channel, float volume, float time);
    static void TriggerHaptics(HapticType type);
    static void TriggerHapticsBurst(int hapticBurstAmount = 15, float timeBetweenHapticsBurst = 0.1f,
                                    HapticType hapticType = HapticType::MEDIUM, bool useRealTime = false,
                                    Action onComplete = {});

    /// Shows no advertisement: success runs before this returns; fail is never called.
    static void ShowRewardAd(const std::string& location, Action success, Action fail = {});
    /// Shows no advertisement: finished runs before this returns.
    static void ShowInterstitialAd(const std::string& location, Action finished = {});
    static void EnableBannerAds(bool enabled);
    static void TryShowSubscriptionPopup();
    /// True: the store is available (and shows nothing).
    static bool ShowIAPS();
    /// False: there is no special offer.
    static bool TryToShowSpecialOfferAtLocation(const std::string& location);
    static void ShowRateUs();
    /// Adds one to the open reward-ad-offered analytics event (opening it when none is).
    static void IncreaseRewardAdOfferedCount();
    /// Canopy.Core.CheckForConnectionToPlay.
    static bool CheckCanPlay(Action closeCallback = {});
    static bool IsInAirplaneMode();
    /// Adds one play to the use statistics.
    static void RecordNewPlay();
    static void ShowPopUpInfo(Action closedCallback, const std::string& overrideBodyText = {});

    /// Calls callback after delay seconds of game time on the shared task runner (outlives the caller).
    static Ink::TaskHandle Invoke(Action callback, float delay);
    /// Calls callback after delay, then every repeatRate seconds; a positive repetitions stops after
    /// that many calls, 0 or less never. Stop it with Ink::TaskRunner::Stop.
    static Ink::TaskHandle InvokeRepeating(Action callback, float delay, float repeatRate, int repetitions = -1);
};

}  // namespace TamGameplay
