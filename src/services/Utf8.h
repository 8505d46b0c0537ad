#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace TamCore::SaveData {

/// UTF-8 helpers of the save store's text format.
class Utf8 {
public:
    static constexpr uint32_t REPLACEMENT = 0xFFFD;

    /// Decodes the sequence starting at s[i] into cp and returns its length; 0 when the bytes there
    /// are not valid UTF-8 (overlong forms, surrogates and values above U+10FFFF included).
    static size_t Decode(std::string_view s, size_t i, uint32_t& cp);
    /// Appends cp (at most U+10FFFF, not a surrogate) as UTF-8.
    static void Append(uint32_t cp, std::string& out);
};

}  // namespace TamCore::SaveData
