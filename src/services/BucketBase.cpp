/*
 * Keeps one bucket's values by full key and tracks unsaved edits in m_changed. Set and a
 * successful Remove raise the flag; LoadTable replaces all values and clears it. AddKeys enters
 * the bucket's keys in a map shared between buckets.
 */
#include "services/BucketBase.h"

#include "engine/base/Log.h"

namespace TamCore::SaveData {

BucketBase::BucketBase(std::string name, std::vector<std::string> keys)
    : m_name(std::move(name)), m_keys(std::move(keys)) {}

void BucketBase::AddKeys(std::map<std::string, BucketBase*>& keyMap) {
    for (const auto& key : m_keys) {
        // An existing entry is left as it is, so the first bucket keeps a disputed key and the
        // clash is only logged. A key repeated within one bucket passes silently.
        auto [it, added] = keyMap.emplace(key, this);
        if (!added && it->second != this)
            Ink::Log::Error("Save key '" + key + "' is declared by bucket '" + it->second->GetBucketKey() +
                            "' and by '" + GetBucketKey() + "'; declare each key in one bucket only");
    }
}

void BucketBase::RemoveAnyOldKeys(SaveDataManager&) {}
void BucketBase::TransferAnyKeysToAnotherBucket(SaveDataManager&) {}
std::string BucketBase::GetBucketKey() const { return m_name; }
void BucketBase::ProcessDataFromDisk() {}

const SaveValue* BucketBase::Find(const std::string& fullKey) const {
    auto it = m_table.find(fullKey);
    // The pointer leads into m_table, so it must not be used after the key is removed.
    return it == m_table.end() ? nullptr : &it->second;
}

void BucketBase::Set(const std::string& fullKey, SaveValue value) {
    m_table[fullKey] = std::move(value);
    // Raised even when the new value equals the old one.
    m_changed = true;
}

bool BucketBase::Remove(const std::string& fullKey) {
    if (m_table.erase(fullKey) == 0) return false;
    m_changed = true;
    return true;
}

void BucketBase::LoadTable(SaveTable table) {
    m_table = std::move(table);
    m_changed = false;
}

}  // namespace TamCore::SaveData
