#pragma once
#include "services/SaveValue.h"

#include <string>
#include <string_view>

namespace TamCore::SaveData {

/// Reads the save store's JSON text. Numbers are typed by their text: with a point or an exponent a
/// float; otherwise an int up to 9 characters, an int or 64-bit int by value for 10 or 11, a 64-bit
/// int from 12 (a float when even that cannot hold it). Strict JSON otherwise; never throws.
class SaveJsonReader {
public:
    /// Deeper nesting is refused, so hostile input cannot exhaust the stack.
    static constexpr int MAX_DEPTH = 128;

    /// Parses text, which must hold exactly one value (whitespace around allowed). False, with the
    /// reason and byte offset in error when given, on any malformed input.
    static bool Read(std::string_view text, SaveValue& out, std::string* error = nullptr);

    /// Types one well-formed JSON number token as described above.
    static SaveValue NumberFromText(std::string_view token);
};

}  // namespace TamCore::SaveData
