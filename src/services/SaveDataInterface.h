#pragma once
#include "services/BucketBase.h"

#include <memory>
#include <vector>

namespace TamCore::SaveData {

/// The project's hook into the save store: supplies the buckets the game declares.
class SaveDataInterface {
public:
    virtual ~SaveDataInterface() = default;
    /// Appends the project's buckets, in registration order, to buckets.
    virtual void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& buckets) = 0;
};

}  // namespace TamCore::SaveData
