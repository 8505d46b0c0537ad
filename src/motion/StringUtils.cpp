/*
 * Converts camel-case names to constant case in two passes: the first inserts underscores, the
 * second drops white space and raises the case.
 */
#include "motion/StringUtils.h"

#include <cctype>

namespace TamGameplay {

std::string StringUtils::ConvertToConstCase(const std::string& input) {
    std::string joined;
    joined.reserve(input.size() + input.size() / 2);
    bool afterLower = false;
    for (size_t i = 0; i < input.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(input[i]);
        if (std::islower(c)) afterLower = true;
        // The flag is cleared after each underscore, so a run of capitals stays together:
        // "levelUI" becomes "LEVEL_UI", and "HTTPServer", with no lower-case letter before the S,
        // becomes "HTTPSERVER".
        if (i > 0 && std::isupper(c) && afterLower) {
            joined += '_';
            afterLower = false;
        }
        joined += static_cast<char>(c);
    }
    std::string out;
    out.reserve(joined.size());
    for (char ch : joined) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (std::isspace(c)) continue;
        out += static_cast<char>(std::toupper(c));
    }
    return out;
}

}  // namespace TamGameplay
