#pragma once
#include <cstdint>
#include <string>

namespace TamGameplay {

/// 64-bit and bool values kept directly in the local settings store (not the bucket store).
class PlayerPrefsExtension {
public:
    /// The decimal text under key; default when missing or empty; 0 when it is not a 64-bit number.
    static int64_t GetLong(const std::string& key, int64_t defaultValue);
    /// Stores value as decimal text.
    static void SetLong(const std::string& key, int64_t value);
    /// True when the int under key (default as 1 or 0) is 1.
    static bool GetBool(const std::string& key, bool defaultValue);
    /// Stores 1 or 0 as an int.
    static void SetBool(const std::string& key, bool value);
};

}  // namespace TamGameplay
