/*
 * Declares the studio's bucket types and a factory that fills a caller-owned list with them. The
 * key constants let other code and the bucket constructors share one spelling.
 */
#pragma once
#include "services/BucketBase.h"

#include <memory>
#include <vector>

namespace TamCore::SaveData {

/// The studio services' own buckets and the keys of theirs that game code names.
class StudioBuckets {
public:
    // BucketGameCore declares both progress keys, so editing the text of either changes that
    // bucket's key list as well.
    static constexpr const char* PROGRESS_LEVEL_KEY = "progress_manager_level_index";
    static constexpr const char* PROGRESS_STAGE_KEY = "progress_manager_stage_index";
    static constexpr const char* MUSIC_ENABLED_KEY = "MUSIC_ENABLED";
    static constexpr const char* SFX_ENABLED_KEY = "SFX_ENABLED";
    static constexpr const char* HAPTIC_ENABLED_KEY = "haptic_enabled";

    /// Appends a new instance of every studio bucket, in registration order.
    static void Create(std::vector<std::unique_ptr<BucketBase>>& buckets);
};

// These classes add a constructor but no fields or overrides; what sets them apart is the name and
// keys passed to BucketBase.
class BucketDevice : public BucketBase { public: BucketDevice(); };
class BucketUseStats : public BucketBase { public: BucketUseStats(); };
class BucketDebug : public BucketBase { public: BucketDebug(); };
class BucketGameCore : public BucketBase { public: BucketGameCore(); };
class BucketCore : public BucketBase { public: BucketCore(); };
class BucketAudio : public BucketBase { public: BucketAudio(); };
class BucketHaptic : public BucketBase { public: BucketHaptic(); };
class BucketAnalyticsProviderLocalStorage : public BucketBase { public: BucketAnalyticsProviderLocalStorage(); };
class BucketAnalytics : public BucketBase { public: BucketAnalytics(); };
class BucketAttribution : public BucketBase { public: BucketAttribution(); };

}  // namespace TamCore::SaveData
