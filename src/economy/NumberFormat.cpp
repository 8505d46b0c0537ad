/*
 * Turns numbers into text by a small pattern language. Parse reads the pattern into a Pattern,
 * each Format overload produces plain integer and fraction digits, and Assemble applies padding,
 * grouping, sign, prefix and suffix to them. The double overload rounds through snprintf, while
 * the int64 one works on the exact digits. Composite is separate and only fills placeholders in a
 * text.
 */
#include "economy/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace TamGameplay {

namespace {

struct Pattern {
    std::string prefix;
    std::string suffix;
    int minInteger = 0;
    int minFraction = 0;
    int maxFraction = 0;
    bool grouping = false;
    bool hasDigits = false;
};

bool IsNumberChar(char c) { return c == '0' || c == '#' || c == ',' || c == '.'; }

Pattern Parse(std::string_view text) {
    Pattern p;
    // Only the first section counts: negative and zero sections are not used by the game's formats.
    text = text.substr(0, text.find(';'));
    // The number part runs from the first to the last placeholder character: "$#,##0.00 each"
    // gives prefix "$" and suffix " each". Other characters between those two ends are ignored by
    // the loop below, not copied.
    size_t first = 0;
    while (first < text.size() && !IsNumberChar(text[first])) ++first;
    size_t last = text.size();
    while (last > first && !IsNumberChar(text[last - 1])) --last;
    p.prefix = std::string(text.substr(0, first));
    p.suffix = std::string(text.substr(last));
    bool inFraction = false;
    bool digitSeen = false;
    for (size_t i = first; i < last; ++i) {
        const char c = text[i];
        if (c == '.') {
            inFraction = true;
        } else if (c == '0' || c == '#') {
            p.hasDigits = true;
            digitSeen = true;
            if (inFraction) {
                ++p.maxFraction;
                // The last '0' sets the minimum and counts any '#' before it: ".0#" needs one
                // decimal, ".#0" needs two.
                if (c == '0') p.minFraction = p.maxFraction;
            } else if (c == '0') {
                ++p.minInteger;
            }
        } else if (c == ',' && !inFraction && digitSeen) {
            p.grouping = true;
        }
    }
    return p;
}

std::string Group(const std::string& digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three digits remains: for "1234567" that is at i
        // = 1 and i = 4, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// digits holds the unsigned integer part, fraction the decimals already rounded.
std::string Assemble(const Pattern& p, bool negative, std::string digits, std::string fraction) {
    // Drops zeros that only '#' asked for: 2.5 with "0.0#" arrives as "50" and leaves as "5".
    while (static_cast<int>(fraction.size()) > p.minFraction && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    // All leading zeros go first, then minInteger puts back what the pattern demands: 0.5 gives
    // ".5" with "#.##" but "0.50" with "0.00", and 7 with "000" gives "007".
    digits.erase(0, lead);
    if (static_cast<int>(digits.size()) < p.minInteger) digits.insert(0, p.minInteger - digits.size(), '0');
    // Judged on the rounded digits, so -0.004 with "0.00" prints "0.00" without a minus. The sign
    // follows the prefix: -5 with "$0" gives "$-5".
    const bool zero = digits.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    std::string out = p.prefix;
    if (negative && !zero) out += '-';
    out += p.grouping ? Group(digits) : digits;
    if (!fraction.empty()) out += '.' + fraction;
    out += p.suffix;
    return out;
}

}  // namespace

std::string NumberFormat::Format(double value, const std::string& pattern) {
    const Pattern p = Parse(pattern);
    if (std::isnan(value)) return p.prefix + "NaN" + p.suffix;
    if (std::isinf(value)) return p.prefix + (value < 0 ? "-Infinity" : "Infinity") + p.suffix;
    if (!p.hasDigits && pattern.empty()) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.9g", value);
        return buffer;
    }
    // printf rounds the exact binary value to nearest, ties to even. The largest double has 309
    // integer digits; decimals beyond 20 carry nothing a player reads.
    const int decimals = std::min(p.maxFraction, 20);
    // Room for 309 integer digits, the point, 20 decimals and the terminator.
    char buffer[400];
    // The magnitude is printed without its sign, which Assemble adds from signbit.
    const int size = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    std::string all(buffer, static_cast<size_t>(std::clamp(size, 0, static_cast<int>(sizeof buffer) - 1)));
    const size_t dot = all.find('.');
    std::string digits = all.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : all.substr(dot + 1);
    return Assemble(p, std::signbit(value), std::move(digits), std::move(fraction));
}

std::string NumberFormat::Format(int64_t value, const std::string& pattern) {
    const Pattern p = Parse(pattern);
    if (!p.hasDigits && pattern.empty()) return std::to_string(value);
    // The magnitude as unsigned, so the smallest int64 keeps its digits.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // An integer has no decimals, so only the required ones are filled with zeros: 1234 with
    // "#,##0.00" gives "1,234.00".
    return Assemble(p, value < 0, std::to_string(magnitude), std::string(static_cast<size_t>(p.minFraction), '0'));
}

std::string NumberFormat::Composite(const std::string& format, const std::string& arg) {
    static constexpr std::string_view PLACEHOLDER = "{0}";
    std::string out;
    out.reserve(format.size() + arg.size());
    size_t from = 0;
    for (size_t at = format.find(PLACEHOLDER); at != std::string::npos; at = format.find(PLACEHOLDER, from)) {
        out.append(format, from, at - from);
        out += arg;
        // The search resumes behind the placeholder in format, so a "{0}" inside arg is copied as
        // it is and cannot loop.
        from = at + PLACEHOLDER.size();
    }
    out.append(format, from, std::string::npos);
    return out;
}

}  // namespace TamGameplay
