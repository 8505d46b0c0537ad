/*
 * Writes each event's fields into its JSON object under fixed names. An ordered_json keeps
 * insertion order, so new fields appear in the order of the assignments.
 */
#include "services/AnalyticsSchema.h"

#include <nlohmann/json.hpp>

namespace TamCore::Analytics {

void RewardAdOfferedSchema::WriteParams(nlohmann::ordered_json& params) const { params["offered_count"] = OfferedCount; }

void PlayerInteractionSchema::WriteParams(nlohmann::ordered_json& params) const {
    params["system"] = m_system;
    params["action"] = m_action;
    params["value"] = m_value;
}

void PopUpSchema::WriteParams(nlohmann::ordered_json& params) const {
    params["popup"] = m_popUpName;
    params["close_type"] = m_closeType;
}

}  // namespace TamCore::Analytics
