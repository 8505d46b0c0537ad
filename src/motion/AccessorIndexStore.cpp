/*
 * Routes an accessor's index to the plugged-in bucket functions or to PlayerPrefs. Reads and
 * writes both decide through UseBucketStore, so they agree on the store as long as the plugged
 * functions stay the same.
 */
#include "motion/AccessorIndexStore.h"

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace TamGameplay {

namespace {
struct Store {
    AccessorIndexStore::Getter get;
    AccessorIndexStore::Setter set;
    bool warned = false;
};
// Built on the first call, so static initialisers elsewhere can already use it.
Store& S() {
    static Store s;
    return s;
}

bool UseBucketStore(bool useBuckets) {
    if (!useBuckets) return false;
    Store& s = S();
    // Both functions are required; with just one, reads and writes would go to different stores.
    if (s.get && s.set) return true;
    if (!s.warned) {
        s.warned = true;
        Ink::Log::Warning("Accessor: no bucket store is plugged in; bucket indices are kept in the local settings store");
    }
    return false;
}
}  // namespace

void AccessorIndexStore::SetBucketStore(Getter getter, Setter setter) {
    S().get = std::move(getter);
    S().set = std::move(setter);
}

bool AccessorIndexStore::HasBucketStore() { return S().get && S().set; }

int AccessorIndexStore::GetInt(bool useBuckets, const std::string& bucketKey, const std::string& subKey, int defaultValue) {
    if (UseBucketStore(useBuckets)) return S().get(bucketKey, defaultValue, subKey);
    // Here the two keys are joined: "level" and "A" give "levelA".
    return Ink::PlayerPrefs::GetInt(bucketKey + subKey, defaultValue);
}

void AccessorIndexStore::SetInt(bool useBuckets, const std::string& bucketKey, const std::string& subKey, int value) {
    if (UseBucketStore(useBuckets)) S().set(bucketKey, value, subKey);
    else Ink::PlayerPrefs::SetInt(bucketKey + subKey, value);
}

}  // namespace TamGameplay
