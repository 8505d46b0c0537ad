/*
 * Keeps typed values in memory, grouped in buckets, and exchanges them with the settings store as
 * one text per bucket. Initialise gathers the buckets, maps each declared key to its bucket and
 * loads the tables; until then that map is empty, so reads give the default and writes are
 * dropped. A typed read or write finds the bucket by the bucket key alone, then addresses the
 * value by bucket key plus sub key. Writes stay in the bucket until WriteBuckets passes its text
 * to the settings store, which Save then flushes.
 */
#include "services/SaveDataManager.h"

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/BucketText.h"
#include "services/StudioBuckets.h"

#include <cmath>

namespace TamCore::SaveData {

using Ink::Log;
using Ink::PlayerPrefs;

void SaveDataManager::Initialise(SaveDataInterface* projectBuckets) {
    m_buckets.clear();
    m_bucketsByName.clear();
    m_bucketsByKey.clear();
    // While this is false, AddBucket only registers; key mapping and loading wait until all the
    // buckets are in.
    m_initialised = false;

    std::vector<std::unique_ptr<BucketBase>> created;
    StudioBuckets::Create(created);
    if (projectBuckets) projectBuckets->CreateProjectBuckets(created);
    // A null entry or a repeated name is passed over here, so on a name clash the studio bucket
    // stays and the project's is dropped.
    for (auto& bucket : created) AddBucket(std::move(bucket));
    RebuildKeyMap();

    // Three separate passes: a transfer is handed the whole manager and may reach any bucket, so
    // every table is loaded before the first transfer, and old keys go only after the last
    // transfer has run.
    for (auto& bucket : m_buckets) LoadBucket(*bucket);
    for (auto& bucket : m_buckets) bucket->TransferAnyKeysToAnotherBucket(*this);
    for (auto& bucket : m_buckets) bucket->RemoveAnyOldKeys(*this);
    m_initialised = true;
}

// Takes ownership even when it returns false, in which case the bucket is destroyed. The maps hold
// plain pointers, which stay good when m_buckets grows because only the owning pointers move.
bool SaveDataManager::AddBucket(std::unique_ptr<BucketBase> bucket, bool replace) {
    if (!bucket) return false;
    BucketBase* added = bucket.get();
    const std::string name = added->GetBucketKey();
    auto it = m_bucketsByName.find(name);
    if (it == m_bucketsByName.end()) {
        m_buckets.push_back(std::move(bucket));
        m_bucketsByName.emplace(name, added);
    } else {
        if (!replace) return false;
        // The new bucket takes the old one's slot, so registration order is unchanged. The old
        // bucket is destroyed by this assignment, which is why the name map, and below the key
        // map, must be repointed.
        for (auto& slot : m_buckets)
            if (slot.get() == it->second) slot = std::move(bucket);
        it->second = added;
    }
    if (m_initialised) {
        RebuildKeyMap();
        // Loads the text last stored under this name, which may come from the bucket just
        // replaced.
        LoadBucket(*added);
    }
    return true;
}

BucketBase* SaveDataManager::GetBucketForKey(const std::string& key) const {
    auto it = m_bucketsByKey.find(key);
    return it == m_bucketsByKey.end() ? nullptr : it->second;
}

BucketBase* SaveDataManager::GetBucket(const std::string& name) const {
    auto it = m_bucketsByName.find(name);
    return it == m_bucketsByName.end() ? nullptr : it->second;
}

// The two parts are joined with no separator: "level" and "_3" look up the bucket of "level" and
// give the full key "level_3". A caller that wants a separator puts it in the sub key.
SaveDataManager::Slot SaveDataManager::Resolve(const std::string& bucketKey, const std::string& subKey) const {
    return {GetBucketForKey(bucketKey), bucketKey + subKey};
}

const SaveValue* SaveDataManager::FindForRead(const std::string& bucketKey, const std::string& subKey) const {
    Slot slot = Resolve(bucketKey, subKey);
    return slot.bucket ? slot.bucket->Find(slot.fullKey) : nullptr;
}

void SaveDataManager::Store(const std::string& bucketKey, const std::string& subKey, SaveValue value) {
    Slot slot = Resolve(bucketKey, subKey);
    if (slot.bucket) slot.bucket->Set(slot.fullKey, std::move(value));
}

// Only logs; the caller returns the default itself and the stored value is left as it is.
void SaveDataManager::ReportKindMismatch(const std::string& bucketKey, const std::string& subKey,
                                         const SaveValue& stored, const char* wanted) const {
    Log::Error("Save key '" + bucketKey + subKey + "' holds a " + SaveValue::KindName(stored.GetKind()) +
               ", read as " + wanted + "; returning the default (read it with the kind it was stored as)");
}

void SaveDataManager::ReportBadHolder(const std::string& bucketKey, const std::string& subKey, const char* what) const {
    Log::Error("Save key '" + bucketKey + subKey + "' does not hold a " + what + " of the asked type; returning the default");
}

void SaveDataManager::ReportDroppedElements(const std::string& bucketKey, const std::string& subKey, size_t dropped,
                                            size_t kept) const {
    Log::Warning("Save key '" + bucketKey + subKey + "': left out " + std::to_string(dropped) +
                 " element(s) not of the asked type; kept the other " + std::to_string(kept));
}

int SaveDataManager::GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey) const {
    // Checked first because a null from FindForRead does not tell an undeclared key from an absent
    // value, and only the latter may use the settings fallback.
    if (!GetBucketForKey(bucketKey)) return defaultValue;
    if (const SaveValue* v = FindForRead(bucketKey, subKey)) {
        int32_t out = 0;
        if (v->ToInt(out)) return out;
        ReportKindMismatch(bucketKey, subKey, *v, "int");
        return defaultValue;
    }
    // The sub key plays no part here: with 40 in the settings under "coins", absent values for
    // "coins" + "_1" and "coins" + "_2" both read as 40. Nothing is copied into the bucket.
    return PlayerPrefs::HasKey(bucketKey) ? PlayerPrefs::GetInt(bucketKey, defaultValue) : defaultValue;
}

void SaveDataManager::SetInt(const std::string& bucketKey, int value, const std::string& subKey) {
    Store(bucketKey, subKey, SaveValue::Int(value));
}

int64_t SaveDataManager::GetLong(const std::string& bucketKey, int64_t defaultValue, const std::string& subKey) const {
    const SaveValue* v = FindForRead(bucketKey, subKey);
    if (!v) return defaultValue;
    int64_t out = 0;
    if (v->ToLong(out)) return out;
    ReportKindMismatch(bucketKey, subKey, *v, "64-bit int");
    return defaultValue;
}

void SaveDataManager::SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey) {
    Store(bucketKey, subKey, SaveValue::Long(value));
}

float SaveDataManager::GetFloat(const std::string& bucketKey, float defaultValue, const std::string& subKey) const {
    if (!GetBucketForKey(bucketKey)) return defaultValue;
    if (const SaveValue* v = FindForRead(bucketKey, subKey)) {
        float out = 0.f;
        if (v->ToFloat(out)) return out;
        ReportKindMismatch(bucketKey, subKey, *v, "float");
        return defaultValue;
    }
    return PlayerPrefs::HasKey(bucketKey) ? PlayerPrefs::GetFloat(bucketKey, defaultValue) : defaultValue;
}

void SaveDataManager::SetFloat(const std::string& bucketKey, float value, const std::string& subKey) {
    // Store would drop the value too, but this check keeps the warning below from reporting a
    // store that never happens.
    if (!GetBucketForKey(bucketKey)) return;
    if (!std::isfinite(value)) {
        Log::Warning("Save key '" + bucketKey + subKey + "' was set to a non-finite number; stored 0 instead");
        value = 0.f;
    }
    Store(bucketKey, subKey, SaveValue::Float(value));
}

bool SaveDataManager::GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey) const {
    const SaveValue* v = FindForRead(bucketKey, subKey);
    if (!v) return defaultValue;
    // No conversion from numbers: a stored int 1 is a mismatch, not true.
    if (v->GetKind() == SaveValue::Kind::Bool) return v->AsBool();
    ReportKindMismatch(bucketKey, subKey, *v, "bool");
    return defaultValue;
}

void SaveDataManager::SetBool(const std::string& bucketKey, bool value, const std::string& subKey) {
    Store(bucketKey, subKey, SaveValue::Bool(value));
}

std::string SaveDataManager::GetString(const std::string& bucketKey, const std::string& defaultValue,
                                       const std::string& subKey) const {
    if (!GetBucketForKey(bucketKey)) return defaultValue;
    if (const SaveValue* v = FindForRead(bucketKey, subKey)) {
        if (v->GetKind() == SaveValue::Kind::String) return v->AsString();
        ReportKindMismatch(bucketKey, subKey, *v, "text");
        return defaultValue;
    }
    return PlayerPrefs::HasKey(bucketKey) ? PlayerPrefs::GetString(bucketKey, defaultValue) : defaultValue;
}

void SaveDataManager::SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey) {
    Store(bucketKey, subKey, SaveValue::String(value));
}

// Points at the text inside the stored value, so use it before the bucket changes.
const std::string* SaveDataManager::FindHolderText(const std::string& bucketKey, const std::string& subKey) const {
    const SaveValue* v = FindForRead(bucketKey, subKey);
    if (!v) return nullptr;
    if (v->GetKind() == SaveValue::Kind::String) return &v->AsString();
    ReportKindMismatch(bucketKey, subKey, *v, "list or dictionary text");
    return nullptr;
}

// The read may come from the settings fallback, so an older 40 becomes 41 in the bucket, where
// later reads find it. For an undeclared key nothing is stored, yet the sum is still returned.
int SaveDataManager::IncrementAndSetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey,
                                        int increment) {
    // Wraps like the 32-bit arithmetic callers expect, instead of overflowing.
    int value = static_cast<int>(static_cast<uint32_t>(GetInt(bucketKey, defaultValue, subKey)) +
                                 static_cast<uint32_t>(increment));
    SetInt(bucketKey, value, subKey);
    return value;
}

bool SaveDataManager::HasKey(const std::string& bucketKey, const std::string& subKey) const {
    return FindForRead(bucketKey, subKey) != nullptr;
}

// A settings value under the bare bucket key is not removed, so int, float and text reads can
// still return it afterwards.
void SaveDataManager::DeleteKey(const std::string& bucketKey, const std::string& subKey) {
    Slot slot = Resolve(bucketKey, subKey);
    if (slot.bucket) slot.bucket->Remove(slot.fullKey);
}

std::string SaveDataManager::UnreadableCopyKey(const std::string& bucketName, int copy) {
    std::string key = bucketName + UNREADABLE_SUFFIX;
    if (copy > 1) key += "." + std::to_string(copy);
    return key;
}

std::string SaveDataManager::KeepUnreadableCopy(const std::string& bucketName, const std::string& text) {
    // Numbered, so a second corruption cannot overwrite the first copy; the oldest goes past the bound.
    int copy = 1;
    for (; copy <= MAX_UNREADABLE_COPIES; ++copy) {
        const std::string key = UnreadableCopyKey(bucketName, copy);
        if (!PlayerPrefs::HasKey(key)) break;
        // The same text met again on a later load reuses its copy instead of filling another slot.
        if (PlayerPrefs::GetString(key) == text) return key;
    }
    if (copy > MAX_UNREADABLE_COPIES) {
        // All five slots are taken: with A to E stored and F arriving, the shift leaves B to E in
        // slots 1 to 4, and copy ends at 5, the slot for F.
        for (copy = 1; copy < MAX_UNREADABLE_COPIES; ++copy)
            PlayerPrefs::SetString(UnreadableCopyKey(bucketName, copy),
                                   PlayerPrefs::GetString(UnreadableCopyKey(bucketName, copy + 1)));
    }
    const std::string key = UnreadableCopyKey(bucketName, copy);
    PlayerPrefs::SetString(key, text);
    return key;
}

void SaveDataManager::LoadBucket(BucketBase& bucket) {
    const std::string name = bucket.GetBucketKey();
    const std::string text = PlayerPrefs::GetString(name, "");
    SaveTable table;
    std::string why;
    // An empty or absent text is a new bucket, not an unreadable one, so no copy is made.
    if (!text.empty() && !BucketText::Read(text, table, &why)) {
        // Kept aside so the first write of the restarted bucket cannot destroy what may be recovered.
        const std::string backup = KeepUnreadableCopy(name, text);
        Log::Warning("Save bucket '" + name + "' could not be read (" + why + "); it starts empty and its stored text is kept under '" +
                     backup + "'");
        table.clear();
    }
    bucket.LoadTable(std::move(table));
    bucket.ProcessDataFromDisk();
}

// Starts from nothing so that no key still points to a replaced bucket.
void SaveDataManager::RebuildKeyMap() {
    m_bucketsByKey.clear();
    for (auto& bucket : m_buckets) bucket->AddKeys(m_bucketsByKey);
}

void SaveDataManager::WriteBuckets() {
    for (auto& bucket : m_buckets) {
        // Unchanged buckets are skipped, so their stored text stays exactly as it was.
        if (bucket->IsChanged()) PlayerPrefs::SetString(bucket->GetBucketKey(), BucketText::Write(bucket->Table()));
        bucket->ClearChanged();
    }
}

bool SaveDataManager::Save() {
    WriteBuckets();
    return PlayerPrefs::Save();
}

void SaveDataManager::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void SaveDataManager::OnApplicationQuit() { Save(); }

}  // namespace TamCore::SaveData
