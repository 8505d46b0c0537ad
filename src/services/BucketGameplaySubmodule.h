#pragma once
#include "services/BucketBase.h"

namespace TamGameplay {

/// The game's main bucket; also moves the old progress keys to the level progress store's keys.
class BucketGameplaySubmodule : public TamCore::SaveData::BucketBase {
public:
    static constexpr const char* NAME = "BUCKET_GAMEPLAYSUBMODULE";
    static constexpr const char* OLD_LEVEL_KEY = "progress_manager_level";
    static constexpr const char* OLD_STAGE_KEY = "progress_manager_stage";

    BucketGameplaySubmodule();
    /// Copies a stored old level or stage (read from this bucket only) to the progress store's key.
    void TransferAnyKeysToAnotherBucket(TamCore::SaveData::SaveDataManager& store) override;
    /// Deletes the old progress keys.
    void RemoveAnyOldKeys(TamCore::SaveData::SaveDataManager& store) override;
};

}  // namespace TamGameplay
