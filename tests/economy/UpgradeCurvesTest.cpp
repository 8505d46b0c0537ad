/*
 * Pins down the arithmetic behind upgrade prices, upgrade values, offline payouts and number
 * texts, using plain records and static functions without a manager. Most tests walk a table of
 * cases, and SCOPED_TRACE puts the failing row into the message. Two rules run through the
 * expectations: where a half is rounded it goes to the even neighbour, and amounts that grow too
 * large stop at the end of the int64 range instead of wrapping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "economy/AmountMath.h"
#include "economy/NumberFormat.h"
#include "economy/OfflineEarnings.h"
#include "economy/UpgradeRecords.h"

using namespace TamGameplay;

namespace {

constexpr int64_t MAX = std::numeric_limits<int64_t>::max();

// Builds a cost record in one expression so that a table row can hold it. The defaults give a
// linear curve. A non-empty manual list takes precedence over the formula: the row with
// exponential set and entries 10.9 and 20.5 expects 20 at level 7.
UpgradeCost Cost(int64_t initial, float increase, bool exponential = false, bool quadratic = false,
                 std::vector<float> manual = {}) {
    UpgradeCost c;
    c.initialValue = initial;
    c.increaseValue = increase;
    c.exponential = exponential;
    c.quadratic = quadratic;
    c.manualEntry = std::move(manual);
    return c;
}

// Linear cost is initial + level * rounded step: 2.5 rounds to 2, so level 3 costs 100 + 3 * 2 =
// 106, while 3.5 rounds to 4 and gives 112. Quadratic adds increase * level squared and truncates
// the sum, 10 + 0.5 * 9 = 14.5 to 14. Infinity and a NaN entry become MAX, so a broken price
// cannot turn cheap or negative.
TEST(UpgradeCurves, CostTableWithOverflowCappedAtTheLargestAmount) {
    struct Case { const char* name; UpgradeCost cost; int32_t level; int64_t expected; };
    // The free upgrade is the delicate row: 10^1000 is infinity in floating point and 0 * infinity
    // is NaN, which costs MAX elsewhere in this table, yet the price has to stay 0.
    const Case cases[] = {
        {"linear level 0", Cost(100, 2.5f), 0, 100},
        {"linear step 2.5 rounds to 2", Cost(100, 2.5f), 3, 106},
        {"linear step 3.5 rounds to 4", Cost(100, 3.5f), 3, 112},
        {"exponential", Cost(100, 1.5f, true), 2, 225},
        {"exponential wins over quadratic", Cost(100, 1.5f, true, true), 2, 225},
        {"quadratic truncates 14.5", Cost(10, 0.5f, false, true), 3, 14},
        {"manual first entry truncates", Cost(0, 0, false, false, {10.9f, 20.5f}), 0, 10},
        {"manual last entry repeats", Cost(0, 0, true, false, {10.9f, 20.5f}), 7, 20},
        {"manual negative level reads entry 0", Cost(0, 0, false, false, {10.9f, 20.5f}), -3, 10},
        {"linear overflow", Cost(MAX - 5, 10.f), 1, MAX},
        {"linear step overflow", Cost(1, 3e38f), 1000, MAX},
        {"exponential overflow to infinity", Cost(100, 10.f, true), 1000, MAX},
        {"exponential beyond 2^63", Cost(100, 2.f, true), 62, MAX},
        {"exponential of a free upgrade", Cost(0, 10.f, true), 1000, 0},
        {"quadratic overflow", Cost(1, 1e30f, false, true), 1000, MAX},
        {"manual entry too large", Cost(0, 0, false, false, {1e30f}), 0, MAX},
        {"manual entry not a number", Cost(0, 0, false, false, {std::nanf("")}), 0, MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.cost.GetCost(c.level), c.expected);
    }
}

// Linear value is initial + increase * level - decay * level, so level 2 gives 1 + 1 - 0.2 = 1.8,
// and level 4 gives 2.6, which maxValue lowers to 2. Manual lookup clamps the index first and
// decays by the clamped index: level 10 reads entry 2 and gives 7 - 1 * 2 = 5.
TEST(UpgradeCurves, ValueTableWithDecayCapsAndLevelCaps) {
    UpgradeValue linear;
    linear.initialValue = 1.f;
    linear.increaseValue = 0.5f;
    linear.decay = 0.1f;
    linear.maxValue = 2.f;
    UpgradeValue uncappedLinear = linear;
    uncappedLinear.maxValue = 0.f;
    UpgradeValue manual;
    manual.manualEntry = {5.f, 6.f, 7.f};
    manual.decay = 1.f;
    UpgradeValue exponential;
    exponential.exponential = true;
    exponential.initialValue = 2.f;
    exponential.increaseValue = 3.f;
    UpgradeValue quadratic;
    quadratic.quadratic = true;
    quadratic.initialValue = 1.f;
    quadratic.increaseValue = 0.5f;
    UpgradeValue steep = exponential;
    // 2 * 10^1000 overflows, and the expected result is 2^63, the float nearest to the largest
    // int64.
    steep.increaseValue = 10.f;

    const UpgradeLevelCap none;
    UpgradeLevelCap internal;
    // With maxLevel 5 and both flags set, level 9 is evaluated as level 5: 1 + 2.5 - 0.5 = 3. If
    // cappedInternal is off, or the caller passes capped as false, level 9 counts in full and
    // gives 1 + 4.5 - 0.9 = 4.6.
    internal.isCapped = internal.cappedInternal = true;
    internal.maxLevel = 5;
    UpgradeLevelCap external = internal;
    external.cappedInternal = false;

    // The rows keep references, so the records above have to outlive the table.
    struct Case { const char* name; const UpgradeValue& value; const UpgradeLevelCap& cap; bool capped; int32_t level; float expected; };
    const Case cases[] = {
        {"linear less decay", linear, none, true, 2, 1.8f},
        {"capped by maxValue", linear, none, true, 4, 2.f},
        {"maxValue 0 does not cap", uncappedLinear, none, true, 4, 2.6f},
        {"manual decays per clamped index", manual, none, true, 10, 5.f},
        {"exponential", exponential, none, true, 2, 18.f},
        {"quadratic", quadratic, none, true, 3, 5.5f},
        {"internal cap freezes the level", uncappedLinear, internal, true, 9, 3.5f - 0.5f},
        {"internal cap ignored uncapped", uncappedLinear, internal, false, 9, 5.5f - 0.9f},
        {"external cap does not freeze", uncappedLinear, external, true, 9, 5.5f - 0.9f},
        {"overflow pinned to the largest amount", steep, none, true, 1000, 9223372036854775808.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.value.GetValue(c.level, c.cap, c.capped), c.expected);
    }
}

// Seconds are cut to whole minutes, so 119 s pays for one minute and 59 s for none. The rate is
// rounded before multiplying: 7200 s at 2.5 pays 120 * 2 = 240. A NaN rate pays 0, whereas a NaN
// price costs MAX, so neither one hands out money.
TEST(UpgradeCurves, OfflinePayoutIsWholeMinutesTimesRoundedIncomeNeverNegative) {
    struct Case { int64_t seconds; float perMinute; int64_t expected; };
    const Case cases[] = {
        {7200, 2.5f, 240},       // 2.5 rounds to 2
        {119, 10.f, 10},
        {59, 1000.f, 0},
        {7200, 3.5f, 480},
        {7200, -5.f, 0},         // a decayed value below zero pays nothing
        {7200, 1e30f, MAX},      // beyond 32 and 64 bits
        {7200, 9.2233720e18f, MAX},
        {-120, 10.f, 0},
        {7200, std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.perMinute));
        EXPECT_EQ(OfflineEarnings::Amount(c.seconds, c.perMinute), c.expected);
    }
}

// A value that rounds to zero loses its minus sign, as -0.4 does. In a pattern, 0 forces a digit
// and # shows one only where needed, so 7 with 0.0# becomes 7.0. Text around the digits is kept.
TEST(NumberFormat, CustomPatternsAndComposites) {
    struct Case { double value; const char* pattern; const char* expected; };
    const Case doubles[] = {
        {1500, "#,##0", "1,500"},      {12.6, "#,##0", "13"},        {12.5, "#,##0", "12"},
        {13.5, "#,##0", "14"},         {0, "#,##0", "0"},            {-0.4, "#,##0", "0"},
        {-1234567.8, "#,##0", "-1,234,568"}, {3.14159, "0.00", "3.14"}, {2.5, "#.##", "2.5"},
        {7, "0.0#", "7.0"},            {5, "00", "05"},              {1e21, "#,##0", "1,000,000,000,000,000,000,000"},
        {1234.5, "x #,##0 y", "x 1,234 y"},
    };
    for (const Case& c : doubles) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
        EXPECT_EQ(NumberFormat::Format(c.value, c.pattern), c.expected);
    }
    // An int64 must not pass through double on its way to text: MAX has no exact double and would
    // come out ending in 808 instead of 807.
    EXPECT_EQ(NumberFormat::Format(MAX, "#,##0"), "9,223,372,036,854,775,807");
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<int64_t>::min(), "#,##0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(NumberFormat::Format(int64_t{42}, "0.00"), "42.00");
    EXPECT_EQ(NumberFormat::Composite("${0}", "1,500"), "$1,500");
    EXPECT_EQ(NumberFormat::Composite("{0}s / {0}", "13"), "13s / 13");
    EXPECT_EQ(NumberFormat::Composite("no slot", "13"), "no slot");
}

// MIN has no positive counterpart in int64, so 0 - MIN, MIN * -1 and the negation of MIN each give
// MAX.
TEST(AmountMath, SaturatesAtBothEnds) {
    constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(AmountMath::Add(MAX, 1), MAX);
    EXPECT_EQ(AmountMath::Add(MIN, -1), MIN);
    EXPECT_EQ(AmountMath::Sub(MIN, 1), MIN);
    EXPECT_EQ(AmountMath::Sub(0, MIN), MAX);
    EXPECT_EQ(AmountMath::Mul(MAX, -2), MIN);
    EXPECT_EQ(AmountMath::Mul(MIN, -1), MAX);
    EXPECT_EQ(AmountMath::Negate(MIN), MAX);
    // Low32 and WrapAdd32 wrap instead of saturating: 5,000,000,000 - 2^32 = 705,032,704, and the
    // largest int32 plus 1 becomes the smallest.
    EXPECT_EQ(AmountMath::Low32(5'000'000'000), 705'032'704);
    EXPECT_EQ(AmountMath::Low32(-1), -1);
    EXPECT_EQ(AmountMath::WrapAdd32(std::numeric_limits<int32_t>::max(), 1), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(AmountMath::Truncate(-2.9), -2);
    EXPECT_EQ(AmountMath::Truncate(1e300), MAX);
    EXPECT_EQ(AmountMath::RoundHalfEven(-2.5), -2);
}

}  // namespace
