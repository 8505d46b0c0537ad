#pragma once
#include "services/SaveValue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace TamCore::SaveData {

/// Writes the save store's JSON text: compact, every character outside 32..126 escaped as \uXXXX
/// (UTF-16 units), integers exact, floats in the general format with 15 significant digits.
class SaveJsonWriter {
public:
    /// Appends value as JSON text to out.
    static void Write(const SaveValue& value, std::string& out);
    /// The table as one JSON object, members in key order.
    static std::string WriteTable(const SaveTable& table);
    /// Appends a quoted, escaped string; bytes that are not valid UTF-8 become U+FFFD.
    static void WriteString(std::string_view utf8, std::string& out);
    /// Appends an exact decimal integer.
    static void WriteInteger(int64_t value, std::string& out);
    /// Appends value in the general format ("0.5", "2", "1E+15", "1E-05"); a non-finite value,
    /// which JSON cannot hold, is written as 0.
    static void WriteNumber(double value, std::string& out);
};

}  // namespace TamCore::SaveData
