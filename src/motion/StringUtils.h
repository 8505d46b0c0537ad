#pragma once
#include <string>

namespace TamGameplay {

class StringUtils {
public:
    StringUtils() = delete;

    /// "levelCompleteScreen" → "LEVEL_COMPLETE_SCREEN": an underscore before each capital that
    /// follows a lower-case letter, then upper case with white space removed (ASCII letters).
    static std::string ConvertToConstCase(const std::string& input);
};

}  // namespace TamGameplay
