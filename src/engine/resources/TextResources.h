#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Ink {

/// Text assets by path (no extension): "GhostData/Track_l1_g0" is the first of
/// GhostData/Track_l1_g0.bytes, .txt or .json found under the asset folder, then under each added
/// folder in order of adding. Files are read on every call, never cached, so a file written while
/// running is found at once. Main thread only.
class TextResources {
public:
    static constexpr const char* EXTENSIONS[] = {".bytes", ".txt", ".json"};

    TextResources() = delete;

    /// Adds a folder searched after the asset folder (e.g. the data folder's "Resources/"); a
    /// folder already added is not added twice.
    static void AddRoot(const std::string& folder);
    static void ClearRoots();
    /// The file's text, or nullopt when no such file exists or the path is refused (absolute,
    /// with "..", or empty). Nothing is logged: callers say what was missing.
    static std::optional<std::string> Load(const std::string& path);
    static bool Exists(const std::string& path);
    /// The file Load reads for path, or "" when there is none.
    static std::string Find(const std::string& path);
};

}  // namespace Ink
