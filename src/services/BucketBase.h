#pragma once
#include "services/SaveValue.h"

#include <map>
#include <string>
#include <vector>

namespace TamCore::SaveData {

class SaveDataManager;

/// One bucket of the save store: a name (its key in the local settings store), the keys it declares
/// and its table of full key to value. Owned by the SaveDataManager that registered it.
class BucketBase {
public:
    /// name is the settings key the bucket is kept under; keys are the bucket keys it declares.
    BucketBase(std::string name, std::vector<std::string> keys);
    virtual ~BucketBase() = default;
    BucketBase(const BucketBase&) = delete;
    BucketBase& operator=(const BucketBase&) = delete;

    /// Adds each declared key to keyMap; a key another bucket already declared is refused with an error.
    virtual void AddKeys(std::map<std::string, BucketBase*>& keyMap);
    /// Runs after every bucket's transfer at load time; deletes keys this bucket no longer uses.
    virtual void RemoveAnyOldKeys(SaveDataManager& store);
    /// Runs after every bucket has loaded; moves values from old keys to their new ones.
    virtual void TransferAnyKeysToAnotherBucket(SaveDataManager& store);
    /// The bucket's name.
    virtual std::string GetBucketKey() const;
    /// Runs right after this bucket's table is read from the device.
    virtual void ProcessDataFromDisk();

    const std::vector<std::string>& DeclaredKeys() const { return m_keys; }
    const SaveTable& Table() const { return m_table; }
    /// The value under fullKey in this bucket only (no older-format fallback), or null.
    const SaveValue* Find(const std::string& fullKey) const;
    /// Adds or replaces fullKey and marks the bucket changed.
    void Set(const std::string& fullKey, SaveValue value);
    /// Removes fullKey; marks the bucket changed and returns true when it was there.
    bool Remove(const std::string& fullKey);
    /// Replaces the table with what was read from the device; the bucket is unchanged afterwards.
    void LoadTable(SaveTable table);

    bool IsChanged() const { return m_changed; }
    void ClearChanged() { m_changed = false; }
    bool ServerDataReceived() const { return m_serverDataReceived; }
    void SetServerDataReceived(bool received) { m_serverDataReceived = received; }

protected:
    std::string m_name;
    std::vector<std::string> m_keys;
    SaveTable m_table;
    bool m_changed = false;
    bool m_serverDataReceived = false;
};

}  // namespace TamCore::SaveData
