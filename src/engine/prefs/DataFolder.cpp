#include "engine/prefs/DataFolder.h"

#include "engine/base/Log.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace Ink {
namespace {

constexpr const char* FOLDER_NAME = "inkconvoy";

std::filesystem::path& Override() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    return Override().empty() ? DefaultPath() : Override();
}

void DataFolder::SetPath(const std::filesystem::path& path) { Override() = path; }

std::filesystem::path DataFolder::DefaultPath() {
    // Relative values of XDG_DATA_HOME are invalid by the XDG rules and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / FOLDER_NAME;
    return HomeFolder() / ".local" / "share" / FOLDER_NAME;
}

bool DataFolder::EnsureExists() { return EnsureExists(Path()); }

bool DataFolder::EnsureExists(const std::filesystem::path& folder) {
    if (folder.empty()) return true;
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        Log::Error("Cannot create the data folder '" + folder.string() + "': " +
                   (ec ? ec.message() : std::string("a file is in the way")));
        return false;
    }
    return true;
}

}  // namespace Ink
