#pragma once
#include "services/BucketBase.h"

namespace TamGameplay {

/// The game's second bucket; declares one key no code uses.
class BucketGameplay : public TamCore::SaveData::BucketBase {
public:
    static constexpr const char* NAME = "BUCKET_GAMEPLAY";
    BucketGameplay() : BucketBase(NAME, {"sample_ley"}) {}
};

}  // namespace TamGameplay
