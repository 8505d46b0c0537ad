#pragma once
#include <cstdint>
#include <string>

#include "economy/UpgradeRecords.h"
#include "engine/resources/Resources.h"

namespace TamGameplay {

/// One upgrade's configuration asset: display texts, cost and value curves, level cap, stored
/// decay and button order. Code may also build one at run time through the setters.
class UpgradeData : public Ink::Asset {
public:
    /// Composite format of the cost text; {0} is the formatted number.
    std::string m_costFormat = "${0}";
    std::string m_costNumberFormat = "#,##0";
    std::string m_valueFormat = "{0}s";
    std::string m_valueNumberFormat = "#,##0";
    std::string m_name = "override me";
    UpgradeCost m_cost;
    UpgradeValue m_value;
    UpgradeLevelCap m_levelCap;
    /// Disabled unless the asset sets it.
    UpgradeDecayData m_decayData;
    bool m_freeUpgradeAfterUpgrading = false;
    /// Sibling position of the upgrade's button; negative keeps the layout order.
    int32_t m_order = -1;

    /// Cost of level (0 or more); see UpgradeCost::GetCost.
    int64_t GetCost(int32_t level) const { return m_cost.GetCost(level); }
    /// Value of level (0 or more); capped applies an internal level cap. See UpgradeValue::GetValue.
    float GetValue(int32_t level, bool capped) const { return m_value.GetValue(level, m_levelCap, capped); }

    void SetUpgradeCostObject(const UpgradeCost& cost) { m_cost = cost; }
    void SetUpgradeValueObject(const UpgradeValue& value) { m_value = value; }
    void SetUpgradeLevelCapObject(const UpgradeLevelCap& levelCap) { m_levelCap = levelCap; }
    void SetDecaySettings(const UpgradeDecayData& decayData) { m_decayData = decayData; }
    void SetFreeUpgradeAfterUpgrading(bool free) { m_freeUpgradeAfterUpgrading = free; }
    void SetOrder(int32_t order) { m_order = order; }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_costFormat", &UpgradeData::m_costFormat)
            .Field("m_costNumberFormat", &UpgradeData::m_costNumberFormat)
            .Field("m_valueFormat", &UpgradeData::m_valueFormat)
            .Field("m_valueNumberFormat", &UpgradeData::m_valueNumberFormat)
            .Field("m_name", &UpgradeData::m_name)
            .Field("m_cost", &UpgradeData::m_cost)
            .Field("m_value", &UpgradeData::m_value)
            .Field("m_levelCap", &UpgradeData::m_levelCap)
            .Field("m_decayData", &UpgradeData::m_decayData)
            .Field("m_freeUpgradeAfterUpgrading", &UpgradeData::m_freeUpgradeAfterUpgrading)
            .Field("m_order", &UpgradeData::m_order);
    }
};

}  // namespace TamGameplay
