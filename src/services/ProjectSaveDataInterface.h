#pragma once
#include "services/SaveDataInterface.h"

namespace TamGameplay {

/// The game's buckets: BucketGameplaySubmodule, then BucketGameplay.
class ProjectSaveDataInterface : public TamCore::SaveData::SaveDataInterface {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<TamCore::SaveData::BucketBase>>& buckets) override;
};

}  // namespace TamGameplay
