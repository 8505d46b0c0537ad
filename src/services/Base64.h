#pragma once
#include <string>
#include <string_view>

namespace TamCore::SaveData {

/// Standard Base64 (RFC 4648 alphabet, '=' padding).
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    /// Decodes text, skipping whitespace; false when the text is not padded Base64.
    static bool Decode(std::string_view text, std::string& bytes);
};

}  // namespace TamCore::SaveData
