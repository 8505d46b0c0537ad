#pragma once
// Where Accessor keeps its persisted index: the local settings store, or the bucketed key-value
// store once the services layer has plugged it in.
#include <functional>
#include <string>

namespace TamGameplay {

class AccessorIndexStore {
public:
    using Getter = std::function<int(const std::string& bucketKey, int defaultValue, const std::string& subKey)>;
    using Setter = std::function<void(const std::string& bucketKey, int value, const std::string& subKey)>;

    AccessorIndexStore() = delete;

    /// Plugs in the key-value store (call once at start-up, before any accessor reads); empty functions unplug it.
    static void SetBucketStore(Getter getter, Setter setter);
    static bool HasBucketStore();

    /// The index under bucketKey/subKey in the bucket store, or under bucketKey + subKey in the local
    /// settings store. Without a bucket store the local store serves both (one warning).
    static int GetInt(bool useBuckets, const std::string& bucketKey, const std::string& subKey, int defaultValue);
    static void SetInt(bool useBuckets, const std::string& bucketKey, const std::string& subKey, int value);
};

}  // namespace TamGameplay
