#pragma once
#include <cstdint>
#include <string>

namespace TamGameplay {

/// Author-set number and text formats: custom numeric patterns such as "#,##0" or "0.00" (digit
/// placeholders '0' and '#', ',' for thousands groups, '.' for decimals, other characters copied)
/// and composite formats whose "{0}" is replaced by an argument.
class NumberFormat {
public:
    NumberFormat() = delete;

    /// value written with pattern; fractions round to nearest, ties to even. An empty pattern gives the plain number.
    static std::string Format(double value, const std::string& pattern);
    /// value written with pattern, exactly (no conversion through floating point).
    static std::string Format(int64_t value, const std::string& pattern);
    /// format with every "{0}" replaced by arg.
    static std::string Composite(const std::string& format, const std::string& arg);
};

}  // namespace TamGameplay
