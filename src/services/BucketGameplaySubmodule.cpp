/*
 * Declares the keys of the game's main bucket and carries progress kept under two old keys over to
 * the progress store's keys. At load time the transfer step reads the old values from this
 * bucket's own table and writes them through the store, then the removal step deletes the old
 * keys. The order matters: removing first would leave nothing to copy, and the player's progress
 * would be lost.
 */
#include "services/BucketGameplaySubmodule.h"

#include "services/SaveDataManager.h"
#include "services/StudioBuckets.h"

namespace TamGameplay {

using TamCore::SaveData::StudioBuckets;

// The two old keys stay declared although they are deleted after loading: AddKeys fills the key
// map from this list, and that map ties a key to its bucket.
BucketGameplaySubmodule::BucketGameplaySubmodule()
    : BucketBase(NAME, {"simple_bank_money",
                        "best_score",
                        "current_xp",
                        "current_level",
                        OLD_LEVEL_KEY,
                        OLD_STAGE_KEY,
                        "upgrade_manager_upgrade",
                        "while_away_time_stamp",
                        "upgrade_purchased",
                        "upgrade_unafford_cost",
                        "unlocked_items",
                        "skipped_items",
                        "equiped_items",
                        "prize_box_keys",
                        "prize_box_current_index",
                        "progress_reward_current_progress",
                        "seen_cosmetics",
                        "current_cosmetic",
                        "double_button_ignore_count",
                        "visits_to_prize_box_screen",
                        "cosmetic_unlock_index",
                        "visits_to_prize_box_screen_no_cosmetic",
                        "upgrade_afford_cost",
                        "upgrade_decay",
                        "tamgameplay_object_customisation_unlocked_items",
                        "tamgameplay_object_customisation_equipped_items",
                        "object_customisation_random_unlock_index"}) {}

void BucketGameplaySubmodule::TransferAnyKeysToAnotherBucket(TamCore::SaveData::SaveDataManager& store) {
    // Only this bucket's own copy counts: the older-format settings value is never removed, so
    // reading through it would reset the progress to that old value on every launch.
    const auto transfer = [&](const char* from, const char* to) {
        int32_t value = -1;
        const TamCore::SaveData::SaveValue* stored = Find(from);
        // -1 counts as no progress, so a missing key, a value that does not convert and a stored
        // -1 all leave the target alone. A stored 7 overwrites the target; on a later load without
        // the old key, Find gives null and newer progress stays.
        if (stored && stored->ToInt(value) && value != -1) store.SetInt(to, value);
    };
    transfer(OLD_LEVEL_KEY, StudioBuckets::PROGRESS_LEVEL_KEY);
    transfer(OLD_STAGE_KEY, StudioBuckets::PROGRESS_STAGE_KEY);
}

void BucketGameplaySubmodule::RemoveAnyOldKeys(TamCore::SaveData::SaveDataManager& store) {
    store.DeleteKey(OLD_LEVEL_KEY);
    store.DeleteKey(OLD_STAGE_KEY);
}

}  // namespace TamGameplay
