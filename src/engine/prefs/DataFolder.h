#pragma once
#include <filesystem>
#include <string>

namespace Ink {

/// The folder that holds the game's own files (settings, saves, recordings). Main thread only.
class DataFolder {
public:
    /// The SetPath override, else DefaultPath(). Not created by this call.
    static std::filesystem::path Path();
    /// Overrides the folder (the --data-dir option); an empty path restores the default. Call before
    /// the first file in the folder is read.
    static void SetPath(const std::filesystem::path& path);
    /// $XDG_DATA_HOME/inkconvoy when that variable holds an absolute path, else ~/.local/share/inkconvoy.
    static std::filesystem::path DefaultPath();
    /// Creates Path() and its parents when missing; false, with one error line, when it cannot.
    static bool EnsureExists();
    /// Creates folder and its parents when missing; false, with one error line, when it cannot.
    static bool EnsureExists(const std::filesystem::path& folder);
    /// The same without the line: false with the reason in error.
    static bool EnsureExists(const std::filesystem::path& folder, std::string& error);
    /// Whether files can be made in Path() (created when missing), tried once per folder with a
    /// scratch file. The first failure logs one error saying the game goes on without saving;
    /// writers that find it false skip their write quietly.
    static bool Writable();
};

}  // namespace Ink
