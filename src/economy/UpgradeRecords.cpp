/*
 * Turns a level into a cost or a value, trying a manual table first, then the exponential,
 * quadratic and linear curves. Neither method changes its record or reads shared state. Curve
 * results go through AmountMath on the way out, so they fit an amount.
 */
#include "economy/UpgradeRecords.h"

#include <algorithm>
#include <cmath>

#include "economy/AmountMath.h"

namespace TamGameplay {

namespace {

// A corrupt stored level may be negative; the table index must stay inside the table.
size_t TableIndex(int32_t level, size_t length) {
    // length must be at least 1, or length - 1 wraps; both callers test empty() first. With 3
    // entries, level 7 reads index 2.
    return std::min(static_cast<size_t>(std::max(level, 0)), length - 1);
}

int64_t CostFromFloat(float v) { return std::isnan(v) ? AmountMath::MAX_AMOUNT : AmountMath::Truncate(v); }

// pow(base, level) * factor in float; a zero factor stays zero where pow overflows.
float Exponential(float factor, float base, int32_t level) {
    // Infinity times zero is NaN, which CostFromFloat would turn into the largest amount.
    if (factor == 0.f) return 0.f;
    return std::pow(base, static_cast<float>(level)) * factor;
}

float Squared(int32_t level) { return static_cast<float>(level) * static_cast<float>(level); }

}  // namespace

int64_t UpgradeCost::GetCost(int32_t level) const {
    if (!manualEntry.empty()) return CostFromFloat(manualEntry[TableIndex(level, manualEntry.size())]);
    if (exponential) return CostFromFloat(Exponential(static_cast<float>(initialValue), increaseValue, level));
    if (quadratic) return CostFromFloat(increaseValue * Squared(level) + static_cast<float>(initialValue));
    const int64_t step = AmountMath::RoundHalfEven(increaseValue);
    return AmountMath::Add(initialValue, AmountMath::Mul(level, step));
}

float UpgradeValue::GetValue(int32_t level, const UpgradeLevelCap& levelCap, bool capped) const {
    if (capped && levelCap.isCapped && levelCap.cappedInternal) level = std::min(level, levelCap.maxLevel);
    float v;
    int32_t n = level;
    if (!manualEntry.empty()) {
        const size_t i = TableIndex(level, manualEntry.size());
        v = manualEntry[i];
        // Decay follows the table index, so it stops growing past the last entry: with 3 entries,
        // level 10 decays twice.
        n = static_cast<int32_t>(i);
    } else if (exponential) {
        v = Exponential(initialValue, increaseValue, level);
    } else if (quadratic) {
        v = initialValue + increaseValue * Squared(level);
    } else {
        v = initialValue + increaseValue * static_cast<float>(level);
    }
    // Decay comes off before the upper bound applies: 30 less 4 is 26, which a maxValue of 20 then
    // cuts to 20.
    v = v - decay * static_cast<float>(n);
    if (maxValue > 0.f && v > maxValue) v = maxValue;
    return AmountMath::CapToAmountRange(v);
}

}  // namespace TamGameplay
