#pragma once
#include "services/BucketBase.h"
#include "services/SaveDataInterface.h"
#include "services/SaveHolderText.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TamCore::SaveData {

/// The bucketed key-value save store. Values live in memory from Initialise on; Save (and a pause
/// or quit) writes the changed buckets to the local settings store and flushes it. A value is
/// addressed by bucket key + optional sub key; a bucket key that no registered bucket declares
/// reads as the default and is never stored. Main thread only; nothing throws.
class SaveDataManager {
public:
    /// Settings key suffix under which an unreadable bucket text is kept before the bucket restarts empty.
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";
    /// Unreadable texts kept per bucket; the newest are kept, under the suffix, then ".2" to ".5" after it.
    static constexpr int MAX_UNREADABLE_COPIES = 5;
    /// The settings key of a bucket's copy-th kept text (1 = the suffix alone).
    static std::string UnreadableCopyKey(const std::string& bucketName, int copy);

    SaveDataManager() = default;
    SaveDataManager(const SaveDataManager&) = delete;
    SaveDataManager& operator=(const SaveDataManager&) = delete;

    /// Registers the studio buckets, then those projectBuckets supplies (may be null), declares every
    /// key, then loads all buckets, runs every transfer, then every old-key removal. Call once.
    void Initialise(SaveDataInterface* projectBuckets);
    /// Registers bucket; a second bucket of the same name replaces the first only when replace is
    /// set. After Initialise the bucket also declares its keys and loads its table. True when registered.
    bool AddBucket(std::unique_ptr<BucketBase> bucket, bool replace = false);
    /// The bucket that declared key, or null. Valid until the bucket is replaced.
    BucketBase* GetBucketForKey(const std::string& key) const;
    /// The registered bucket of that name, or null.
    BucketBase* GetBucket(const std::string& name) const;
    const std::vector<std::unique_ptr<BucketBase>>& Buckets() const { return m_buckets; }

    // Typed reads return the value under bucketKey + subKey, converted between numeric kinds when
    // exact; when it is absent, int, float and text reads fall back to the settings value under
    // bucketKey alone (older saves), else the default, which is never stored. A value of another
    // kind logs an error and gives the default. Writes replace the value and mark its bucket changed.
    int GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey = {}) const;
    void SetInt(const std::string& bucketKey, int value, const std::string& subKey = {});
    int64_t GetLong(const std::string& bucketKey, int64_t defaultValue, const std::string& subKey = {}) const;
    void SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey = {});
    float GetFloat(const std::string& bucketKey, float defaultValue, const std::string& subKey = {}) const;
    /// A NaN or infinite value is stored as 0, with a warning: the stored text could not hold it.
    void SetFloat(const std::string& bucketKey, float value, const std::string& subKey = {});
    bool GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey = {}) const;
    void SetBool(const std::string& bucketKey, bool value, const std::string& subKey = {});
    std::string GetString(const std::string& bucketKey, const std::string& defaultValue,
                          const std::string& subKey = {}) const;
    void SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey = {});

    /// Lists and dictionaries are stored as holder texts (SaveHolderText); no older-format fallback.
    template <class T>
    std::vector<T> GetList(const std::string& bucketKey, const std::vector<T>& defaultValue = {},
                           const std::string& subKey = {}) const {
        const std::string* text = FindHolderText(bucketKey, subKey);
        if (!text) return defaultValue;
        std::vector<T> list;
        size_t dropped = 0;
        if (SaveHolderText::TextToList(*text, list, &dropped)) {
            if (dropped) ReportDroppedElements(bucketKey, subKey, dropped, list.size());
            return list;
        }
        ReportBadHolder(bucketKey, subKey, "list");
        return defaultValue;
    }
    template <class T>
    void SetList(const std::string& bucketKey, const std::vector<T>& list, const std::string& subKey = {}) {
        SetString(bucketKey, SaveHolderText::ListToText(list), subKey);
    }
    template <class K, class V>
    std::map<K, V> GetDictionary(const std::string& bucketKey, const std::map<K, V>& defaultValue = {},
                                 const std::string& subKey = {}) const {
        const std::string* text = FindHolderText(bucketKey, subKey);
        if (!text) return defaultValue;
        std::map<K, V> dictionary;
        size_t dropped = 0;
        if (SaveHolderText::TextToDictionary(*text, dictionary, &dropped)) {
            if (dropped) ReportDroppedElements(bucketKey, subKey, dropped, dictionary.size());
            return dictionary;
        }
        ReportBadHolder(bucketKey, subKey, "dictionary");
        return defaultValue;
    }
    template <class K, class V>
    void SetDictionary(const std::string& bucketKey, const std::map<K, V>& dictionary, const std::string& subKey = {}) {
        SetString(bucketKey, SaveHolderText::DictionaryToText(dictionary), subKey);
    }

    /// v = GetInt(bucketKey, defaultValue, subKey) + increment (wrapping), stored and returned.
    int IncrementAndSetInt(const std::string& bucketKey, int defaultValue = 0, const std::string& subKey = {},
                           int increment = 1);
    /// The stored value under the full key as it is, whatever its kind, or null: for repairs on load.
    const SaveValue* Find(const std::string& bucketKey, const std::string& subKey = {}) const {
        return FindForRead(bucketKey, subKey);
    }
    /// True when the full key holds a value in its bucket (the older-format fallback is not consulted).
    bool HasKey(const std::string& bucketKey, const std::string& subKey = {}) const;
    /// Removes the full key from its bucket.
    void DeleteKey(const std::string& bucketKey, const std::string& subKey = {});

    /// Stores every changed bucket's device text in the local settings store (no flush), in
    /// registration order, and clears every changed flag.
    void WriteBuckets();
    /// WriteBuckets, then flushes the local settings store. False when the flush failed (the
    /// texts stay pending in the settings store and the next flush retries).
    bool Save();
    /// Application pause hook: saves on pause, does nothing on resume.
    void OnApplicationPause(bool paused);
    /// Application quit hook: saves.
    void OnApplicationQuit();

private:
    struct Slot {
        BucketBase* bucket = nullptr;
        std::string fullKey;
    };
    Slot Resolve(const std::string& bucketKey, const std::string& subKey) const;
    const SaveValue* FindForRead(const std::string& bucketKey, const std::string& subKey) const;
    void Store(const std::string& bucketKey, const std::string& subKey, SaveValue value);
    const std::string* FindHolderText(const std::string& bucketKey, const std::string& subKey) const;
    void ReportKindMismatch(const std::string& bucketKey, const std::string& subKey, const SaveValue& stored,
                            const char* wanted) const;
    void ReportBadHolder(const std::string& bucketKey, const std::string& subKey, const char* what) const;
    void ReportDroppedElements(const std::string& bucketKey, const std::string& subKey, size_t dropped, size_t kept) const;
    void LoadBucket(BucketBase& bucket);
    static std::string KeepUnreadableCopy(const std::string& bucketName, const std::string& text);
    void RebuildKeyMap();

    std::vector<std::unique_ptr<BucketBase>> m_buckets;
    std::map<std::string, BucketBase*> m_bucketsByName;
    std::map<std::string, BucketBase*> m_bucketsByKey;
    bool m_initialised = false;
};

}  // namespace TamCore::SaveData
