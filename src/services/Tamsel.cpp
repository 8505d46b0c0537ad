/*
 * Forwards static calls to the Canopy services for storage, sound and haptics, and holds no state
 * of its own. Calls fall into three groups: those passed on with their arguments unchanged, the
 * advertising and store calls answered on the spot with fixed results, and the delayed calls,
 * which wrap a coroutine and hand it to the shared task runner. Initialise has to come first,
 * since the forwarding calls rely on the services it starts.
 */
#include "services/Tamsel.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/TaskRunner.h"
#include "motion/CoroutineUtils.h"

namespace TamGameplay {

using TamCore::Canopy;

void Tamsel::Initialise() { Canopy::Initialise(); }

// The typed getters and setters add no check or cache; a missing key is dealt with by the core
// service, which receives the default value.
int Tamsel::GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey) {
    return Canopy::Core().GetInt(bucketKey, defaultValue, subKey);
}
void Tamsel::SetInt(const std::string& bucketKey, int value, const std::string& subKey) {
    Canopy::Core().SetInt(bucketKey, value, subKey);
}
int64_t Tamsel::GetLong(const std::string& bucketKey, int64_t defaultValue, const std::string& subKey) {
    return Canopy::Core().GetLong(bucketKey, defaultValue, subKey);
}
void Tamsel::SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey) {
    Canopy::Core().SetLong(bucketKey, value, subKey);
}
float Tamsel::GetFloat(const std::string& bucketKey, float defaultValue, const std::string& subKey) {
    return Canopy::Core().GetFloat(bucketKey, defaultValue, subKey);
}
void Tamsel::SetFloat(const std::string& bucketKey, float value, const std::string& subKey) {
    Canopy::Core().SetFloat(bucketKey, value, subKey);
}
bool Tamsel::GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey) {
    return Canopy::Core().GetBool(bucketKey, defaultValue, subKey);
}
void Tamsel::SetBool(const std::string& bucketKey, bool value, const std::string& subKey) {
    Canopy::Core().SetBool(bucketKey, value, subKey);
}
std::string Tamsel::GetString(const std::string& bucketKey, const std::string& defaultValue,
                              const std::string& subKey) {
    return Canopy::Core().GetString(bucketKey, defaultValue, subKey);
}
void Tamsel::SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey) {
    Canopy::Core().SetString(bucketKey, value, subKey);
}
int Tamsel::IncrementAndSetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey,
                               int increment) {
    return Canopy::Core().IncrementAndSetInt(bucketKey, defaultValue, subKey, increment);
}
void Tamsel::Save() { Canopy::Core().SaveBucketData(); }

void Tamsel::PlaySFX(const AudioClipReference* clipRef, uint64_t delay, bool force, bool looping, Action callback,
                     int channel, float pitch) {
    // The callback is moved on to the audio service, so it must not be used here after this call.
    Canopy::Audio().PlaySFX(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}
void Tamsel::PlayMusic(const AudioClipReference* clipRef, uint64_t delay, bool force, bool looping, Action callback,
                       int channel, float pitch) {
    Canopy::Audio().PlayMusic(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}
void Tamsel::StopSFX(int channel) { Canopy::Audio().Stop(channel); }
TamAudio::AudioChannel* Tamsel::GetChannel(int channel) { return Canopy::Audio().GetChannel(channel); }
void Tamsel::PlayOneShotSFX(const AudioClipReference* clip, float volume, int channel, float pitch) {
    Canopy::Audio().PlayOneShotSFX(clip, volume, channel, pitch);
}

void Tamsel::PlayRandomOneShotSFX(std::span<const AudioClipReference> clips, float volume, int channel, float pitch) {
    // This check has to precede the draw: an empty list has no index to choose.
    if (clips.empty()) {
        Ink::Log::Warning("Tamsel.PlayRandomOneShotSFX: the clip list is empty; nothing plays");
        return;
    }
    // The result is used directly as an index, so with three clips it has to be 0, 1 or 2.
    int i = Ink::Random::Range(0, static_cast<int>(clips.size()));
    // The pointer refers to the caller's own element, not a copy, so the clips must outlive any
    // use the audio service makes of it.
    Canopy::Audio().PlayOneShotSFX(&clips[static_cast<size_t>(i)], volume, channel, pitch);
}

void Tamsel::SetChannelVolume(int channel, float volume) { Canopy::Audio().SetChannelVolume(channel, volume); }
void Tamsel::SetChannelVolumeInTime(int channel, float volume, float time) {
    Canopy::Audio().SetChannelVolumeInTime(channel, volume, time);
}
void Tamsel::TriggerHaptics(HapticType type) { Canopy::Haptics().Trigger(type); }
void Tamsel::TriggerHapticsBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                                 bool useRealTime, Action onComplete) {
    Canopy::Haptics().TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime,
                                   std::move(onComplete));
}

// Since success runs inside this call, its effects are already in place when the caller's next
// statement runs. An empty callback is skipped.
void Tamsel::ShowRewardAd(const std::string& /*location*/, Action success, Action /*fail*/) {
    if (success) success();
}
void Tamsel::ShowInterstitialAd(const std::string& /*location*/, Action finished) {
    if (finished) finished();
}
// From here to ShowRateUs the answers are constants or empty bodies, so callers take the same
// branch each time and no state changes.
void Tamsel::EnableBannerAds(bool /*enabled*/) {}
void Tamsel::TryShowSubscriptionPopup() {}
bool Tamsel::ShowIAPS() { return true; }
bool Tamsel::TryToShowSpecialOfferAtLocation(const std::string& /*location*/) { return false; }
void Tamsel::ShowRateUs() {}

void Tamsel::IncreaseRewardAdOfferedCount() {
    // The returned event is dereferenced at once, so this relies on GetOrJoinEvent giving a
    // non-null result.
    Canopy::Analytics().GetOrJoinEvent<TamCore::Analytics::RewardAdOfferedSchema>()->OfferedCount += 1;
}

bool Tamsel::CheckCanPlay(Action closeCallback) { return Canopy::Core().CheckForConnectionToPlay(std::move(closeCallback)); }
bool Tamsel::IsInAirplaneMode() { return Canopy::Core().IsAirplaneMode(); }
void Tamsel::RecordNewPlay() { Canopy::Core().RecordANewPlay(); }
void Tamsel::ShowPopUpInfo(Action closedCallback, const std::string& overrideBodyText) {
    Canopy::Core().ShowPopUpInfo(std::move(closedCallback), overrideBodyText);
}

// The callback moves into the coroutine and runs after this function has returned, so whatever it
// captures by reference must live until then or until the task is stopped.
Ink::TaskHandle Tamsel::Invoke(Action callback, float delay) {
    return Ink::TaskRunner::Run(CoroutineUtils::Delay(delay, std::move(callback)));
}

// CoroutineUtils takes the callback first here but the time first in Delay, so the two argument
// lists are not interchangeable.
Ink::TaskHandle Tamsel::InvokeRepeating(Action callback, float delay, float repeatRate, int repetitions) {
    return Ink::TaskRunner::Run(CoroutineUtils::InvokeRepeating(std::move(callback), delay, repeatRate, repetitions));
}

}  // namespace TamGameplay
