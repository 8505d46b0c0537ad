#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "services/SaveDataManager.h"

namespace TamCore {

/// Canopy.Core: the key-value store as the game sees it, the device and prompt entry points, the
/// studio canvas for pop-ups and the input gate. Reached through Canopy::Core(), which starts the
/// services first. Main thread only.
class CanopyCore {
public:
    using Action = Ink::Callback<void()>;
    /// Shows the studio's information pop-up; installed by the UI layer.
    using PopUpInfoHandler = std::function<void(Action closedCallback, const std::string& overrideBodyText)>;

    explicit CanopyCore(SaveData::SaveDataManager& store) : m_store(store) {}

    // Storage: full key = bucketKey + subKey; see SaveDataManager for the read and write rules.
    int GetInt(const std::string& bucketKey, int defaultValue = 0, const std::string& subKey = {}) const;
    void SetInt(const std::string& bucketKey, int value, const std::string& subKey = {});
    int64_t GetLong(const std::string& bucketKey, int64_t defaultValue = 0, const std::string& subKey = {}) const;
    void SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey = {});
    float GetFloat(const std::string& bucketKey, float defaultValue = 0.f, const std::string& subKey = {}) const;
    void SetFloat(const std::string& bucketKey, float value, const std::string& subKey = {});
    bool GetBool(const std::string& bucketKey, bool defaultValue = false, const std::string& subKey = {}) const;
    void SetBool(const std::string& bucketKey, bool value, const std::string& subKey = {});
    std::string GetString(const std::string& bucketKey, const std::string& defaultValue = {},
                          const std::string& subKey = {}) const;
    void SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey = {});
    template <class T>
    std::vector<T> GetList(const std::string& bucketKey, const std::vector<T>& defaultValue = {},
                           const std::string& subKey = {}) const {
        return m_store.GetList<T>(bucketKey, defaultValue, subKey);
    }
    template <class T>
    void SetList(const std::string& bucketKey, const std::vector<T>& list, const std::string& subKey = {}) {
        m_store.SetList<T>(bucketKey, list, subKey);
    }
    template <class K, class V>
    std::map<K, V> GetDictionary(const std::string& bucketKey, const std::map<K, V>& defaultValue = {},
                                 const std::string& subKey = {}) const {
        return m_store.GetDictionary<K, V>(bucketKey, defaultValue, subKey);
    }
    template <class K, class V>
    void SetDictionary(const std::string& bucketKey, const std::map<K, V>& dictionary, const std::string& subKey = {}) {
        m_store.SetDictionary<K, V>(bucketKey, dictionary, subKey);
    }
    /// The stored value as it is, whatever its kind, or null.
    const SaveData::SaveValue* Find(const std::string& bucketKey, const std::string& subKey = {}) const {
        return m_store.Find(bucketKey, subKey);
    }
    /// GetInt + increment, stored and returned.
    int IncrementAndSetInt(const std::string& bucketKey, int defaultValue = 0, const std::string& subKey = {},
                           int increment = 1);
    /// Removes the full key from its bucket.
    void DeleteKey(const std::string& bucketKey, const std::string& subKey = {});
    /// Writes every changed bucket to the device and flushes; false when the flush failed.
    bool SaveBucketData();
    SaveData::SaveDataManager& Store() const { return m_store; }

    /// True when the game may be played now; this game needs no connection, so always true
    /// (closeCallback is not called: no pop-up is shown).
    bool CheckForConnectionToPlay(Action closeCallback = {});
    /// Desktop builds have no airplane mode: false.
    bool IsAirplaneMode() const { return false; }
    /// Shows the information pop-up through the installed handler; without one, logs the text and
    /// calls closedCallback at once.
    void ShowPopUpInfo(Action closedCallback, const std::string& overrideBodyText = {});
    void SetPopUpInfoHandler(PopUpInfoHandler handler) { m_popUpInfo = std::move(handler); }
    /// No platform here asks for the advertising identifier: calls callback at once, if given.
    void TryShowIDFAUsingTimeBomb(Action callback = {});
    /// Adds one play to the use statistics.
    void RecordANewPlay();
    /// Counts a session in the use statistics and stamps its start (seconds since 1970, UTC).
    void RecordSessionStart(int64_t unixSeconds);

    /// The object pop-ups are parented to (none until the UI layer sets it).
    Ink::Ref<Ink::GameObject> GetStudioCanvas() const { return m_studioCanvas; }
    /// Sets the studio canvas object; the UI layer puts its Canvas on it.
    void SetStudioCanvas(Ink::GameObject* canvas) { m_studioCanvas = Ink::Ref<Ink::GameObject>(canvas); }
    /// Raised by the pop-up base with the pop-up shown or closed.
    Ink::CallbackList<void(Ink::Component*)>& PopUpShown() { return m_popUpShown; }
    Ink::CallbackList<void(Ink::Component*)>& PopUpClosed() { return m_popUpClosed; }
    /// Raised by the pop-up base with the number of active pop-ups after each change.
    Ink::CallbackList<void(int)>& PopUpCountChanged() { return m_popUpCountChanged; }

    /// The input gate: button 0 is the primary pointer (finger 0); see Ink::Input.
    bool GetMouseButtonDown(int fingerIndex) const;
    bool GetMouseButton(int fingerIndex) const;
    bool GetMouseButtonUp(int fingerIndex) const;

    static constexpr const char* PLAY_COUNT_KEY = "use_stats_play_count";
    static constexpr const char* SESSION_COUNT_KEY = "use_stats_session_count";
    static constexpr const char* FIRST_SESSION_KEY = "use_stats_first_session_time_stamp";
    static constexpr const char* LAST_SESSION_KEY = "use_stats_last_session_time_stamp";

private:
    SaveData::SaveDataManager& m_store;
    PopUpInfoHandler m_popUpInfo;
    Ink::Ref<Ink::GameObject> m_studioCanvas;
    Ink::CallbackList<void(Ink::Component*)> m_popUpShown;
    Ink::CallbackList<void(Ink::Component*)> m_popUpClosed;
    Ink::CallbackList<void(int)> m_popUpCountChanged;
};

}  // namespace TamCore
