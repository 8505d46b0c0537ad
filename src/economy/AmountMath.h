#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace TamGameplay {

/// Saturating arithmetic for currency amounts (64-bit) and counters (32-bit): a result that does
/// not fit is pinned to the nearest bound instead of wrapping, so a huge gain never reads as a debt.
class AmountMath {
public:
    static constexpr int64_t MAX_AMOUNT = std::numeric_limits<int64_t>::max();
    static constexpr int64_t MIN_AMOUNT = std::numeric_limits<int64_t>::min();

    AmountMath() = delete;

    /// a + b, pinned to the int64 range.
    static int64_t Add(int64_t a, int64_t b) {
        int64_t r;
        if (__builtin_add_overflow(a, b, &r)) return b > 0 ? MAX_AMOUNT : MIN_AMOUNT;
        return r;
    }
    /// a - b, pinned to the int64 range.
    static int64_t Sub(int64_t a, int64_t b) {
        int64_t r;
        if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? MAX_AMOUNT : MIN_AMOUNT;
        return r;
    }
    /// a * b, pinned to the int64 range.
    static int64_t Mul(int64_t a, int64_t b) {
        int64_t r;
        if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? MIN_AMOUNT : MAX_AMOUNT;
        return r;
    }
    /// -a; the negation of the smallest amount is the largest.
    static int64_t Negate(int64_t a) { return a == MIN_AMOUNT ? MAX_AMOUNT : -a; }

    /// a + b, pinned to the int32 range.
    static int32_t Add32(int32_t a, int32_t b) {
        int32_t r;
        if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<int32_t>::max()
                                                           : std::numeric_limits<int32_t>::min();
        return r;
    }
    /// a - b, pinned to the int32 range.
    static int32_t Sub32(int32_t a, int32_t b) {
        int32_t r;
        if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? std::numeric_limits<int32_t>::max()
                                                           : std::numeric_limits<int32_t>::min();
        return r;
    }
    /// a + b modulo 2^32: analytics parameters are the low 32 bits of the running sums.
    static int32_t WrapAdd32(int32_t a, int32_t b) {
        int32_t r;
        __builtin_add_overflow(a, b, &r);
        return r;
    }
    /// The low 32 bits of v as a signed value.
    static int32_t Low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

    /// v truncated toward zero, pinned to the int64 range; NaN gives 0.
    static int64_t Truncate(double v) {
        if (std::isnan(v)) return 0;
        // 2^63 is exact in a double; anything at or above it does not fit.
        if (v >= 9223372036854775808.0) return MAX_AMOUNT;
        if (v <= -9223372036854775808.0) return MIN_AMOUNT;
        return static_cast<int64_t>(v);
    }
    /// v rounded to the nearest whole number (ties to even), pinned to the int64 range; NaN gives 0.
    static int64_t RoundHalfEven(double v) {
        if (std::isnan(v)) return 0;
        return Truncate(std::nearbyint(v));
    }
    /// v truncated toward zero, pinned to the int32 range; NaN gives 0.
    static int32_t Truncate32(double v) {
        if (std::isnan(v)) return 0;
        if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
        if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(v);
    }
    /// v limited to what an amount can hold (about ±9.22e18); NaN gives 0.
    static float CapToAmountRange(float v) {
        constexpr float LIMIT = 9223372036854775808.f;
        if (std::isnan(v)) return 0.f;
        if (v > LIMIT) return LIMIT;
        if (v < -LIMIT) return -LIMIT;
        return v;
    }
};

}  // namespace TamGameplay
