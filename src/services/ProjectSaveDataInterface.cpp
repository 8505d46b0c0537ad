/*
 * Hands the save store newly made, still unloaded buckets; the caller's vector owns them and its
 * order is the order of registration.
 */
#include "services/ProjectSaveDataInterface.h"

#include "services/BucketGameplay.h"
#include "services/BucketGameplaySubmodule.h"

namespace TamGameplay {

void ProjectSaveDataInterface::CreateProjectBuckets(std::vector<std::unique_ptr<TamCore::SaveData::BucketBase>>& buckets) {
    buckets.push_back(std::make_unique<BucketGameplaySubmodule>());
    buckets.push_back(std::make_unique<BucketGameplay>());
}

}  // namespace TamGameplay
