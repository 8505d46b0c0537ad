/*
 * Gives the game one object for stored values, use statistics, prompts and pointer input. Storage
 * calls go straight to the save store, which is held by reference and must outlive this object; no
 * value is cached here, so reads through this class and through the store agree. Prompts either go
 * to a handler or finish at once, so that a caller waiting for its callback is not left hanging.
 */
#include "services/CanopyCore.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"

namespace TamCore {

// The sub key is appended to the bucket key with no separator: "upgrade_purchased" with "3" reads
// "upgrade_purchased3". The same pair has to be used for reading, writing and deleting.
int CanopyCore::GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey) const {
    return m_store.GetInt(bucketKey, defaultValue, subKey);
}
void CanopyCore::SetInt(const std::string& bucketKey, int value, const std::string& subKey) {
    m_store.SetInt(bucketKey, value, subKey);
}
int64_t CanopyCore::GetLong(const std::string& bucketKey, int64_t defaultValue, const std::string& subKey) const {
    return m_store.GetLong(bucketKey, defaultValue, subKey);
}
void CanopyCore::SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey) {
    m_store.SetLong(bucketKey, value, subKey);
}
float CanopyCore::GetFloat(const std::string& bucketKey, float defaultValue, const std::string& subKey) const {
    return m_store.GetFloat(bucketKey, defaultValue, subKey);
}
void CanopyCore::SetFloat(const std::string& bucketKey, float value, const std::string& subKey) {
    m_store.SetFloat(bucketKey, value, subKey);
}
bool CanopyCore::GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey) const {
    return m_store.GetBool(bucketKey, defaultValue, subKey);
}
void CanopyCore::SetBool(const std::string& bucketKey, bool value, const std::string& subKey) {
    m_store.SetBool(bucketKey, value, subKey);
}
std::string CanopyCore::GetString(const std::string& bucketKey, const std::string& defaultValue,
                                  const std::string& subKey) const {
    return m_store.GetString(bucketKey, defaultValue, subKey);
}
void CanopyCore::SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey) {
    m_store.SetString(bucketKey, value, subKey);
}
// The default is the starting point for a missing key: default 5 with increment 2 stores and
// returns 7.
int CanopyCore::IncrementAndSetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey,
                                   int increment) {
    return m_store.IncrementAndSetInt(bucketKey, defaultValue, subKey, increment);
}
void CanopyCore::DeleteKey(const std::string& bucketKey, const std::string& subKey) {
    m_store.DeleteKey(bucketKey, subKey);
}
// Writes change the tables in memory; this is the call that puts changed buckets on the device.
bool CanopyCore::SaveBucketData() { return m_store.Save(); }

bool CanopyCore::CheckForConnectionToPlay(Action /*closeCallback*/) { return true; }

void CanopyCore::ShowPopUpInfo(Action closedCallback, const std::string& overrideBodyText) {
    if (m_popUpInfo) {
        // The handler now owns the callback and decides when to run it, so it must not be called
        // here as well.
        m_popUpInfo(std::move(closedCallback), overrideBodyText);
        return;
    }
    Ink::Log::Info("Information: " + (overrideBodyText.empty() ? std::string("no connection") : overrideBodyText));
    // Runs before this method returns, so the caller must be ready for it already.
    if (closedCallback) closedCallback();
}

void CanopyCore::TryShowIDFAUsingTimeBomb(Action callback) {
    // Runs within the call; a caller that continues its startup in the callback would stop here
    // without it.
    if (callback) callback();
}

void CanopyCore::RecordANewPlay() { m_store.IncrementAndSetInt(PLAY_COUNT_KEY); }

// Starts at 1000 and then 2000 give a count of 2, a first stamp of 1000 and a last stamp of 2000.
// Nothing is saved explicitly here.
void CanopyCore::RecordSessionStart(int64_t unixSeconds) {
    m_store.IncrementAndSetInt(SESSION_COUNT_KEY);
    // Written once and then left alone; the HasKey test keeps later sessions from moving it. The
    // stamps are 64-bit because seconds since 1970 outgrow a signed 32-bit int in 2038.
    if (!m_store.HasKey(FIRST_SESSION_KEY)) m_store.SetLong(FIRST_SESSION_KEY, unixSeconds);
    m_store.SetLong(LAST_SESSION_KEY, unixSeconds);
}

// The three queries pass the index on unchanged and hold no state, so they report what the
// engine's input reports at that moment.
bool CanopyCore::GetMouseButtonDown(int fingerIndex) const { return Ink::Input::GetMouseButtonDown(fingerIndex); }
bool CanopyCore::GetMouseButton(int fingerIndex) const { return Ink::Input::GetMouseButton(fingerIndex); }
bool CanopyCore::GetMouseButtonUp(int fingerIndex) const { return Ink::Input::GetMouseButtonUp(fingerIndex); }

}  // namespace TamCore
