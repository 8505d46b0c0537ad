#pragma once
#include <cstdint>
#include <vector>

namespace TamGameplay {

/// How much a level costs. The first that applies: a manual table (one entry per level, the last
/// repeating), an exponential curve, a quadratic one, else a linear one. Results that do not fit
/// an amount are pinned to the int64 range.
struct UpgradeCost {
    bool exponential = false;
    /// Ignored when exponential is set.
    bool quadratic = false;
    /// Cost at level 0.
    int64_t initialValue = 0;
    /// Growth factor (exponential) or step (linear, quadratic).
    float increaseValue = 0.f;
    int32_t gamesPlayedThisBootBeforeAdsOffered = 0;
    /// Times the upgrade must have been affordable on screen before the hint shows; -1 never.
    int32_t attemptsWhilstAvailableBeforeUpgradeHint = 0;
    /// Percent chance (0-100) of a free upgrade offer after a purchase.
    int32_t freeUpgradeAfterUpgradingChance = 0;
    bool forceUpgradeOnHint = false;
    /// Explicit cost per level; replaces the curve when not empty.
    std::vector<float> manualEntry;

    /// Cost of level (0 or more): exponential and quadratic in 32-bit float, truncated; linear in
    /// integers with the step rounded to nearest, ties to even. A table entry or curve that cannot
    /// be computed (NaN) costs the largest amount.
    int64_t GetCost(int32_t level) const;

    template <class B>
    static void Reflect(B& b) {
        b.Field("exponential", &UpgradeCost::exponential)
            .Field("quadratic", &UpgradeCost::quadratic)
            .Field("initialValue", &UpgradeCost::initialValue)
            .Field("increaseValue", &UpgradeCost::increaseValue)
            .Field("gamesPlayedThisBootBeforeAdsOffered", &UpgradeCost::gamesPlayedThisBootBeforeAdsOffered)
            .Field("attemptsWhilstAvailableBeforeUpgradeHint", &UpgradeCost::attemptsWhilstAvailableBeforeUpgradeHint)
            .Field("freeUpgradeAfterUpgradingChance", &UpgradeCost::freeUpgradeAfterUpgradingChance)
            .Field("forceUpgradeOnHint", &UpgradeCost::forceUpgradeOnHint)
            .Field("manualEntry", &UpgradeCost::manualEntry);
    }
};

/// Where levelling stops. Without cappedInternal the upgrade is at its cap from maxLevel on; with
/// it the cap is never reported but the value stays at that of maxLevel.
struct UpgradeLevelCap {
    bool isCapped = false;
    bool cappedInternal = false;
    int32_t maxLevel = 0;

    template <class B>
    static void Reflect(B& b) {
        b.Field("isCapped", &UpgradeLevelCap::isCapped)
            .Field("cappedInternal", &UpgradeLevelCap::cappedInternal)
            .Field("maxLevel", &UpgradeLevelCap::maxLevel);
    }
};

/// What a level gives, in 32-bit float: a manual table or a curve as for the cost, less decay per
/// level, at most maxValue when that is above 0.
struct UpgradeValue {
    bool exponential = false;
    bool quadratic = false;
    float initialValue = 0.f;
    float increaseValue = 0.f;
    /// Upper bound; applies only when greater than 0.
    float maxValue = 0.f;
    /// Fixed decrease per level (per table index for a manual table).
    float decay = 0.f;
    std::vector<float> manualEntry;

    /// Value of level (0 or more); with capped, an internal level cap freezes the level at
    /// maxLevel. Pinned to what an amount can hold; NaN gives 0.
    float GetValue(int32_t level, const UpgradeLevelCap& levelCap, bool capped) const;

    template <class B>
    static void Reflect(B& b) {
        b.Field("exponential", &UpgradeValue::exponential)
            .Field("quadratic", &UpgradeValue::quadratic)
            .Field("initialValue", &UpgradeValue::initialValue)
            .Field("increaseValue", &UpgradeValue::increaseValue)
            .Field("maxValue", &UpgradeValue::maxValue)
            .Field("decay", &UpgradeValue::decay)
            .Field("manualEntry", &UpgradeValue::manualEntry);
    }
};

/// Decay that accumulates in the store over time (see UpgradeManager::TryDecay); the decayed
/// value is clamped to [minValue, maxValue].
struct UpgradeDecayData {
    float minValue = 0.f;
    float maxValue = 0.f;
    bool enabled = false;
    /// Added to the stored decay per decay step.
    float decay = 0.f;

    template <class B>
    static void Reflect(B& b) {
        b.Field("minValue", &UpgradeDecayData::minValue)
            .Field("maxValue", &UpgradeDecayData::maxValue)
            .Field("enabled", &UpgradeDecayData::enabled)
            .Field("decay", &UpgradeDecayData::decay);
    }
};

}  // namespace TamGameplay
