#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace TamCore::Analytics {

/// Base of an analytics event: a name and its parameters. Events are owned by Canopy.Analytics
/// from the moment they are added until they are sent.
class AnalyticsSchema {
public:
    virtual ~AnalyticsSchema() = default;
    /// The event's name as the collector sees it.
    virtual std::string GetEventName() const = 0;
    /// Adds the event's parameters to params (a JSON object).
    virtual void WriteParams(nlohmann::ordered_json& params) const = 0;
};

/// Counts how often rewarded videos were offered while it is open.
class RewardAdOfferedSchema : public AnalyticsSchema {
public:
    static constexpr const char* EVENT_NAME = "reward_ad_offered";
    int OfferedCount = 0;

    std::string GetEventName() const override { return EVENT_NAME; }
    void WriteParams(nlohmann::ordered_json& params) const override;
};

/// A player's use of a feature: system ("Audio SFX", "Haptics", ...), action ("TOGGLED", "COLLECT", ...), value.
class PlayerInteractionSchema : public AnalyticsSchema {
public:
    static constexpr const char* EVENT_NAME = "player_interaction";
    PlayerInteractionSchema(std::string system, std::string action, int value)
        : m_system(std::move(system)), m_action(std::move(action)), m_value(value) {}

    std::string GetEventName() const override { return EVENT_NAME; }
    void WriteParams(nlohmann::ordered_json& params) const override;

    std::string m_system;
    std::string m_action;
    int m_value = 0;
};

/// One pop-up shown: its name and how it was closed ("Close", or empty while open).
class PopUpSchema : public AnalyticsSchema {
public:
    static constexpr const char* EVENT_NAME = "popup";
    explicit PopUpSchema(std::string popUpName) : m_popUpName(std::move(popUpName)) {}

    std::string GetEventName() const override { return EVENT_NAME; }
    void WriteParams(nlohmann::ordered_json& params) const override;
    /// Records how the pop-up closed, only the first time.
    void SetCloseType(const std::string& closeType) {
        if (m_closeType.empty()) m_closeType = closeType;
    }
    const std::string& GetCloseType() const { return m_closeType; }

    std::string m_popUpName;
    std::string m_closeType;
};

}  // namespace TamCore::Analytics
