/*
 * Defines the studio buckets as data: each constructor hands BucketBase a bucket name and its list
 * of keys, and adds no logic of its own. StudioBuckets::Create then builds one of each into the
 * caller's list.
 */
#include "services/StudioBuckets.h"

namespace TamCore::SaveData {

BucketDevice::BucketDevice()
    : BucketBase("BUCKET_DEVICE", {"device_first_launch_time_stamp", "device_install_id"}) {}
BucketUseStats::BucketUseStats()
    : BucketBase("BUCKET_USESTATS", {"use_stats_play_count", "use_stats_session_count",
                                     "use_stats_first_session_time_stamp", "use_stats_last_session_time_stamp"}) {}
BucketDebug::BucketDebug() : BucketBase("BUCKET_DEBUG", {"debug_menu_enabled"}) {}
// The keys come from the shared constants, so this list and the code that names them through
// StudioBuckets cannot drift apart.
BucketGameCore::BucketGameCore()
    : BucketBase("BUCKET_GAMECORE", {StudioBuckets::PROGRESS_LEVEL_KEY, StudioBuckets::PROGRESS_STAGE_KEY}) {}
BucketCore::BucketCore()
    : BucketBase("BUCKET_CORE", {"core_idfa_time_bomb_time_stamp", "core_idfa_prompt_shown"}) {}
BucketAudio::BucketAudio()
    : BucketBase("BUCKET_AUDIO", {StudioBuckets::MUSIC_ENABLED_KEY, StudioBuckets::SFX_ENABLED_KEY}) {}
BucketHaptic::BucketHaptic() : BucketBase("BUCKET_HAPTIC", {StudioBuckets::HAPTIC_ENABLED_KEY}) {}
BucketAnalyticsProviderLocalStorage::BucketAnalyticsProviderLocalStorage()
    : BucketBase("BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE", {"analytics_provider_pending_events"}) {}
BucketAnalytics::BucketAnalytics()
    : BucketBase("BUCKET_ANALYTICS", {"analytics_session_index", "analytics_user_id"}) {}
BucketAttribution::BucketAttribution() : BucketBase("BUCKET_ATTRIBUTION", {"attribution_install_reported"}) {}

// Adds to what the list already holds, so a second call on the same list would append a second
// set. The list owns the new buckets. A new bucket class needs its own line here, or this function
// will not create it.
void StudioBuckets::Create(std::vector<std::unique_ptr<BucketBase>>& buckets) {
    buckets.push_back(std::make_unique<BucketDevice>());
    buckets.push_back(std::make_unique<BucketUseStats>());
    buckets.push_back(std::make_unique<BucketDebug>());
    buckets.push_back(std::make_unique<BucketGameCore>());
    buckets.push_back(std::make_unique<BucketCore>());
    buckets.push_back(std::make_unique<BucketAudio>());
    buckets.push_back(std::make_unique<BucketHaptic>());
    buckets.push_back(std::make_unique<BucketAnalyticsProviderLocalStorage>());
    buckets.push_back(std::make_unique<BucketAnalytics>());
    buckets.push_back(std::make_unique<BucketAttribution>());
}

}  // namespace TamCore::SaveData
