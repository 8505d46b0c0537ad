#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Ink {

/// Whole-file replacement that a crash or a full disk never leaves half written.
class AtomicFile {
public:
    /// Writes bytes to a new temp file of a unique name in the same folder (created exclusively, never
    /// through a link), fsyncs it, renames it over path and fsyncs the folder. The new file keeps the
    /// permissions of the file it replaces. On failure the previous file is untouched, the temp file
    /// removed, and error says why.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);

    /// Prefix of the temp files Write uses for path; a unique suffix follows it.
    static std::filesystem::path TempPath(const std::filesystem::path& path);

    /// Removes temp files a crashed Write left next to path (links are removed, never followed).
    /// Only call while no other process may be writing path.
    static void RemoveStaleTemps(const std::filesystem::path& path);
};

}  // namespace Ink
