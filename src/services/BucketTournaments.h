#pragma once
#include "services/BucketBase.h"

namespace TamGameplay {

/// The tournament keys, for games that use tournaments; this game does not register it.
class BucketTournaments : public TamCore::SaveData::BucketBase {
public:
    static constexpr const char* NAME = "BUCKET_TOURNAMENT";
    BucketTournaments()
        : BucketBase(NAME, {"CURRENT_TOURNAMENT_INDEX", "HIGHEST_BEATEN_TOURNAMENT_INDEX", "CURRENT_TOURNAMENT_TITLE",
                            "CURRENT_TOURNAMENT_ELIMINATION_AMOUNT", "CURRENT_TOURNAMENT_CURRENT_ROUND",
                            "CURRENT_TOURNAMENT_FINAL_ROUND", "CURRENT_TOURNAMENT_COMPETITORS"}) {}
};

}  // namespace TamGameplay
