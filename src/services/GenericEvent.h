#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "services/AnalyticsSchema.h"

namespace TamCore::Analytics {

/// An event with a free name and parameters by index in four kinds. Setting an index again
/// replaces its value. Parameters are written as "<kind>_<index>" (string_0, int_1, float_0, bool_2).
class GenericEvent : public AnalyticsSchema {
public:
    GenericEvent() = default;
    explicit GenericEvent(std::string eventName) : m_eventName(std::move(eventName)) {}

    void SetEventName(std::string eventName) { m_eventName = std::move(eventName); }
    std::string GetEventName() const override { return m_eventName; }
    void WriteParams(nlohmann::ordered_json& params) const override;

    void SetStringParam(int index, std::string value) { m_strings[index] = std::move(value); }
    void SetIntParam(int index, int32_t value) { m_ints[index] = value; }
    void SetFloatParam(int index, float value) { m_floats[index] = value; }
    void SetBoolParam(int index, bool value) { m_bools[index] = value; }

    /// The parameter at index, if set.
    std::optional<std::string> GetStringParam(int index) const;
    std::optional<int32_t> GetIntParam(int index) const;
    std::optional<float> GetFloatParam(int index) const;
    std::optional<bool> GetBoolParam(int index) const;

    /// Text that identifies the event when another part of the game joins it; written as "join_key".
    std::string m_uniqueKeyForJoin;

private:
    std::string m_eventName;
    std::map<int, std::string> m_strings;
    std::map<int, int32_t> m_ints;
    std::map<int, float> m_floats;
    std::map<int, bool> m_bools;
};

}  // namespace TamCore::Analytics
