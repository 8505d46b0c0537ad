#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Ink {

/// Whole-file replacement that a crash or a full disk never leaves half written.
class AtomicFile {
public:
    /// Writes bytes to "<path>.tmp" in the same folder, fsyncs it, renames it over path and fsyncs the
    /// folder. On failure the previous file is untouched, the temp file removed, and error says why.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);

    /// Name of the temp file Write uses for path.
    static std::filesystem::path TempPath(const std::filesystem::path& path);
};

}  // namespace Ink
