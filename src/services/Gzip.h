#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace TamCore::SaveData {

/// gzip streams through zlib.
class Gzip {
public:
    /// Inflated data larger than this is refused, so a tiny hostile text cannot claim gigabytes.
    static constexpr size_t MAX_INFLATED_BYTES = size_t(64) << 20;

    /// One gzip member of bytes at zlib's default level, with a zero time stamp (same input, same output).
    static std::string Compress(std::string_view bytes);
    /// Inflates one gzip member; false, with a reason in error when given, on damaged or oversized data.
    static bool Decompress(std::string_view gz, std::string& bytes, std::string* error = nullptr);
};

}  // namespace TamCore::SaveData
